/*
 * Checks that GameCommandFor maps each command id to the game window command it triggers. Ids just
 * outside and between the used ranges, such as 181, 189, 194, 2034 and 2040, map to kNone.
 */
#include "core/gamewindow/title_bar_commands.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(TitleBarCommands, WhatEachCommandDoes) {
  // Pairs of command id and expected command. Ids 1, 2 and 185 all ask to confirm closing, and
  // gaps such as 192 and 2038 give kNone.
  const std::pair<int, GameCommand> cases[] = {
      {1, GameCommand::kConfirmClose},  // OK
      {2, GameCommand::kConfirmClose},  // cancel and the system close
      {181, GameCommand::kNone},        // link: pressing opens it
      {182, GameCommand::kNone},
      {183, GameCommand::kNone},
      {184, GameCommand::kNone},
      {185, GameCommand::kConfirmClose},
      {186, GameCommand::kMaximize},
      {187, GameCommand::kMinimize},
      {188, GameCommand::kHideToTray},
      {189, GameCommand::kNone},
      {190, GameCommand::kRestore},
      {191, GameCommand::kShowSettingsMenu},
      {192, GameCommand::kNone},
      {193, GameCommand::kOpenGsWindow},
      {194, GameCommand::kNone},
      {2034, GameCommand::kNone},
      {2035, GameCommand::kConfirmRestart},
      {2036, GameCommand::kConfirmClearCache},
      {2037, GameCommand::kToggleFullScreen},
      {2038, GameCommand::kNone},  // the version entry only shows
      {2039, GameCommand::kToggleAutoStart},
      {2040, GameCommand::kNone},
  };
  // Streaming the id names the failing case in the message.
  for (const auto& [id, command] : cases) EXPECT_EQ(GameCommandFor(id), command) << id;
}

}  // namespace
