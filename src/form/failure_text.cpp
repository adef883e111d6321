/*
 * Turns a caught exception or an error into the text to show. FailureText rethrows the exception
 * to sort it by type, replaces exhausted memory and unknown failures with the platform's own
 * errors, and passes errors to ErrorText, which returns either the error's own message or the
 * result of InChinese. InChinese picks a pattern by the error's kind and fills it with the error's
 * values by index. The order in which an error stores its values and the indexes used here must
 * therefore agree.
 */
#include "form/failure_text.h"

#include <charconv>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace form {
namespace {

using Kind = platform::Error::Kind;

// Our own messages in Chinese, with their values in the order of the
// placeholders; the English texts stand beside the errors' constructors.
constexpr std::string_view kChangedSinceLoad =
    "存档\"%s\"在载入后被另一个程序改过，未写入任何内容。请重新载入，再修改新的版本";
constexpr std::string_view kSaveInProgress =
    "另一个程序正在保存\"%s\"，未写入任何内容。请等它完成后再试";
// The second value follows the full stop just as it came, in whatever language it has.
constexpr std::string_view kCannotKeepBackup = "无法给\"%s\"做备份，所以未写入任何内容。%s";
constexpr std::string_view kNoBackups = "存档\"%s\"旁边没有备份";
// The file that was taken for a backup, then the save.
constexpr std::string_view kNotABackupOf = "\"%s\"不是存档\"%s\"的备份";
constexpr std::string_view kNotASave =
    "\"%s\"不可能是存档：它太短，放不下箱子数据和它的定位标记，或者箱子数据会超出文件末尾。"
    "未写入任何内容";
constexpr std::string_view kCannotWriteFile = "无法写入文件\"%s\"。%s";
constexpr std::string_view kFalseAnchor =
    "%s号箱子不能存这个物品和前缀：它们的字节会让下次载入认错箱子的位置。未写入任何内容，"
    "请给这个箱子换个物品或前缀";
// The range is written into the text, so it must be changed along with the number of slots.
constexpr std::string_view kSlotDoesNotExist = "没有%s号箱子(1 到 96)";
// Slot, list, number, largest number.
constexpr std::string_view kNumberCannotBeStored = "%s号箱子：%s编号 %s 无法存入(0 到 %s)";
// List, number, list, its range.
constexpr std::string_view kNumberNotInList = "%s编号 %s 不在%s列表中(%s)";
// Takes a number, where the patterns above take text.
constexpr std::string_view kRangeOfList = "0 到 %d";
constexpr std::string_view kEmptyList = "列表是空的";
// Identifier, list.
constexpr std::string_view kNoSuchIdentifier = "没有标识为'%s'的%s";
// List, identifier, positions, list.
constexpr std::string_view kIdentifierAtSeveralPositions =
    "%s标识'%s'在%s列表中出现在第 %s 位；请给出你要的那一个的编号";
// File, and why (as the command line words it).
constexpr std::string_view kNotALoadout = "\"%s\"不是本编辑器能读的物品配置：%s；未做任何改动";
// Slot, list, number, list.
constexpr std::string_view kSlotCannotBeNamed =
    "%s号箱子的%s编号 %s 不在%s列表中，无法按标识写出；略过这样的箱子即可导出其余的";
// Module, the identifiers (as the command line words them).
constexpr std::string_view kIdentifiersNotInModule =
    "模组\"%s\"中找不到这些标识的唯一位置，未做任何改动：%s";
// File; by the list that it should hold.
constexpr std::string_view kNotItemDefinitions =
    "\"%s\"不是模组的物品定义文件：它的第一行不是\"itemsfile version N\"；未做任何改动";
constexpr std::string_view kNotModifierDefinitions =
    "\"%s\"不是游戏的前缀定义文件：它的第一行不是前缀的定义(imod_... 名称 价格系数 稀有度)；"
    "未做任何改动";
// The slots (as the command line words them).
constexpr std::string_view kNumbersBeyondOldLists =
    "这些箱子的编号超出了旧的定义，无法知道它们原来是什么，未做任何改动：%s。"
    "让这些箱子保持原样，即可转换其余的";
// The save, or the backup asked for.
constexpr std::string_view kNoRecordedLists =
    "没有为\"%s\"记下的物品列表：编辑器每次写入存档时都会记下它们，但从那以后还没有写入过这个存档"
    "(或那个备份)。请用 --from 给出模组旧的 item_kinds1.txt";
constexpr std::string_view kOutOfMemory = "内存不足";
constexpr std::string_view kCannotCreateWindow = "无法创建窗口。%s";
constexpr std::string_view kUnknownError = "未知错误";

// A list as the errors name it ("item", "modifier"), as the window names it.
std::string_view ListName(std::string_view what) {
    // These words are compared exactly. Any other comes back unchanged as a view of the caller's
    // text, so the result may live only as long as the argument.
    if (what == "item") return "物品";
    if (what == "modifier") return "前缀";
    return what;
}

// Turns a list's size, given as decimal digits, into its range of positions: "5" gives "0 到 4".
// Text that does not start with a number leaves size at 0 and reads as an empty list. The test for
// 0 also keeps size - 1 from wrapping round to a huge number.
std::string RangeOfList(std::string_view sizeText) {
    std::uint64_t size = 0;
    std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (size == 0) return std::string(kEmptyList);
    return platform::FormatMessage(kRangeOfList, static_cast<std::int64_t>(size - 1));
}

// Only the wording and the names of lists are translated; paths, numbers, identifiers and reasons
// go in as the error carries them. A kind that breaks out of the switch falls back to the error's
// own message.
std::string InChinese(const platform::Error& error) {
    const std::vector<std::string>& values = error.Values();
    // A value that the error does not carry reads as empty text, so the message has a gap instead
    // of a read past the end. The views point into the error and need it alive.
    auto value = [&values](std::size_t i) {
        return i < values.size() ? std::string_view(values[i]) : std::string_view();
    };
    // Without a default, a compiler that checks switches over enums can point out a kind that has
    // no case yet.
    switch (error.GetKind()) {
        case Kind::Failure:
        case Kind::Usage:
            break;
        case Kind::ChangedSinceLoad:
            return platform::FormatMessage(kChangedSinceLoad, value(0));
        case Kind::SaveInProgress:
            return platform::FormatMessage(kSaveInProgress, value(0));
        case Kind::CannotKeepBackup:
            return platform::FormatMessage(kCannotKeepBackup, value(0), value(1));
        case Kind::NoBackups:
            return platform::FormatMessage(kNoBackups, value(0));
        case Kind::NotABackupOf:
            return platform::FormatMessage(kNotABackupOf, value(0), value(1));
        case Kind::NotASave:
            return platform::FormatMessage(kNotASave, value(0));
        case Kind::NoLanguageSetting:
            break;  // the runtime's message and the file, in every language
        case Kind::CannotWriteFile:
            return platform::FormatMessage(kCannotWriteFile, value(0), value(1));
        case Kind::FalseAnchor:
            return platform::FormatMessage(kFalseAnchor, value(0));
        case Kind::SlotDoesNotExist:
            return platform::FormatMessage(kSlotDoesNotExist, value(0));
        case Kind::NumberCannotBeStored:
            // Four placeholders, filled in the order noted at the pattern; only the second value
            // is a list's name and is translated.
            return platform::FormatMessage(kNumberCannotBeStored,
                                           {value(0), ListName(value(1)), value(2), value(3)});
        case Kind::NumberNotInList: {
            // The third value is the list's size, not its last position. The values "item", "700"
            // and "500" give "物品编号 700 不在物品列表中(0 到 499)".
            const std::string range = RangeOfList(value(2));
            return platform::FormatMessage(
                kNumberNotInList, {ListName(value(0)), value(1), ListName(value(0)), range});
        }
        case Kind::NoSuchIdentifier:
            return platform::FormatMessage(kNoSuchIdentifier, value(1), ListName(value(0)));
        case Kind::IdentifierAtSeveralPositions:
            // The list's name fills two placeholders, so three values make four arguments.
            return platform::FormatMessage(
                kIdentifierAtSeveralPositions,
                {ListName(value(0)), value(1), ListName(value(0)), value(2)});
        case Kind::NotALoadout:
            return platform::FormatMessage(kNotALoadout, value(0), value(1));
        case Kind::SlotCannotBeNamed:
            return platform::FormatMessage(
                kSlotCannotBeNamed, {value(0), ListName(value(1)), value(2), ListName(value(1))});
        case Kind::IdentifiersNotInModule:
            return platform::FormatMessage(kIdentifiersNotInModule, value(0), value(1));
        case Kind::NotDefinitions:
            // Whatever is not "item" gets the text about modifiers.
            return platform::FormatMessage(
                value(1) == "item" ? kNotItemDefinitions : kNotModifierDefinitions, value(0));
        case Kind::NumbersBeyondOldLists:
            return platform::FormatMessage(kNumbersBeyondOldLists, value(0));
        case Kind::NoRecordedLists:
            return platform::FormatMessage(kNoRecordedLists, value(0));
        case Kind::OutOfMemory:
            return std::string(kOutOfMemory);
        case Kind::CannotCreateWindow:
            return platform::FormatMessage(kCannotCreateWindow, value(0));
        case Kind::Unknown:
            return std::string(kUnknownError);
    }
    return error.Message();
}

}  // namespace

// Every language but Chinese gets the message that the error was built with.
std::string ErrorText(const platform::Error& error, WindowLanguage language) {
    return language == WindowLanguage::Chinese ? InChinese(error) : error.Message();
}

std::string FailureText(const std::exception_ptr& failure, WindowLanguage language) {
    try {
        // Rethrowing is the way to reach the type behind an exception_ptr. A null one must not be
        // rethrown, so it passes the handlers by and ends at the unknown error below.
        if (failure) std::rethrow_exception(failure);
    } catch (const platform::Error& error) {
        return ErrorText(error, language);
    } catch (const std::bad_alloc&) {
        return ErrorText(platform::OutOfMemory(), language);
    } catch (const std::exception& error) {
        // Copied into the returned string while the exception is still alive.
        return error.what();
    } catch (...) {
        // Carries nothing to tell.
    }
    // Reached by a null pointer and by a thrown object that is no standard exception.
    return ErrorText(platform::UnknownError(), language);
}

}  // namespace form
