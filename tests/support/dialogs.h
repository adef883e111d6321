#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace testsupport {

// A message box that a window showed, or would have shown to a user.
struct ShownBox {
    std::string caption;
    std::string text;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
        return out << "{" << box.caption << " | " << box.text << "}";
    }
};

// What a dialog (the file dialog, the folder chooser) answers in place of a
// user, one answer per dialog in the order queued; a dialog with none left is
// cancelled.
class DialogAnswers {
  public:
    void Queue(std::optional<std::string> path) { answers_.push_back(std::move(path)); }

    std::optional<std::string> Next() {
        if (answers_.empty()) return std::nullopt;
        std::optional<std::string> answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

  private:
    std::deque<std::optional<std::string>> answers_;
};

}  // namespace testsupport
