/*
 * Keeps three constant sets of usage texts and hands out references to them: one for Linux, built
 * from the constants of form::msg, and two for Windows, chosen by the window's language. The sets
 * last as long as the program, so a caller may hold on to the reference.
 */
#include "form/window_usage.h"

namespace form {
namespace {

// The initializers go by position, in the order of WindowUsageTexts' fields. All are string_view,
// so a swapped pair would still compile.
constexpr WindowUsageTexts kLinux = {msg::kWindowUsageErrorLine, msg::kWindowUnexpectedArgument,
                                     msg::kWindowGameNeedsFolder, msg::kWindowUsage};

constexpr WindowUsageTexts kWindowsChinese = {
    "inveditor: %s",
    "未知的参数 '%s'",
    "--game 后面需要一个文件夹",
    "用法:\n"
    "  inveditor.exe [--game 文件夹] [存档]\n"
    "  inveditor.exe --help | --version\n"
    "\n"
    "打开修改器的窗口;给出存档时,在窗口中载入它。\n"
    "\n"
    "游戏文件夹是含有 Modules 和 Data 的文件夹。没有 --game 时,它是环境变量 "
    "%INVEDITOR_GAME% 所指的文件夹,否则是 inveditor.exe 所在的文件夹(其中须有 "
    "Modules)。两者都没有时,窗口会请你选择。\n",
};

constexpr WindowUsageTexts kWindowsEnglish = {
    "inveditor: %s",
    "unexpected argument '%s'",
    "--game needs a folder",
    "Usage:\n"
    "  inveditor.exe [--game FOLDER] [SAVE]\n"
    "  inveditor.exe --help | --version\n"
    "\n"
    "Opens the editor's window, and loads SAVE in it when one is given.\n"
    "\n"
    "FOLDER is the game's folder, the one that holds Modules and Data. Without --game it is "
    "the folder that the environment variable %INVEDITOR_GAME% names, else the folder of "
    "inveditor.exe when it holds Modules. When neither gives one, the window asks for it.\n",
};

}  // namespace

const WindowUsageTexts& LinuxWindowUsage() { return kLinux; }

const WindowUsageTexts& WindowsWindowUsage(WindowLanguage language) {
    // A language other than English gets the Chinese texts.
    return language == WindowLanguage::English ? kWindowsEnglish : kWindowsChinese;
}

}  // namespace form
