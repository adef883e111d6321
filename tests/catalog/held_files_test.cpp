#include <gtest/gtest.h>

#include "catalog/folder_locations.h"
#include "support/error_message.h"
#include "support/held_file.h"
#include "support/temp_dir.h"

namespace {

using testsupport::HeldFile;

// The game holds its language setting open while it runs.
TEST(ReadFirstLine, AFileThatAnotherProgramHoldsOpen) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("Tessilune/language.txt", "en\r\n");
    {
        // Reading alongside another reader is always allowed.
        HeldFile held(path, HeldFile::Sharing::Read);
        EXPECT_EQ(catalog::ReadFirstLine(path), "en");
    }
    HeldFile held(path, HeldFile::Sharing::Nothing);
#ifdef _WIN32
    // A file that may not be shared fails with the system's code as a number.
    EXPECT_EQ(testsupport::MessageOf([&] { catalog::ReadFirstLine(path); }), "I/O error 32");
#else
    // Linux enforces no such sharing.
    EXPECT_EQ(catalog::ReadFirstLine(path), "en");
#endif
}

}  // namespace
