#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fake_view.h"
#include "form/editor_form.h"
#include "form_harness.h"
#include "support/demo_game.h"
#include "support/temp_dir.h"

namespace formtest {

using form::Control;

// The demo game's positions: its shields, a sword, the modifiers that a
// shield gets, and one it does not.
namespace demo {
constexpr int kBuckler = 23;
constexpr int kKiteShield = 24;
constexpr int kLongSword = 13;
constexpr int kCourser = 41;
const std::vector<int> kShieldModifiers = {0,  1,  5,
                                           22, 23, 24};  // plain cracked battered thick ...
constexpr int kReinforced = 24;
constexpr int kMasterwork = 17;
constexpr int kShields = 7;  // 盾牌 in the type choice
}  // namespace demo

// The form on a fake view with the demo game loaded: every type, and
// modifier bits as a real module has them.
class DemoForm {
  public:
    explicit DemoForm(form::WindowLanguage language = form::WindowLanguage::Chinese)
        : game(testsupport::CopyDemoGame(dir)), form(view, game, formtest::kTitle, language) {
        form.FormCreate();
    }

    bool Load() {
        view.Answer(testsupport::DemoSave(game));
        form.Button1Click();
        return view.errors.empty() && form.State() == form::FormState::Loaded;
    }

    // The player highlights a row of the item or the modifier list.
    void Highlight(Control list, int row) {
        view.UserSelects(list, row);
        if (list == Control::ListBox1) {
            form.ListBox1Click();
        } else {
            form.ListBox3Click();
        }
    }
    void ChooseSlot(int slot) {
        view.UserSelects(Control::ListBox2, slot - 1);
        form.ListBox2Click();
    }
    int Highlighted(Control list) const { return form.PositionOfRow(list, view.ItemIndex(list)); }
    std::pair<int, int> Numbers(int slot) const {
        const session::SlotView s = form.Session()->Slot(slot);
        return {s.item, s.modifier};
    }
    // The positions that a list's rows show.
    std::vector<int> Shown(Control list) const {
        const int rows = static_cast<int>(view.Entries(list).size());
        std::vector<int> positions;
        positions.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            positions.push_back(form.PositionOfRow(list, row));
        }
        return positions;
    }

    testsupport::TempDir dir;
    std::string game;
    FakeView view;
    form::EditorForm form;
};

}  // namespace formtest
