#pragma once

#include "session/save_session.h"
#include "support/fixture_game.h"

namespace testsupport {

// Opens a fixture game's save as the command line does. Header-only: only
// tests that link the session include it.
inline session::SaveSession OpenFixture(const FixturePaths& paths) {
    return session::SaveSession::Open(paths.gameFolder, paths.savePath,
                                      session::MissingSave::NameTheReason);
}

}  // namespace testsupport
