#include "platform/text_lists.h"

#include <algorithm>
#include <cstring>

#include "platform/messages.h"
#include "platform/native_file.h"

namespace platform {
namespace {

// Where the first line of `text` ends: its length, and the bytes it takes
// with its line end.
struct Cut {
    std::size_t length = 0;
    std::size_t taken = 0;
};

// Cuts the first line off `text`, looking for its end from `from` on (the
// bytes before it hold none). While more text may follow (`complete` is
// false), a line without its end, or one whose CR is the last byte and may
// begin a CR LF, is not cut yet: false, and `from` is where to look on once
// more has come, so that a long line is looked through once.
bool CutLine(std::string_view text, bool complete, std::size_t& from, Cut& cut) {
    // The first LF, then the first CR before it: two passes of memchr, which
    // look at many bytes at a time, in place of one that looks at each.
    const char* begin = text.data() + from;
    std::size_t span = text.size() - from;
    if (const void* lf = std::memchr(begin, '\n', span)) {
        span = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    }
    const void* cr = std::memchr(begin, '\r', span);
    const std::size_t end =
        from + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : span);
    from = end;
    if (end == text.size()) {
        cut = {end, end};
        return complete;
    }
    if (text[end] == '\r' && end + 1 == text.size() && !complete) return false;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    cut = {end, end + (crlf ? 2 : 1)};
    return true;
}

TextList AllLines(LineSource& source) {
    TextList lines;
    for (std::string_view line; source.Next(line);) lines.emplace_back(line);
    return lines;
}

}  // namespace

void LoadTextList(std::string_view path, TextList& list) {
    TextFileLines lines(path);
    list = AllLines(lines);
}

bool ListLines::Next(std::string_view& line) {
    if (next_ == list_.size()) return false;
    line = list_[next_++];
    return true;
}

struct TextFileLines::File {
    InputFile input;
};

TextFileLines::TextFileLines(std::string_view path, std::size_t chunkBytes, bool endAtNul)
    : file_(std::make_unique<File>()),
      path_(path),
      chunk_(chunkBytes ? chunkBytes : 1),
      endAtNul_(endAtNul) {
    OsError error;
    file_->input = InputFile::Open(path_, error);
    if (!file_->input.IsOpen()) ThrowCannotOpenFile(FullPath(path_), error.text);
    size_ = std::max<std::int64_t>(0, file_->input.Size(error));
}

TextFileLines::~TextFileLines() = default;

void TextFileLines::Refill() {
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t kept = buffer_.size();
    // A line longer than a chunk doubles what is read, so that it takes few reads.
    const std::size_t wanted = std::max(chunk_, kept);
    buffer_.resize(kept + wanted);
    OsError error;
    const std::int64_t got = file_->input.Read(buffer_.data() + kept, wanted, error);
    if (got < 0) ThrowCannotOpenFile(FullPath(path_), error.text);
    buffer_.resize(kept + static_cast<std::size_t>(got));
    const std::size_t nul = endAtNul_ ? buffer_.find('\0', kept) : std::string::npos;
    if (nul != std::string::npos) buffer_.resize(nul);
    atEnd_ = got == 0 || nul != std::string::npos;
}

void TextFileLines::SkipLeading(std::string_view prefix) {
    while (buffer_.size() - start_ < prefix.size() && !atEnd_) Refill();
    if (std::string_view(buffer_).substr(start_, prefix.size()) == prefix) start_ += prefix.size();
}

bool TextFileLines::Next(std::string_view& line) {
    for (;;) {
        const std::string_view rest = std::string_view(buffer_).substr(start_);
        Cut cut;
        if (!rest.empty() && CutLine(rest, atEnd_, searched_, cut)) {
            line = rest.substr(0, cut.length);
            start_ += cut.taken;
            searched_ = 0;
            return true;
        }
        if (atEnd_) return false;
        Refill();
    }
}

}  // namespace platform
