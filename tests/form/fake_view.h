#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/view.h"
#include "support/dialogs.h"

namespace formtest {

using ShownBox = testsupport::ShownBox;

// A view without a toolkit: it keeps what the form sets, answers the file
// dialog from a queue, and records every box it is asked to show. Every
// control starts shown and enabled, so that what the form's start leaves
// hidden or disabled is the form's own doing.
class FakeView : public form::View {
  public:
    FakeView();

    void SetEnabled(form::Control control, bool enabled) override;
    void SetVisible(form::Control control, bool visible) override;
    void SetText(form::Control control, const std::string& text) override;
    void SetFocus(form::Control control) override { focused_ = control; }
    void SetEntries(form::Control list, const std::vector<std::string>& entries) override;
    // Copies the rows' texts, as a view that holds its own entries does, and
    // keeps the rows to ask how each looks.
    void SetRows(form::Control list, const form::ListRows& rows) override;
    int ItemIndex(form::Control list) const override;
    void SetItemIndex(form::Control list, int row) override;
    void SetToolTips(form::Control list, const std::vector<std::string>& tips) override;
    void RepaintRows(form::Control list) override { ++repaints_[Index(list)]; }
    void SetChoices(form::Control choice, const std::vector<std::string>& choices,
                    int chosen) override;
    void SetChecked(form::Control check, bool checked) override;
    std::optional<std::string> ChooseFile(const form::FileChoice& choice) override;
    std::optional<std::string> ChooseFolder(const std::string& caption) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    form::CloseAnswer AskBeforeClose(const form::CloseQuestion& question) override;
    // Records the menu and answers it with `menuAnswer`.
    int ChooseFromMenu(form::Control at, const std::vector<form::MenuEntry>& entries) override {
        menus.push_back({at, entries});
        return menuAnswer;
    }
    void PaintNow() override;
    // Runs `onBackground`, then the work at once, on the caller's thread,
    // and each step it hands on as it comes.
    void RunInBackground(const std::function<void(const ToWindow&)>& work) override;
    void Close() override { ++closes; }

    bool Enabled(form::Control control) const { return enabled_[Index(control)]; }
    bool Visible(form::Control control) const { return visible_[Index(control)]; }
    const std::string& Text(form::Control control) const { return texts_[Index(control)]; }
    std::optional<form::Control> Focused() const { return focused_; }
    const std::vector<std::string>& ToolTips(form::Control list) const {
        return toolTips_[Index(list)];
    }
    const std::vector<std::string>& Entries(form::Control list) const {
        return entries_[Index(list)];
    }
    // The rows last given for a list, none when it was given entries since.
    const form::ListRows* Rows(form::Control list) const { return rows_[Index(list)]; }
    // The rows of a list that are drawn grey, by row.
    std::vector<int> GreyRows(form::Control list) const;

    // A choice box's entries and the one chosen (-1 for none).
    const std::vector<std::string>& Choices(form::Control choice) const {
        return entries_[Index(choice)];
    }
    int Chosen(form::Control choice) const { return selection_[Index(choice)]; }
    bool Checked(form::Control check) const { return checked_[Index(check)]; }
    // How often a list was asked to draw its rows again.
    int Repaints(form::Control list) const { return repaints_[Index(list)]; }

    // The row last scrolled into view, -1 for none since the entries were set.
    int ScrolledTo(form::Control list) const { return scrolledTo_[Index(list)]; }

    // The user's own choice of a row, which the form hears of only through
    // the handler that the toolkit would call for it.
    void UserSelects(form::Control list, int row) { selection_[Index(list)] = row; }

    // The next dialog's answer; a dialog with none queued is cancelled.
    void Answer(std::optional<std::string> path) { answers_.Queue(std::move(path)); }
    // The next folder chooser's answer; one with none queued is cancelled.
    void AnswerFolder(std::optional<std::string> path) { folderAnswers_.Queue(std::move(path)); }

    // The three fields, slot first.
    std::vector<std::string> Fields() const;
    // Which buttons are enabled, as "123" for all three and "" for none.
    std::string EnabledButtons() const;
    // Which of the lists and the "loading.." label are shown, as "123L" for all.
    std::string ShownLists() const;

    std::vector<ShownBox> errors;
    std::vector<ShownBox> messages;
    std::vector<std::string> dialogFilters;    // "<description>|<pattern>" per dialog
    std::vector<std::string> dialogStarts;     // the folder each dialog starts in
    std::vector<std::string> folderQuestions;  // the caption of each folder chooser
    // Every question asked before closing, as "<caption>|<text>|<save>|<don't
    // save>|<cancel>", and the answer each gets.
    std::vector<std::string> closeQuestions;
    form::CloseAnswer closeAnswer = form::CloseAnswer::Cancel;
    // Every menu shown, where, and the entry each gets.
    struct ShownMenu {
        form::Control at;
        std::vector<form::MenuEntry> entries;
    };
    std::vector<ShownMenu> menus;
    int menuAnswer = -1;
    int paints = 0;
    int backgroundRuns = 0;
    int closes = 0;
    // Runs in the middle of a load, where the form paints "loading..".
    std::function<void()> onPaint;
    // Runs as background work starts, before any of it.
    std::function<void()> onBackground;

  private:
    static std::size_t Index(form::Control control) { return static_cast<std::size_t>(control); }

    std::array<bool, form::kControlCount> enabled_{};
    std::array<bool, form::kControlCount> visible_{};
    std::array<std::string, form::kControlCount> texts_;
    std::array<std::vector<std::string>, form::kControlCount> entries_;
    std::array<int, form::kControlCount> selection_{};
    std::array<int, form::kControlCount> scrolledTo_{};
    std::array<std::vector<std::string>, form::kControlCount> toolTips_;
    std::array<const form::ListRows*, form::kControlCount> rows_{};
    std::array<bool, form::kControlCount> checked_{};
    std::array<int, form::kControlCount> repaints_{};
    std::optional<form::Control> focused_;
    testsupport::DialogAnswers answers_;
    testsupport::DialogAnswers folderAnswers_;
};

}  // namespace formtest
