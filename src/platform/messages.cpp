#include "platform/messages.h"

#include <initializer_list>

#include "platform/error.h"

namespace platform {
namespace {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 64);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        if (placeholder && next != args.end()) {
            out.append(*next++);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

}  // namespace

std::string FormatMessage(std::string_view pattern, std::string_view a) {
    return Fill(pattern, {a});
}

std::string FormatMessage(std::string_view pattern, std::string_view a, std::string_view b) {
    return Fill(pattern, {a, b});
}

std::string FormatMessage(std::string_view pattern, std::int64_t n) {
    const std::string text = std::to_string(n);
    return Fill(pattern, {text});
}

void ThrowStreamReadError() { throw Error(std::string(msg::kStreamRead)); }

void ThrowStreamWriteError() { throw Error(std::string(msg::kStreamWrite)); }

void ThrowCannotOpenFile(std::string_view fullPath, std::string_view reason) {
    throw Error(FormatMessage(msg::kCannotOpenFile, fullPath, reason));
}

void ThrowCannotCreateFile(std::string_view fullPath, std::string_view reason) {
    throw Error(FormatMessage(msg::kCannotCreateFile, fullPath, reason));
}

void ThrowListIndexOutOfBounds(std::int64_t index) {
    throw Error(FormatMessage(msg::kListIndexOutOfBounds, index));
}

}  // namespace platform
