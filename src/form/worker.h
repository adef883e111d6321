#pragma once

#include <exception>
#include <functional>
#include <thread>

#include "form/view.h"

namespace form {

// Background work on a thread of its own, for a view's RunInBackground: the
// view brings its steps to the window's thread with `toWindow`, handles the
// window's events until Ended(), then calls Finish().
class Worker {
  public:
    Worker(const std::function<void(const View::ToWindow&)>& work, View::ToWindow toWindow);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // On the window's thread: true once every step the work handed on has
    // run there. The last step sets it.
    bool Ended() const noexcept { return ended_; }
    // Waits for the thread to end.
    void Wait();
    // Waits, then throws what the work threw.
    void Finish();

  private:
    bool ended_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace form
