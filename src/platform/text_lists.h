#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using TextList = std::vector<std::string>;

// Loads a text file into a list as a list loads one: CR LF, a lone LF and a
// lone CR each end a line (so LF CR is two line ends), a line end at the very
// end adds no empty line, and the text ends at the first NUL byte. The bytes
// are kept as they are. A file that cannot be opened fails with "Cannot open
// file ..." and `list` is left as it was.
void LoadTextList(std::string_view path, TextList& list);

// Lines handed out one at a time, each valid until the next is taken; what
// reads a long file line by line holds no more of it than a line.
class LineSource {
  public:
    virtual ~LineSource() = default;
    // The next line, or false once there is none.
    virtual bool Next(std::string_view& line) = 0;
};

// The lines of a list.
class ListLines final : public LineSource {
  public:
    explicit ListLines(const TextList& list) : list_(list) {}
    bool Next(std::string_view& line) override;

  private:
    const TextList& list_;
    std::size_t next_ = 0;
};

// The lines of a text file by the rules of LoadTextList (or, without
// `endAtNul`, the same but for a NUL, which is kept), read a chunk at a time. Fails with "Cannot
// open file ..." when the file cannot be opened or read, as LoadTextList does.
class TextFileLines final : public LineSource {
  public:
    explicit TextFileLines(std::string_view path, std::size_t chunkBytes = std::size_t{1} << 16,
                           bool endAtNul = true);
    ~TextFileLines() override;
    // Skips `prefix` when the file begins with it, so that the lines are
    // those of the text behind it: a file of nothing but `prefix` has none.
    // Call it before the first Next.
    void SkipLeading(std::string_view prefix);
    bool Next(std::string_view& line) override;
    // The file's size as it was opened: what a caller may make room for.
    std::int64_t SizeWhenOpened() const noexcept { return size_; }

  private:
    struct File;
    // Reads the next chunk of the file behind what is left of the buffer.
    void Refill();

    std::unique_ptr<File> file_;
    std::string path_;
    std::string buffer_;
    std::size_t start_ = 0;     // where the next line begins in buffer_
    std::size_t searched_ = 0;  // the bytes after start_ known to hold no line end
    std::size_t chunk_;
    bool endAtNul_;
    bool atEnd_ = false;  // the file is read to its end, or to a NUL
    std::int64_t size_ = 0;
};

}  // namespace platform
