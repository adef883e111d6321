#pragma once

#include <functional>
#include <string>

namespace editor {

// Runs one event handler's body. Qt's frames must never see an exception, so
// an error that ends the body goes to `showError` with its message and the
// program goes on; what the body changed before stays as it is.
void RunGuarded(const std::function<void()>& body,
                const std::function<void(const std::string& message)>& showError);

}  // namespace editor
