#pragma once

#ifdef _WIN32

#include <chrono>

#include "platform/windows_api.h"

namespace platform {

// Another program that has the file open for a moment (a reader without
// leave to delete, a save of ours putting its new file in place, the game)
// keeps it from being opened, written or moved; such a step is tried again
// for a short while before it counts as failed.
inline constexpr std::chrono::milliseconds kSharingWait{1000};

// Runs `step` (true when it worked, GetLastError's code set otherwise) until
// it works, fails for another reason, or kSharingWait has passed.
template <class Step>
bool RetryWhileShared(Step step) {
    const auto deadline = std::chrono::steady_clock::now() + kSharingWait;
    for (;;) {
        if (step()) return true;
        const DWORD code = GetLastError();
        if ((code != ERROR_SHARING_VIOLATION && code != ERROR_LOCK_VIOLATION) ||
            std::chrono::steady_clock::now() >= deadline) {
            SetLastError(code);
            return false;
        }
        Sleep(10);
        SetLastError(code);
    }
}

}  // namespace platform

#endif
