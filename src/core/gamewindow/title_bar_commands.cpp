/*
 * Translates a command id from the dialog, the settings menu or a title-bar button into the
 * GameCommand it stands for. The case labels are computed with SettingsMenuCommandId and
 * GameButtonControlId. Both must therefore be constant expressions. Their results must differ from
 * each other and from 1 and 2, or the switch does not compile. Ids not listed, such as those of
 * the version entry or of link buttons, give kNone.
 */
#include "core/gamewindow/title_bar_commands.h"

#include "core/gamewindow/settings_menu.h"
#include "core/gamewindow/title_bar_buttons.h"
#include "core/ui_ids.h"

namespace {

// The dialog's OK and cancel commands (also the system close) both ask first.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

}  // namespace

GameCommand GameCommandFor(int commandId) {
  switch (commandId) {
    case kDialogOk:
    case kDialogCancel: return GameCommand::kConfirmClose;
    case SettingsMenuCommandId(kMenuRestart): return GameCommand::kConfirmRestart;
    case SettingsMenuCommandId(kMenuClearCache): return GameCommand::kConfirmClearCache;
    case SettingsMenuCommandId(kMenuToggleFullScreen): return GameCommand::kToggleFullScreen;
    case SettingsMenuCommandId(kMenuAutoStart): return GameCommand::kToggleAutoStart;
    case GameButtonControlId(kGameButtonClose): return GameCommand::kConfirmClose;
    case GameButtonControlId(kGameButtonMaximize): return GameCommand::kMaximize;
    case GameButtonControlId(kGameButtonMinimize): return GameCommand::kMinimize;
    case GameButtonControlId(kGameButtonBossKey): return GameCommand::kHideToTray;
    case GameButtonControlId(kGameButtonRestore): return GameCommand::kRestore;
    case GameButtonControlId(kGameButtonSettings): return GameCommand::kShowSettingsMenu;
    case GameButtonControlId(kGameButtonGs): return GameCommand::kOpenGsWindow;
    // kNone also covers link, page-link and version ids.
    default: return GameCommand::kNone;
  }
}
