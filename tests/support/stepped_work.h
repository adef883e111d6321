#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "form/view.h"

namespace testsupport {

// Background work for a view's tests. On its own thread it waits until
// Release() is called on the window's thread, which only a window that
// handles its events meanwhile gets to (a bound of a minute instead of a
// hang); then it hands three steps to the window's thread, each noting its
// number and the thread it runs on, and fails with "Stream read error".
class SteppedWork {
  public:
    void Release() { release_.set_value(); }

    std::function<void(const form::View::ToWindow&)> Work() {
        return [this](const form::View::ToWindow& toWindow) {
            workThread_ = std::this_thread::get_id();
            released_ = release_.get_future().wait_for(std::chrono::minutes(1)) ==
                        std::future_status::ready;
            for (int step = 0; step < 3; ++step) {
                toWindow([this, step] {
                    steps_.push_back(step);
                    threads_.push_back(std::this_thread::get_id());
                });
            }
            throw std::runtime_error("Stream read error");
        };
    }

    // Called on the window's thread once the view's RunInBackground is back.
    void ExpectTheStepsRanHereInOrder() const {
        EXPECT_TRUE(released_);
        EXPECT_NE(workThread_, std::this_thread::get_id());
        EXPECT_EQ(steps_, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(threads_, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    }

  private:
    std::promise<void> release_;
    bool released_ = false;
    std::thread::id workThread_;
    std::vector<int> steps_;
    std::vector<std::thread::id> threads_;
};

}  // namespace testsupport
