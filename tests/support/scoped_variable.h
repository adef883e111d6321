#pragma once

#include <optional>
#include <string>

#ifdef _WIN32
#include "platform/native_file.h"
#include "platform/windows_api.h"
#else
#include <cstdlib>
#endif

#include "platform/environment.h"

namespace testsupport {

// Sets an environment variable of this process (and of the programs it
// starts), or unsets it when `value` is nothing, and puts it back as it was
// when the object goes.
class ScopedVariable {
  public:
    ScopedVariable(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)), before_(platform::EnvironmentValue(name_)) {
        Set(value);
    }
    ~ScopedVariable() { Set(before_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void Set(const std::optional<std::string>& value) const {
#ifdef _WIN32
        SetEnvironmentVariableW(platform::Wide(name_).c_str(),
                                value ? platform::Wide(*value).c_str() : nullptr);
#else
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
#endif
    }

    std::string name_;
    std::optional<std::string> before_;
};

}  // namespace testsupport
