#include "session/remembered_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/native_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using session::RememberedFolders;

TEST(RememberedFolders, TheFileLivesInTheUsersConfigurationFolder) {
    struct Case {
        std::optional<std::string> configHome, home;
        std::optional<std::string> path;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/inveditor/remembered.conf"},
        {"/cfg/", "/home/u", "/cfg/inveditor/remembered.conf"},
        {{}, "/home/u", "/home/u/.config/inveditor/remembered.conf"},
        {{}, "/home/u/", "/home/u/.config/inveditor/remembered.conf"},
        // A relative XDG_CONFIG_HOME is to be ignored.
        {"cfg", "/home/u", "/home/u/.config/inveditor/remembered.conf"},
        {{}, {}, {}},
        {"cfg", "home", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session::RememberedFilePath(c.configHome, c.home), c.path)
            << c.configHome.value_or("-") << " " << c.home.value_or("-");
    }
}

TEST(RememberedFolders, TheTextGivesBackWhatWasWritten) {
    for (const RememberedFolders& folders :
         {RememberedFolders{"/games/Tessilune/", "/home/u/存档/Saves/Demo/"},
          RememberedFolders{"/g", ""}, RememberedFolders{"", "/s/"}, RememberedFolders{}}) {
        EXPECT_EQ(session::ParseRemembered(session::RememberedText(folders)), folders);
    }
    // Read leniently where nothing is lost: CR LF, blank lines, comments, no end.
    EXPECT_EQ(session::ParseRemembered("\r\n# mine\r\nsaves=/s\r\n\ngame=/g"),
              (RememberedFolders{"/g", "/s"}));
}

TEST(RememberedFolders, AMalformedTextGivesNothing) {
    const char* const texts[] = {
        "game",                  // no "="
        "game=",                 // no folder
        "game=relative/folder",  // not absolute
        "size=/x",               // a key of another kind
        " game=/x",              // not the key
        "game=/x\ngame=/y",      // twice
        "saves=/x\nsaves=/x",    //
        "game=/x\tend",          // a control character
        "game=/x\x7F",           //
        "game=/\xC3",            // cut-short UTF-8
        "game=/\xC0\xAF",        // overlong UTF-8
        "game=/\xFF\xFE",        //
    };
    for (const char* text : texts) {
        EXPECT_EQ(session::ParseRemembered(text), std::nullopt) << text;
    }
    EXPECT_EQ(session::ParseRemembered(std::string_view("game=/a\0b", 9)), std::nullopt);
}

TEST(RememberedFolders, AnUnreadableOrMalformedFileIsIgnoredAndRewritten) {
    testsupport::TempDir dir;
    const std::string path = dir / "cfg/inveditor/remembered.conf";
    EXPECT_EQ(session::ReadRemembered(path), RememberedFolders{});
    const std::string longest(std::size_t{64} * 1024, '#');
    const std::string contents[] = {"game=/g\nnot a line\n", std::string("\xFF\xFE\x00\x01", 4),
                                    "game=/g\n" + longest};
    for (const std::string& text : contents) {
        dir.Write("cfg/inveditor/remembered.conf", text);
        session::RememberedFile file(path);
        EXPECT_EQ(file.Folders(), RememberedFolders{});
        EXPECT_EQ(file.GameFolder(), std::nullopt);
        EXPECT_TRUE(file.RememberSaveFolder("/s/"));
        EXPECT_EQ(session::ReadRemembered(path), (RememberedFolders{"", "/s/"}));
    }
    // A folder in the file's place cannot be read nor written over.
    fs::remove(platform::FsPath(path));
    fs::create_directory(platform::FsPath(path));
    session::RememberedFile inPlace(path);
    EXPECT_EQ(inPlace.Folders(), RememberedFolders{});
    EXPECT_FALSE(inPlace.RememberGameFolder("/g"));
    EXPECT_EQ(inPlace.GameFolder(), "/g");
}

TEST(RememberedFolders, TheFileIsWrittenWholeInOneStepWithItsFolder) {
    testsupport::TempDir dir;
    // Neither the file nor its folders are there yet.
    const std::string path = dir / "cfg/inveditor/remembered.conf";
    session::WriteRemembered(path, {"/g/", "/s/"});
    EXPECT_EQ(session::ReadRemembered(path), (RememberedFolders{"/g/", "/s/"}));
#ifndef _WIN32
    EXPECT_EQ(fs::status(platform::FsPath(dir / "cfg/inveditor")).permissions(),
              fs::perms::owner_all);
#endif

    // A second name of the old file keeps the old text: the new one was put
    // in its place, not written into it, so no reader ever finds a part.
    const std::string old = dir / "old.conf";
    fs::create_hard_link(platform::FsPath(path), platform::FsPath(old));
    session::WriteRemembered(path, {"/other/", ""});
    EXPECT_EQ(session::ReadRemembered(path), (RememberedFolders{"/other/", ""}));
    EXPECT_EQ(session::ReadRemembered(old), (RememberedFolders{"/g/", "/s/"}));
    EXPECT_EQ(testsupport::NamesIn(dir / "cfg/inveditor"),
              std::vector<std::string>{"remembered.conf"});

    // Where its folder cannot be made, nothing is written and it says why.
    dir.Write("blocked", "a file where the folder should be");
    EXPECT_THROW(session::WriteRemembered(dir / "blocked/inveditor/remembered.conf", {"/g", ""}),
                 platform::Error);
    EXPECT_EQ(testsupport::NamesIn(dir.Path()),
              (std::vector<std::string>{"blocked", "cfg", "old.conf"}));
}

}  // namespace
