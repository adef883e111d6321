#pragma once

#include <functional>

#include "form/view.h"
#include "platform/windows_api.h"

namespace win32 {

// The message that brings a step of background work to the window's thread;
// its lParam is the step, which RunStep runs and frees.
inline constexpr UINT kRunStepMessage = WM_APP + 1;

// Runs `work` on a thread of its own and returns once it has ended, handling
// the thread's messages meanwhile as the program's loop does, so that the
// window repaints and moves. The steps that `work` hands on are posted to
// `window`, whose procedure runs each with RunStep, in order, all before this
// returns. What `work` throws is thrown here.
void RunInBackground(HWND window,
                     const std::function<void(const form::View::ToWindow& toWindow)>& work);

void RunStep(LPARAM step);

}  // namespace win32
