#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline constexpr std::int64_t kMiB = std::int64_t{1024} * 1024;

// The times of repeated runs of one figure, in milliseconds.
class Samples {
  public:
    void Add(double ms) { ms_.push_back(ms); }
    double Median() const;
    double Min() const;
    double Max() const;
    int Runs() const { return static_cast<int>(ms_.size()); }
    const std::vector<double>& Values() const { return ms_; }

  private:
    std::vector<double> ms_;
};

// Runs `body` once, timed; `setup` runs before it, untimed.
double TimeOnce(const std::function<void()>& body, const std::function<void()>& setup = {});

// Runs `body` `runs` times, after one untimed warm-up run when there are
// three runs or more.
Samples Measure(int runs, const std::function<void()>& body,
                const std::function<void()>& setup = {});

// Measures two figures in alternation, so that a slow phase of the machine
// weighs on both alike and their ratio holds.
void MeasurePair(int runs, const std::function<void()>& a, Samples& aSamples,
                 const std::function<void()>& b, Samples& bSamples);

// The median of the ratios of runs measured in alternation, run by run: a
// slow phase of the machine that weighs on one pair cancels in its ratio.
double MedianRatio(const Samples& figure, const Samples& floor);

// Keeps a result alive so that the compiler cannot drop the work that made it.
void Keep(long long value);

// "12.3 ms", "850 µs", "3.21 s".
std::string FormatMs(double ms);
// "12.3–13.0"
std::string FormatSpread(const Samples& s);
// "1.25", "118"
std::string FormatRatio(double ratio);
// "10,000"
std::string Thousands(std::int64_t n);
// "67.9 MiB"
std::string FormatMiB(double bytes);

}  // namespace bench
