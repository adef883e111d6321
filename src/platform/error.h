#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The one error type of the system. It carries what it is (its kind and the
// values of its message) as well as its English text, which the command line
// and the English window show; only the window's error display, the command
// line's run and tests catch it.
class Error : public std::exception {
  public:
    // A failure is a message of the runtime or of the system, shown as it
    // stands in every language (players and guides quote them). A usage
    // error says that a command line does not fit the program's interface,
    // before anything was read: the command line answers it with its usage
    // and a code of its own. Every other kind is one of the product's own
    // messages, which the window words in its own language from the values.
    enum class Kind {
        Failure,
        Usage,
        ChangedSinceLoad,
        SaveInProgress,
        CannotKeepBackup,
        NoBackups,
        NotABackupOf,
        NotASave,
        NoLanguageSetting,
        CannotWriteFile,
        FalseAnchor,
        SlotDoesNotExist,
        NumberCannotBeStored,
        NumberNotInList,
        NoSuchIdentifier,
        IdentifierAtSeveralPositions,
        NotALoadout,
        SlotCannotBeNamed,
        IdentifiersNotInModule,
        NotDefinitions,
        NumbersBeyondOldLists,
        NoRecordedLists,
        OutOfMemory,
        CannotCreateWindow,
        Unknown,
    };

    // `values` are the texts of the message's placeholders, as its named
    // constructor lists them.
    explicit Error(std::string message, Kind kind = Kind::Failure,
                   std::vector<std::string> values = {})
        : message_(std::move(message)), kind_(kind), values_(std::move(values)) {}

    const std::string& Message() const noexcept { return message_; }
    Kind GetKind() const noexcept { return kind_; }
    const std::vector<std::string>& Values() const noexcept { return values_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
    Kind kind_;
    std::vector<std::string> values_;
};

}  // namespace platform
