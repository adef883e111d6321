#include <gtest/gtest.h>

#include <cerrno>

#include "platform/native_file.h"

namespace {

struct CodeCase {
    int code;  // the system's own
    const char* message;
};

// What a failed open shows by the system's code: the codes of Windows are
// those of the table itself, so only 2 to 5 have names and a sharing
// violation (32) or a bad name (123) is shown as a number; Linux codes are
// mapped by their meaning, never by their number (EIO is 5).
TEST(SystemErrorCodes, GiveTheMessagesOfTheTableOfInputOutputErrors) {
#ifdef _WIN32
    const CodeCase cases[] = {
        {2, "File not found"},          {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"},      {32, "I/O error 32"},    {33, "I/O error 33"},
        {123, "I/O error 123"},         {21, "I/O error 21"},    {100, "Read beyond end of file"},
        {106, "Invalid numeric input"},
    };
#else
    const CodeCase cases[] = {
        {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},
        {EMFILE, "Too many open files"}, {EACCES, "File access denied"},
        {EISDIR, "File access denied"},  {EIO, "I/O error 5"},
        {EBUSY, "I/O error 16"},         {ENETDOWN, "I/O error 100"},
    };
#endif
    for (const auto& c : cases) {
        const platform::OsError error = platform::OsErrorOf(c.code);
        EXPECT_EQ(platform::InOutErrorMessage(error), c.message) << c.code;
        EXPECT_FALSE(error.text.empty()) << c.code;
    }
}

}  // namespace
