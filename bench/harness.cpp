/*
 * Times callables and turns the times into short text. The timings all go through TimeOnce on the
 * steady clock; Measure and MeasurePair repeat it and collect the results in run order.
 * MedianRatio pairs runs by index and so depends on that order, which is why Median sorts a copy
 * and leaves the stored times alone. Apart from Thousands, the number formatting rests on Digits.
 */
#include "bench/harness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace bench {
namespace {

std::atomic<long long> sink{0};

std::string Printf(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Three significant digits, which is all that repeated runs support.
std::string Digits(double value) {
    // 123.4 becomes "123", 12.34 becomes "12.3" and 1.234 becomes "1.23".
    if (value >= 100) return Printf("%.0f", value);
    if (value >= 10) return Printf("%.1f", value);
    return Printf("%.2f", value);
}

}  // namespace

double Samples::Median() const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count has no middle value, so the two nearest are averaged: 1, 2, 4, 10 gives (2 +
    // 4) / 2 = 3.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double Samples::Min() const { return ms_.empty() ? 0 : *std::min_element(ms_.begin(), ms_.end()); }

double Samples::Max() const { return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end()); }

double TimeOnce(const std::function<void()>& body, const std::function<void()>& setup) {
    // An empty std::function tests false, so the default argument means no setup.
    if (setup) setup();
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

Samples Measure(int runs, const std::function<void()>& body, const std::function<void()>& setup) {
    Samples samples;
    // A figure of few runs is one whose runs are long, so that a warm-up
    // would only double its cost.
    if (runs >= 3) TimeOnce(body, setup);
    for (int i = 0; i < runs; ++i) samples.Add(TimeOnce(body, setup));
    return samples;
}

void MeasurePair(int runs, const std::function<void()>& a, Samples& aSamples,
                 const std::function<void()>& b, Samples& bSamples) {
    TimeOnce(a);
    TimeOnce(b);
    for (int i = 0; i < runs; ++i) {
        aSamples.Add(TimeOnce(a));
        bSamples.Add(TimeOnce(b));
    }
}

double MedianRatio(const Samples& figure, const Samples& floor) {
    Samples ratios;
    // Runs without a partner are left out. Figures 10 and 30 against floors 5 and 10 give the
    // ratios 2 and 3, so the result is 2.5.
    const std::size_t n = std::min(figure.Values().size(), floor.Values().size());
    for (std::size_t i = 0; i < n; ++i) ratios.Add(figure.Values()[i] / floor.Values()[i]);
    return ratios.Median();
}

// Relaxed order is enough, since no other memory access depends on the sum.
void Keep(long long value) { sink.fetch_add(value, std::memory_order_relaxed); }

std::string FormatMs(double ms) {
    if (ms >= 1000) return Digits(ms / 1000) + " s";
    if (ms >= 1) return Digits(ms) + " ms";
    return Digits(ms * 1000) + " µs";
}

std::string FormatSpread(const Samples& s) {
    if (s.Runs() < 2) return "one run";
    return FormatMs(s.Min()) + " – " + FormatMs(s.Max());
}

std::string Thousands(std::int64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 10000 that
        // is at i = 2, with 5 - 2 = 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string FormatRatio(double ratio) { return Digits(ratio); }

std::string FormatMiB(double bytes) { return Digits(bytes / (1024.0 * 1024.0)) + " MiB"; }

}  // namespace bench
