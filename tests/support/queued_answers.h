#pragma once

#include <deque>
#include <optional>
#include <string>

namespace testsupport {

// The answers that a test queues for a dialog, in turn.
using QueuedAnswers = std::deque<std::optional<std::string>>;

// The next of the answers queued for a dialog; a cancel when none is left.
inline std::optional<std::string> NextAnswer(QueuedAnswers& answers) {
    std::optional<std::string> answer;
    if (!answers.empty()) {
        answer = std::move(answers.front());
        answers.pop_front();
    }
    return answer;
}

}  // namespace testsupport
