#include "win32/background_work.h"

#include <exception>
#include <memory>
#include <thread>
#include <utility>

namespace win32 {

using Step = std::function<void()>;

void RunInBackground(HWND window,
                     const std::function<void(const form::View::ToWindow& toWindow)>& work) {
    const form::View::ToWindow toWindow = [window](Step step) {
        auto posted = std::make_unique<Step>(std::move(step));
        if (PostMessageW(window, kRunStepMessage, 0, reinterpret_cast<LPARAM>(posted.get()))) {
            posted.release();
        }
    };
    bool ended = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(toWindow);
        } catch (...) {
            failure = std::current_exception();
        }
        // The last step, after all that the work handed on.
        toWindow([&ended] { ended = true; });
    });
    MSG message;
    while (!ended) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program ends: its own loop gets the quit too, once the
            // work has ended.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // Tab, the arrow keys and Enter move between the controls as in a dialog.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

void RunStep(LPARAM step) {
    const std::unique_ptr<Step> owned(reinterpret_cast<Step*>(step));
    (*owned)();
}

}  // namespace win32
