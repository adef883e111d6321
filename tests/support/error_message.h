#pragma once

#include <string>

#include "platform/error.h"

namespace testsupport {

// The message of the system's error that `action` ends with, or "no error"
// when it ends without one, so that a test states the failure it expects in
// one comparison and a missing failure shows as the wrong message.
template <class Action>
std::string MessageOf(Action&& action) {
    try {
        action();
    } catch (const platform::Error& e) {
        return e.Message();
    }
    return "no error";
}

}  // namespace testsupport
