#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/browser/gs_opener.h"
#include "core/gamewindow/client_identity.h"
#include "core/gamewindow/confirmation.h"
#include "core/gamewindow/game_frame.h"
#include "core/gamewindow/input_filter.h"
#include "core/gamewindow/page_commands.h"
#include "core/gamewindow/settings_menu.h"
#include "core/gamewindow/tray_state.h"
#include "core/packed/config_records.h"
#include "core/tray_pointer_event.h"

// What the game window's controller asks of its window. The view only carries things out;
// every decision is the model's.
class GameWindowView {
 public:
  virtual ~GameWindowView() = default;

  // Shows the window and brings it to the front.
  virtual void ShowGameWindow() = 0;
  virtual void HideGameWindow() = 0;
  virtual void MinimizeGameWindow() = 0;
  virtual bool Minimized() const = 0;
  // Whether the window is the one the player is looking at (the active window).
  virtual bool InFront() const = 0;
  // Ends the window; the program ends with it.
  virtual void EndGameWindow() = 0;

  // The notification-area icon: added (adding it again changes nothing) and its menu.
  virtual void AddTrayIcon() = 0;
  virtual void ShowTrayMenu() = 0;
  virtual void ShowSettingsMenu(const std::vector<SettingsMenuEntry>& entries) = 0;
  // Asks the player; true for OK.
  virtual bool Confirm(const Confirmation& question) = 0;

  // The taskbar button's flashing, started and stopped.
  virtual void StartFlashing() = 0;
  virtual void StopFlashing() = 0;

  // Calls the page's ClientCallJs with `text` (PageCallText's) split at every ":".
  virtual void CallPage(const std::string& text) = 0;
  // The title drawn in the band, UTF-8; the band is redrawn with the next layout.
  virtual void SetTitleText(const std::string& text) = 0;
  // The first title-bar button of the type; nothing when there is none.
  virtual void SetButtonLink(int buttonType, std::string_view url) = 0;
  virtual void SetButtonBlink(int buttonType, bool on) = 0;

  virtual void RestartProgram() = 0;
  virtual void ClearCache() = 0;
  virtual bool ReadAutoStart() = 0;
  virtual void WriteAutoStart(bool on) = 0;
  // The program's own file, UTF-8 (the confirmation's caption may be made from it).
  virtual std::string ProgramPath() const = 0;
  // Starts the client-identity request away from the window's thread; its answer arrives
  // through GameWindowModel::OnClientIdentity, on the window's thread.
  virtual void RequestClientIdentity() = 0;
};

// How an input event went.
enum class InputOutcome {
  kDispatchOnly,  // to its window as usual, past the dialog's own key handling
  kDialogKeys,    // the dialog's key handling, then to its window
  kConsumed,
};

// The game window's controller: the title-bar buttons' and menus' commands, the page's
// numbered commands and the calls it gets back, the input filter, the boss key and the
// tray icon, the taskbar flashing, the auto-start switch and the GS window's opening.
// Both clients turn their events into these calls and implement the view.
class GameWindowModel : private PageCommandActions {
 public:
  GameWindowModel(GameWindowView& view, const LauncherSettings& settings, std::span<const MenuInfo> menus,
                  GsWindowOpener& gs);

  // The frame, once the window's pieces are made; commands that need it do nothing
  // before. Also reads the auto-start switch.
  void Start(GameFrame& frame);

  // A command id: a title-bar button, a settings-menu entry.
  void OnCommand(int commandId);
  // Enter, Escape, the system close and the tray menu's exit entry: the close question.
  void OnCloseRequest();
  InputOutcome OnInput(const InputEvent& event);
  void OnBossKey();
  void OnTrayIcon(int iconId, TrayPointerEvent event);
  // The window came back from its minimised state.
  void OnRestored();
  // The window became the active window.
  void OnActivated();

  // JsCallClient of page script.
  void OnJsCallClient(ScriptArguments arguments);
  // The answer to RequestClientIdentity: page call 5.
  void OnClientIdentity(const std::optional<AdapterAddress>& adapter, const std::optional<std::string>& publicAddress);

  bool Ended() const { return ended_; }
  bool AutoStart() const { return autoStart_; }
  bool HiddenToTray() const { return tray_.HiddenToTray(); }
  bool Flashing() const { return tray_.Flashing(); }
  std::int32_t ServerNumber() const { return serverNumber_; }
  bool ForwardsFunctionKeys() const { return forwardFunctionKeys_; }

 private:
  void End();
  void CarryOut(TrayAction action);
  void CallPage(int code, std::optional<std::string_view> payload);
  Confirmation CloseQuestion() const;

  // PageCommandActions
  void EndGame() override { End(); }
  void RestartProgram() override;
  void ForwardFunctionKeys() override { forwardFunctionKeys_ = true; }
  void SetButtonLink(int buttonType, std::string_view url) override;
  void ShowButton(int buttonType) override;
  void ApplyServerInfo(std::string_view text) override;
  void SendClientIdentity() override;
  void StartFlashing() override;
  void EnterFullScreen() override;
  void LeaveFullScreen() override;

  GameWindowView& view_;
  const LauncherSettings& settings_;
  std::span<const MenuInfo> menus_;
  GsWindowOpener& gs_;
  GameFrame* frame_ = nullptr;
  TrayState tray_;
  GameInputFilter filter_;
  std::int32_t serverNumber_ = 0;
  bool forwardFunctionKeys_ = false;
  bool autoStart_ = false;
  bool ended_ = false;
};
