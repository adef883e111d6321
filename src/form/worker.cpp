/*
 * Runs work on its own thread and holds back its exception until Finish has joined that thread.
 */
#include "form/worker.h"

#include <utility>

namespace form {

Worker::Worker(const std::function<void(const View::ToWindow&)>& work, View::ToWindow toWindow)
    : thread_([this, &work, toWindow = std::move(toWindow)] {
          try {
              work(toWindow);
          } catch (...) {
              failure_ = std::current_exception();
          }
          toWindow([this] { ended_ = true; });
      }) {}

Worker::~Worker() { Wait(); }

void Worker::Wait() {
    if (thread_.joinable()) thread_.join();
}

void Worker::Finish() {
    Wait();
    if (failure_) std::rethrow_exception(failure_);
}

}  // namespace form
