#include "win32/background_work.h"

#include <memory>
#include <utility>

#include "form/worker.h"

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
    form::Worker worker(work, toWindow);
    MSG message;
    bool quit = false;
    int exitCode = 0;
    while (!worker.Ended()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            exitCode = static_cast<int>(message.wParam);
            break;
        }
        // Tab, the arrow keys and Enter move between the controls as in a dialog.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (!worker.Ended()) {
        // The program ends: the work's last steps still run before this
        // returns, and the program's own loop gets the quit after them.
        worker.Wait();
        while (PeekMessageW(&message, window, kRunStepMessage, kRunStepMessage, PM_REMOVE)) {
            RunStep(message.lParam);
        }
        if (quit) PostQuitMessage(exitCode);
    }
    worker.Finish();
}

void RunStep(LPARAM step) {
    const std::unique_ptr<Step> owned(reinterpret_cast<Step*>(step));
    (*owned)();
}

}  // namespace win32
