#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_view.h"
#include "form/editor_form.h"
#include "support/fixture_game.h"
#include "support/temp_dir.h"

namespace formtest {

inline constexpr char kTitle[] = "Inveditor";
inline constexpr char kSaved[] = "ok保存成功,请关闭修改器进行游戏";

// A fixture game and a form on a fake view, created as the window creates it.
class FormHarness {
  public:
    explicit FormHarness(const testsupport::FixtureContents& contents = {},
                         form::WindowLanguage language = form::WindowLanguage::Chinese)
        : game(testsupport::WriteFixtureGame(dir, contents)),
          form(view, game.gameFolder, kTitle, language) {
        form.FormCreate();
    }

    void PressLoad(std::optional<std::string> answer) {
        view.Answer(std::move(answer));
        form.Button1Click();
    }
    // Loads the fixture's save; true when it loaded without an error.
    bool Load() {
        PressLoad(game.savePath);
        return view.errors.empty() && form.State() == form::FormState::Loaded;
    }

    // The user chooses slot 1 to 96 in the slot list.
    void ChooseSlot(int slot) {
        view.UserSelects(form::Control::ListBox2, slot - 1);
        form.ListBox2Click();
    }

    // A slot's item and modifier numbers in the loaded save.
    std::pair<int, int> Numbers(int slot) const {
        const session::SlotView s = form.Session()->Slot(slot);
        return {s.item, s.modifier};
    }

    // Makes the save look written by the game after the load: other bytes,
    // and a modification time two seconds on.
    void GameWritesTheSave(const std::vector<std::uint8_t>& bytes) const;

    testsupport::TempDir dir;
    testsupport::FixturePaths game;
    FakeView view;
    form::EditorForm form;
};

// The fixture's default save with some records replaced, slots counting from 1.
std::vector<std::uint8_t> DefaultSaveWith(
    const std::vector<std::pair<int, savefile::SlotRecord>>& changes);

}  // namespace formtest
