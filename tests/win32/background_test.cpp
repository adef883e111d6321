#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "window_driver.h"

namespace {

std::promise<void>* timerReleases = nullptr;

// Work on its own thread waits for a timer of the window's thread, which
// fires only while that thread handles its messages; the steps the work hands
// on arrive there in order before the call returns, and so does its failure.
TEST(Win32Background, TheWindowHandlesItsMessagesWhileTheWorkRunsAndGetsItsSteps) {
    testsupport::TempDir dir;
    win32test::WindowDriver window(dir.Path());
    std::promise<void> release;
    timerReleases = &release;
    const UINT_PTR timer = SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        timerReleases->set_value();
    });
    ASSERT_NE(timer, 0u);
    bool heldTooLong = false;
    std::thread::id workThread;
    std::vector<int> steps;
    std::vector<std::thread::id> threads;

    EXPECT_THROW(window.Form().RunInBackground([&](const form::View::ToWindow& toWindow) {
        workThread = std::this_thread::get_id();
        // A bound instead of a hang where the messages wait.
        heldTooLong =
            release.get_future().wait_for(std::chrono::minutes(1)) != std::future_status::ready;
        for (int step = 0; step < 3; ++step) {
            toWindow([&, step] {
                steps.push_back(step);
                threads.push_back(std::this_thread::get_id());
            });
        }
        throw std::runtime_error("Stream read error");
    }),
                 std::runtime_error);

    timerReleases = nullptr;
    EXPECT_FALSE(heldTooLong);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

}  // namespace
