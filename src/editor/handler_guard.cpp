#include "editor/handler_guard.h"

#include <exception>

#include "platform/error.h"

namespace editor {

void RunGuarded(const std::function<void()>& body,
                const std::function<void(const std::string& message)>& showError) {
    try {
        body();
    } catch (const platform::Error& error) {
        showError(error.Message());
    } catch (const std::exception& error) {
        // Not one of the system's own failures (out of memory, a broken
        // invariant); its text is still better than a crash.
        showError(error.what());
    }
}

}  // namespace editor
