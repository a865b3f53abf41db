#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/game_dialog_callback.h"
#include "browser/gs_window_opener.h"
#include "browser/web_browser_ex.h"
#include "browser/web_page.h"
#include "framework/dialog.h"
#include "gamewindow/edge_bitmaps.h"
#include "gamewindow/game_frame.h"
#include "gamewindow/input_filter.h"
#include "gamewindow/page_commands.h"
#include "gamewindow/script_call.h"
#include "gamewindow/title_bar_commands.h"
#include "gamewindow/tray_state.h"
#include "launcher/skin_button.h"
#include "packed/launcher_config.h"

// The window the game is played in: a borderless popup that draws its own frame from the
// style picture's sprites, with a row of title-bar buttons and the game page below the
// band. Its frame behaviour is GameFrame's and its commands GameCommandFor's; this class
// turns window messages into calls on them and carries out what they answer. Its page
// reaches it through `scriptTargets` (the application object), and it answers the page
// through the page's function ClientCallJs.
class CGameDialog : public Dialog, private GameFrameView, private PageCommandActions {
 public:
  CGameDialog(const LauncherConfig& config, ScriptCallTargets& scriptTargets, GsWindowOpener& gsWindow);
  ~CGameDialog() override;

  // The game address, UTF-8; set before the window is created. Cut to the field's room.
  void SetGameUrl(std::string_view url);

  bool PreTranslateMessage(MSG& message) override;

  // JsCallClient of page script: a numbered command.
  void OnJsCallClient(ScriptArguments arguments);
  CxSkinButton* FindButtonByType(int type) const;
  // Shows the GS button (the page has named its server).
  void ShowGsButton();

 protected:
  bool OnInitDialog() override;
  // Enter and the system close both end up asking the player.
  void OnOK() override;
  void OnCancel() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The creation steps after the frame pieces; false when one cannot be done (a loader
  // has shown its message then).
  bool CreateContent();
  bool CreateBrowser();
  bool CreateTitleBarButtons();
  bool CreateLogo();
  void SetHandlers();

  void SetTrayHandlers();
  void SetBridgeHandlers();

  void RunCommand(GameCommand command);
  void ShowSettingsMenu();
  bool Confirm();
  void ConfirmRestart();
  void OpenGsWindow(int serverNumber);

  // Boss key, notification-area icon, auto-start and cache clearing.
  void RegisterBossKey();
  void HideToTray();
  void CarryOut(TrayAction action);
  void ShowTrayMenu();
  void ReadAutoStart();
  void ToggleAutoStart();
  void ConfirmClearCache();

  // Calls the page's ClientCallJs with `code` and, if given, the payload.
  void CallPage(int code, std::optional<std::string_view> payload);

  // PageCommandActions
  void EndGame() override;
  void RestartProgram() override;
  void ForwardFunctionKeys() override;
  void SetButtonLink(int buttonType, std::string_view url) override;
  void ShowButton(int buttonType) override;
  void ApplyServerInfo(std::string_view text) override;
  void SendClientIdentity() override;
  void StartFlashing() override;
  void EnterFullScreen() override;
  void LeaveFullScreen() override;

  void OnPaint();

  // GameFrameView
  Rect WindowRect() const override;
  Rect WorkArea() const override;
  Size ScreenSize() const override;
  void PlaceWindow(const Rect& rect) override;
  void MoveWindow(const Rect& rect) override;
  void HideWindow() override;
  void ShowButton(std::size_t button, bool shown) override;
  void MoveButton(std::size_t button, const Rect& rect) override;
  void ShowLogo(bool shown) override;
  void MovePageArea(const Rect& rect) override;
  void InvalidateWindow() override;
  void RedrawPageArea() override;

  const LauncherConfig& m_config;
  std::string m_gameUrl;
  std::unique_ptr<CWebBrowserEx> m_pWebBrowser;
  // window.external of the game page; goes after the browser.
  std::unique_ptr<GameDialogCallback> m_pCallback;
  GsWindowOpener& m_gsWindow;
  CWebPage m_page;
  EdgeBitmaps m_edges;
  EdgeSizes m_edgeSizes;
  std::vector<TitleBarButton> m_buttonPlan;
  std::vector<std::unique_ptr<CxSkinButton>> m_buttons;
  HWND m_logo = nullptr;
  HBITMAP m_logoBitmap = nullptr;
  std::wstring m_titleText;
  POINT m_titleOrigin{};
  COLORREF m_titleColor = RGB(255, 255, 255);
  HFONT m_titleFont = nullptr;
  HICON m_icon = nullptr;
  bool m_autoStart = false;
  TrayState m_tray;
  bool m_trayIconAdded = false;
  int m_serverNumber = 0;
  bool m_forwardFunctionKeys = false;
  GameInputFilter m_inputFilter;
  // Made once the pieces and buttons are known; the frame's state lives there.
  std::optional<GameFrame> m_frame;
};
