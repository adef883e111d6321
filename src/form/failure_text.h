#pragma once

#include <exception>
#include <string>

#include "form/window_language.h"
#include "platform/error.h"

namespace form {

// The text to show for a failure that reached a handler, in `language`: our
// own errors in that language, the messages of the runtime and of the system
// (and the text of any other standard exception) as they stand, "Out of
// memory" for an exhausted memory, and a last resort for anything else. The
// command line shows it in English.
std::string FailureText(const std::exception_ptr& failure, WindowLanguage language);

// The text of an error in `language`, from its kind and values.
std::string ErrorText(const platform::Error& error, WindowLanguage language);

}  // namespace form
