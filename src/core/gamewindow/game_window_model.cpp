/*
 * Turns the game window's commands, input, tray events and page events into calls on the view, the
 * frame and the GS opener. It holds the state these share: the server number, the auto-start and
 * function-key switches, and whether the window has ended. Start must run first to hand over the
 * frame; until then every frame-dependent action is skipped. After End, commands, tray events and
 * page calls are ignored, but input, restore and activation still run. Every tray action goes
 * through CarryOut, which keeps the frame's kept-hidden flag in step with the tray state.
 */
#include "core/gamewindow/game_window_model.h"

#include "core/gamewindow/page_call_text.h"
#include "core/gamewindow/server_info.h"
#include "core/gamewindow/title_bar_buttons.h"
#include "core/gamewindow/title_bar_commands.h"
#include "core/packed/field_text.h"

GameWindowModel::GameWindowModel(GameWindowView& view, const LauncherSettings& settings,
                                 std::span<const MenuInfo> menus, GsWindowOpener& gs)
    : view_(view), settings_(settings), menus_(menus), gs_(gs) {}

void GameWindowModel::Start(GameFrame& frame) {
  // Stored as a pointer because the frame is made after the model; every later use checks it for
  // null.
  frame_ = &frame;
  autoStart_ = view_.ReadAutoStart();
}

void GameWindowModel::OnCommand(int commandId) {
  if (ended_) return;
  switch (GameCommandFor(commandId)) {
    case GameCommand::kConfirmClose: OnCloseRequest(); break;
    case GameCommand::kMaximize:
      if (frame_) frame_->MaximizeToWorkArea();
      break;
    case GameCommand::kMinimize: view_.MinimizeGameWindow(); break;
    case GameCommand::kHideToTray: CarryOut(tray_.HideToTray()); break;
    case GameCommand::kRestore:
      if (frame_) frame_->RestoreNormal();
      break;
    case GameCommand::kShowSettingsMenu:
      // The menu is rebuilt each time it opens, so it reflects the current auto-start switch and
      // version text.
      view_.ShowSettingsMenu(BuildSettingsMenu(menus_, FieldText(settings_.version), autoStart_));
      break;
    case GameCommand::kOpenGsWindow:
      // serverNumber_ stays 0 until ApplyServerInfo reads a server number; opening the window also
      // stops the GS button's blinking.
      gs_.OpenGsWindow(serverNumber_);
      view_.SetButtonBlink(kGameButtonGs, false);
      break;
    case GameCommand::kConfirmRestart:
      // A restart asks the same question as closing. Only on OK does it restart the program and
      // then End, which stops flashing and ends the window.
      if (!view_.Confirm(CloseQuestion())) break;
      view_.RestartProgram();
      End();
      break;
    case GameCommand::kConfirmClearCache:
      if (view_.Confirm({FieldText(settings_.clearFlashTitle), FieldText(settings_.clearFlashMsg)})) {
        view_.ClearCache();
      }
      break;
    case GameCommand::kToggleFullScreen:
      if (frame_) frame_->ToggleFullScreen();
      break;
    case GameCommand::kToggleAutoStart:
      autoStart_ = !autoStart_;
      // The switch flips in memory first, then the new value is written, so the next settings menu
      // shows it even if writing fails.
      view_.WriteAutoStart(autoStart_);
      break;
    case GameCommand::kNone: break;
  }
}

void GameWindowModel::OnCloseRequest() {
  if (!ended_ && view_.Confirm(CloseQuestion())) End();
}

Confirmation GameWindowModel::CloseQuestion() const {
  return CloseConfirmation(settings_, view_.ProgramPath());
}

InputOutcome GameWindowModel::OnInput(const InputEvent& event) {
  InputState state;
  // Without a frame, the state keeps its defaults, and only the function-key switch comes from the
  // model.
  state.forwardFunctionKeys = forwardFunctionKeys_;
  if (frame_) {
    state.fullScreen = frame_->FullScreen();
    state.maximized = frame_->Maximized();
    state.normalTop = frame_->WindowRect().top;
    state.bandHeight = frame_->Edges().band.height;
  }
  const InputDecision decision = filter_.Filter(event, state);
  const Point p = event.screenPoint;
  switch (decision.action) {
    // Only these two actions let the event go on to its window; every other action, including
    // kSwallow, reports the event as consumed.
    case InputAction::kDispatchOnly: return InputOutcome::kDispatchOnly;
    case InputAction::kDialogKeys: return InputOutcome::kDialogKeys;
    case InputAction::kToggleFullScreen:
      if (frame_) frame_->ToggleFullScreen();
      break;
    case InputAction::kSendFunctionKey:
      // The index counts from 0, so F1 is sent as "0".
      CallPage(kPageCallFunctionKey, std::to_string(decision.functionKeyIndex));
      break;
    case InputAction::kSendRightButtonDown: CallPage(kPageCallRightButtonDown, PointPayload(p.x, p.y)); break;
    case InputAction::kSendRightButtonUp: CallPage(kPageCallRightButtonUp, PointPayload(p.x, p.y)); break;
    case InputAction::kSwallow: break;
    case InputAction::kRestoreNormal:
      if (frame_) frame_->RestoreNormal();
      break;
    case InputAction::kMaximize:
      if (frame_) frame_->MaximizeToWorkArea();
      break;
  }
  return InputOutcome::kConsumed;
}

void GameWindowModel::OnBossKey() {
  if (!ended_) CarryOut(tray_.OnBossKey());
}

void GameWindowModel::OnTrayIcon(int iconId, TrayPointerEvent event) {
  if (!ended_) CarryOut(tray_.OnTrayIcon(iconId, event));
}

void GameWindowModel::CarryOut(TrayAction action) {
  switch (action) {
    case TrayAction::kAddIconAndHide:
      view_.AddTrayIcon();
      view_.HideGameWindow();
      break;
    case TrayAction::kShowWindow: view_.ShowGameWindow(); break;
    case TrayAction::kHideWindow: view_.HideGameWindow(); break;
    case TrayAction::kShowMenu: view_.ShowTrayMenu(); break;
    case TrayAction::kNone: break;
  }
  // Synced after every action, including kNone, so placement changes made while the window sits in
  // the tray move it without showing it.
  if (frame_) frame_->SetKeptHidden(tray_.HiddenToTray());
}

void GameWindowModel::OnRestored() {
  // Restoring stops the taskbar flashing only when the tray state says so, and it refreshes the
  // kept-hidden flag, since restoring can bring the window back from the tray.
  if (tray_.OnRestore()) view_.StopFlashing();
  if (frame_) frame_->SetKeptHidden(tray_.HiddenToTray());
}

void GameWindowModel::OnActivated() {
  if (tray_.OnActivated()) view_.StopFlashing();
}

void GameWindowModel::OnJsCallClient(ScriptArguments arguments) {
  // The model itself is the PageCommandActions target, so page commands land on the private
  // overrides below.
  if (!ended_) RunPageCommand(arguments, *this);
}

void GameWindowModel::OnClientIdentity(const std::optional<AdapterAddress>& adapter,
                                       const std::optional<std::string>& publicAddress) {
  if (!ended_) CallPage(kPageCallIdentity, ClientIdentityPayload(adapter, publicAddress, FieldText(settings_.from)));
}

void GameWindowModel::End() {
  // Repeated calls do nothing; the view's window is ended only once.
  if (ended_) return;
  ended_ = true;
  view_.StopFlashing();
  view_.EndGameWindow();
}

void GameWindowModel::CallPage(int code, std::optional<std::string_view> payload) {
  view_.CallPage(PageCallText(code, payload));
}

void GameWindowModel::RestartProgram() {
  view_.RestartProgram();
}

void GameWindowModel::SetButtonLink(int buttonType, std::string_view url) {
  view_.SetButtonLink(buttonType, url);
}

void GameWindowModel::ShowButton(int buttonType) {
  if (frame_) frame_->ShowButtonOfType(buttonType);
}

void GameWindowModel::ApplyServerInfo(std::string_view text) {
  const ServerInfo info = ReadServerInfo(FieldText(settings_.title), text);
  view_.SetTitleText(info.titleText);
  // Only a parsed server number replaces serverNumber_; otherwise the previous number stays for
  // the GS button.
  if (info.serverNumber) {
    serverNumber_ = *info.serverNumber;
    // The server's GS page loads in the background; its window stays hidden.
    gs_.OpenGsWindow(serverNumber_);
    gs_.HideGsWindow();
  }
  // The title text changed, and the view redraws the band only with the next layout, so a relayout
  // and a page redraw follow.
  if (frame_) {
    frame_->Relayout();
    frame_->RedrawPage();
  }
}

void GameWindowModel::SendClientIdentity() {
  view_.RequestClientIdentity();
}

void GameWindowModel::StartFlashing() {
  // Flashing starts only when the tray state approves, given whether the window is minimised and
  // whether it is in front.
  if (tray_.OnFlashRequest(view_.Minimized(), view_.InFront())) view_.StartFlashing();
}

void GameWindowModel::EnterFullScreen() {
  if (frame_) frame_->EnterFullScreen();
}

void GameWindowModel::LeaveFullScreen() {
  if (frame_) frame_->LeaveFullScreen();
}
