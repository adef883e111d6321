/*
 * Stands in for the window in the form's tests: setters store state per control, and dialogs and
 * boxes are recorded and answered without waiting for anyone. All per-control arrays are indexed
 * by the Control value, and choice boxes share the entries and selection arrays with the lists. A
 * call that a real control could not honour is reported with ADD_FAILURE, which marks the test as
 * failed but lets it run on. Painting and background work run at once on the caller's thread, with
 * hooks through which a test can step in.
 */
#include "fake_view.h"

#include <gtest/gtest.h>

namespace formtest {
namespace {

using form::Control;

bool IsList(Control c) {
    return c == Control::ListBox1 || c == Control::ListBox2 || c == Control::ListBox3;
}

// Defined by exclusion, so a control newly added to the enum counts as holding text until it is
// named here.
bool HoldsText(Control c) {
    return !IsList(c) && c != Control::Button1 && c != Control::Button2 && c != Control::Button3 &&
           c != Control::TypeChoice && c != Control::OnlyAllowedBox;
}

}  // namespace

FakeView::FakeView() {
    enabled_.fill(true);
    visible_.fill(true);
    // The arrays start zeroed, and 0 would mean that the first row is selected; -1 stands for
    // none.
    selection_.fill(-1);
    scrolledTo_.fill(-1);
}

void FakeView::SetEnabled(Control control, bool enabled) { enabled_[Index(control)] = enabled; }

void FakeView::SetVisible(Control control, bool visible) { visible_[Index(control)] = visible; }

void FakeView::SetText(Control control, const std::string& text) {
    if (!HoldsText(control)) ADD_FAILURE() << "text set on control " << Index(control);
    texts_[Index(control)] = text;
}

void FakeView::SetToolTips(Control list, const std::vector<std::string>& tips) {
    if (!IsList(list)) ADD_FAILURE() << "tool tips set on control " << Index(list);
    // The tips are matched against the entries held now, so the entries have to be set first.
    if (tips.size() != entries_[Index(list)].size()) ADD_FAILURE() << "a tip per row";
    toolTips_[Index(list)] = tips;
}

form::CloseAnswer FakeView::AskBeforeClose(const form::CloseQuestion& question) {
    closeQuestions.push_back(question.caption + "|" + question.text + "|" + question.save + "|" +
                             question.dontSave + "|" + question.cancel);
    return closeAnswer;
}

void FakeView::SetEntries(Control list, const std::vector<std::string>& entries) {
    if (!IsList(list)) ADD_FAILURE() << "entries set on control " << Index(list);
    entries_[Index(list)] = entries;
    // New entries drop the former rows, highlight and scroll position, as none of them need fit
    // the new list. A form that wants to keep a highlight has to set it again afterwards.
    rows_[Index(list)] = nullptr;
    selection_[Index(list)] = -1;
    scrolledTo_[Index(list)] = -1;
}

void FakeView::SetChoices(Control choice, const std::vector<std::string>& choices, int chosen) {
    if (choice != Control::TypeChoice && choice != Control::SortChoice)
        ADD_FAILURE() << "choices set on control " << Index(choice);
    // With three choices, -1 to 2 pass. The size is cast to int because a comparison with an
    // unsigned size would turn -1 into a huge number.
    if (chosen < -1 || chosen >= static_cast<int>(choices.size())) {
        ADD_FAILURE() << "choice " << chosen << " of " << choices.size();
    }
    entries_[Index(choice)] = choices;
    selection_[Index(choice)] = chosen;
}

void FakeView::SetChecked(Control check, bool checked) {
    if (check != Control::OnlyAllowedBox) ADD_FAILURE() << "check set on control " << Index(check);
    checked_[Index(check)] = checked;
}

void FakeView::SetRows(Control list, const form::ListRows& rows) {
    View::SetRows(list, rows);
    // Stored after the base call, since SetEntries clears this pointer. Only the address is kept,
    // so the rows must live until the list is given others.
    rows_[Index(list)] = &rows;
}

// Asks the rows at the time of the call, so a change in what is grey shows without a new SetRows.
// A list filled by SetEntries has no rows and yields an empty result.
std::vector<int> FakeView::GreyRows(Control list) const {
    std::vector<int> grey;
    if (const form::ListRows* rows = rows_[Index(list)]) {
        for (std::size_t row = 0; row < rows->Count(); ++row) {
            if (rows->Grey(row)) grey.push_back(static_cast<int>(row));
        }
    }
    return grey;
}

int FakeView::ItemIndex(Control list) const { return selection_[Index(list)]; }

void FakeView::SetItemIndex(Control list, int row) {
    const std::size_t count = entries_[Index(list)].size();
    // Selecting in an empty list is ignored without a failure, and the selection stays as it was.
    if (count == 0) return;
    // No list box can select a row it does not have; the form must not ask.
    if (row >= static_cast<int>(count) || row < -1) {
        ADD_FAILURE() << "row " << row << " selected in a list of " << count;
        return;
    }
    selection_[Index(list)] = row;
    // Clearing the highlight with -1 does not scroll, so the last row scrolled to is kept.
    if (row >= 0) scrolledTo_[Index(list)] = row;
}

std::optional<std::string> FakeView::ChooseFile(const form::FileChoice& choice) {
    dialogFilters.push_back(choice.filterDescription + "|" + choice.filterPattern);
    dialogStarts.push_back(choice.startFolder);
    return answers_.Next();
}

std::optional<std::string> FakeView::ChooseFolder(const std::string& caption) {
    folderQuestions.push_back(caption);
    return folderAnswers_.Next();
}

void FakeView::ShowMessage(const std::string& caption, const std::string& text) {
    messages.push_back({caption, text});
}

void FakeView::ShowError(const std::string& caption, const std::string& text) {
    errors.push_back({caption, text});
}

void FakeView::PaintNow() {
    // Counted before the hook runs, so a paint whose hook throws is still counted.
    ++paints;
    if (onPaint) onPaint();
}

void FakeView::RunInBackground(const std::function<void(const ToWindow&)>& work) {
    ++backgroundRuns;
    if (onBackground) onBackground();
    // Each step handed to the window runs inline, so all of the work is finished when this
    // returns, and an exception from the work reaches the caller.
    work([](const std::function<void()>& step) { step(); });
}

std::vector<std::string> FakeView::Fields() const {
    return {Text(Control::Edit1), Text(Control::Edit2), Text(Control::Edit3)};
}

// The digits come in a fixed order, so tests can compare with a literal: Button1 and Button3
// enabled give "13".
std::string FakeView::EnabledButtons() const {
    std::string enabled;
    if (Enabled(Control::Button1)) enabled += '1';
    if (Enabled(Control::Button2)) enabled += '2';
    if (Enabled(Control::Button3)) enabled += '3';
    return enabled;
}

std::string FakeView::ShownLists() const {
    std::string shown;
    if (Visible(Control::ListBox1)) shown += '1';
    if (Visible(Control::ListBox2)) shown += '2';
    if (Visible(Control::ListBox3)) shown += '3';
    if (Visible(Control::Label4)) shown += 'L';
    return shown;
}

}  // namespace formtest
