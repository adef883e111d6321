/*
 * Checks how operating system errors are worded and what InputFile::Open refuses. Open reports a
 * failure through a file that is not open and the error object passed in, so the tests look at
 * both. The pipe test is built only outside Windows, since it needs mkfifo.
 */
#include "platform/native_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#endif

namespace {

using Kind = platform::OsError::Kind;

TEST(InOutErrorMessage, FollowsTheTableOfCodes) {
    struct Case {
        Kind kind;
        int code;
        const char* message;
    };
    // The kind picks the text, and the code shows only for Other: code 100 reads "Read beyond end
    // of file" under ReadBeyondEnd but "I/O error 100" under Other.
    const Case cases[] = {
        {Kind::FileNotFound, 2, "File not found"},
        {Kind::PathNotFound, 3, "Invalid filename"},
        {Kind::TooManyOpenFiles, 24, "Too many open files"},
        {Kind::AccessDenied, 13, "File access denied"},
        {Kind::DiskFull, 28, "Disk full"},
        {Kind::Other, 32, "I/O error 32"},
        {Kind::ReadBeyondEnd, 100, "Read beyond end of file"},
        {Kind::InvalidNumericInput, 106, "Invalid numeric input"},
        {Kind::Other, 100, "I/O error 100"},  // ENETDOWN on Linux
        {Kind::Other, 5000, "I/O error 5000"},
    };
    for (const auto& c : cases) {
        platform::OsError e;
        e.kind = c.kind;
        e.code = c.code;
        EXPECT_EQ(platform::InOutErrorMessage(e), c.message) << c.code;
    }
}

TEST(InputFile, TellsAMissingFileFromAMissingFolderAndRefusesFolders) {
    testsupport::TempDir dir;
    platform::OsError error;

    EXPECT_FALSE(platform::InputFile::Open(dir / "none.txt", error).IsOpen());
    EXPECT_EQ(error.kind, Kind::FileNotFound);
    EXPECT_FALSE(platform::InputFile::Open(dir / "nofolder/none.txt", error).IsOpen());
    EXPECT_EQ(error.kind, Kind::PathNotFound);
    EXPECT_FALSE(platform::InputFile::Open(dir.Path(), error).IsOpen());
    EXPECT_EQ(error.kind, Kind::AccessDenied);
    // An empty path must set FileNotFound over the AccessDenied that the folder left in the same
    // object.
    EXPECT_FALSE(platform::InputFile::Open("", error).IsOpen());
    EXPECT_EQ(error.kind, Kind::FileNotFound);

    const std::string file = dir.Write("a/b.txt", "abc");
    EXPECT_TRUE(platform::IsRegularFile(file));
    EXPECT_FALSE(platform::IsRegularFile(dir / "a"));
    platform::InputFile in = platform::InputFile::Open(file, error);
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.Size(error), 3);
}

#ifndef _WIN32
// Opening a pipe for reading normally blocks until a writer comes, and none does here, so an Open
// that waited would hang the test instead of failing it.
TEST(InputFile, RefusesANamedPipeWithoutWaitingForAWriter) {
    testsupport::TempDir dir;
    const std::string pipe = dir / "slot1.sav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    platform::OsError error;
    EXPECT_FALSE(platform::InputFile::Open(pipe, error).IsOpen());
    EXPECT_EQ(error.code, EINVAL);
}
#endif

}  // namespace
