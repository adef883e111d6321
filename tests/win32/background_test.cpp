#include <gtest/gtest.h>

#include <stdexcept>

#include "support/stepped_work.h"
#include "support/temp_dir.h"
#include "window_driver.h"

namespace {

testsupport::SteppedWork* released = nullptr;

// The work is let go by a timer of the window's thread, which fires only
// while that thread handles its messages.
TEST(Win32Background, TheWindowHandlesItsMessagesWhileTheWorkRunsAndGetsItsSteps) {
    testsupport::TempDir dir;
    win32test::WindowDriver window(dir.Path());
    testsupport::SteppedWork work;
    released = &work;
    ASSERT_NE(SetTimer(nullptr, 0, 0,
                       [](HWND, UINT, UINT_PTR id, DWORD) {
                           KillTimer(nullptr, id);
                           released->Release();
                       }),
              0u);

    EXPECT_THROW(window.Form().RunInBackground(work.Work()), std::runtime_error);

    released = nullptr;
    work.ExpectTheStepsRanHereInOrder();
}

}  // namespace
