#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "form_driver.h"
#include "support/fixture_game.h"
#include "support/stepped_work.h"
#include "support/temp_dir.h"

namespace {

// The window whose background work waits, on its own thread, until the test
// lets it go from the window's thread.
class HeldLoadWindow : public editor::TForm1 {
  public:
    using TForm1::TForm1;

    void RunInBackground(const std::function<void(const ToWindow&)>& work) override {
        TForm1::RunInBackground([&](const ToWindow& toWindow) {
            workThread = std::this_thread::get_id();
            // Only a window that handles its events lets it go; a bound
            // instead of a hang when it does not.
            heldTooLong =
                release.get_future().wait_for(std::chrono::minutes(1)) != std::future_status::ready;
            work(toWindow);
        });
    }

    std::promise<void> release;
    std::thread::id workThread;
    bool heldTooLong = false;
};

TEST(EditorLoad, TheWindowHandlesItsEventsWhileTheLoadRunsAndClosesOnceItEnds) {
    testsupport::TempDir dir;
    const testsupport::FixturePaths game = testsupport::WriteFixtureGame(dir);
    HeldLoadWindow form(game.gameFolder, form::WindowLanguage::Chinese);
    int boxes = 0;
    form.ErrorBox = [&](QWidget*, const QString&, const QString&) { ++boxes; };
    form.CloseQuestion = [&](QWidget*, const QString&, const QString&, const QString&,
                             const QString&, const QString&) {
        ++boxes;
        return form::CloseAnswer::Cancel;
    };
    std::string enabledDuringLoad = "not run";
    bool shownAfterClose = false;
    form.OpenDialog1.Choose = [&](QWidget*, const QString&, const QString&) {
        // Due at once, it can only run once the load waits.
        QTimer::singleShot(0, &form, [&] {
            enabledDuringLoad = editortest::EnabledButtons(form);
            form.close();
            shownAfterClose = form.isVisible();
            form.release.set_value();
        });
        return std::optional<std::string>(game.savePath);
    };
    form.show();

    QTest::mouseClick(form.Button1, Qt::LeftButton);

    EXPECT_FALSE(form.heldTooLong);
    EXPECT_NE(form.workThread, std::this_thread::get_id());
    EXPECT_EQ(enabledDuringLoad, "");
    EXPECT_TRUE(shownAfterClose);
    EXPECT_EQ(form.Form().State(), form::FormState::Loaded);
    EXPECT_EQ(boxes, 0);
    EXPECT_FALSE(form.isVisible());  // closed once the load had ended
}

TEST(EditorLoad, BackgroundWorkHandsItsStepsToTheWindowsThreadInOrderAndItsFailureBack) {
    testsupport::TempDir dir;
    editortest::FormDriver driver(dir.Path());
    testsupport::SteppedWork work;
    QTimer::singleShot(0, &driver.Form(), [&] { work.Release(); });

    EXPECT_THROW(driver.Form().RunInBackground(work.Work()), std::runtime_error);

    work.ExpectTheStepsRanHereInOrder();
}

}  // namespace
