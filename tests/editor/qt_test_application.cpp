// One application object for all window tests, created before the first test
// and without a display: the window tests run offscreen.
#include <gtest/gtest.h>

#include <memory>

#include "editor/editor_application.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<editor::EditorApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "editor_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<editor::EditorApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
