#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/browser/gs_opener.h"
#include "core/gamewindow/game_frame.h"
#include "core/gamewindow/game_window_model.h"
#include "core/packed/launcher_config.h"
#include "win32/browser/game_dialog_callback.h"
#include "win32/browser/web_browser_ex.h"
#include "win32/browser/web_page.h"
#include "win32/framework/dialog.h"
#include "win32/gamewindow/edge_bitmaps.h"
#include "win32/launcher/skin_button.h"

// The window the game is played in: a borderless popup that draws its own frame from the
// style picture's sprites, with a row of title-bar buttons and the game page below the
// band. Its frame behaviour is GameFrame's and everything else it does is
// GameWindowModel's; this class turns window messages into calls on them and carries out
// what they answer. Its page reaches it through `scriptTargets`, and it answers the page
// through the page's function ClientCallJs.
class CGameDialog : public Dialog, private GameFrameView, private GameWindowView {
 public:
  CGameDialog(const LauncherConfig& config, ScriptCallTargets& scriptTargets, GsWindowOpener& gsWindow);
  ~CGameDialog() override;

  // The game address, UTF-8; set before the window is created. Cut to the field's room.
  void SetGameUrl(std::string_view url);
  const std::string& GameUrl() const { return m_gameUrl; }

  bool PreTranslateMessage(MSG& message) override;

  GameWindowModel& Model() { return m_model; }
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
  bool CreateLogo();
  void SetHandlers();
  void SetTrayHandlers();
  void SetBridgeHandlers();
  void OnPaint();

  // GameFrameView
  Rect WindowRect() const override;
  Rect WorkArea() const override;
  Size ScreenSize() const override;
  void PlaceWindow(const Rect& rect, bool show) override;
  void MoveWindow(const Rect& rect) override;
  void HideWindow() override;
  void ShowButton(std::size_t button, bool shown) override;
  void MoveButton(std::size_t button, const Rect& rect) override;
  void ShowLogo(bool shown) override;
  void MovePageArea(const Rect& rect) override;
  void InvalidateWindow() override;
  void RedrawPageArea() override;

  // GameWindowView
  void ShowGameWindow() override;
  void HideGameWindow() override;
  void MinimizeGameWindow() override;
  bool Minimized() const override;
  bool InFront() const override;
  void EndGameWindow() override;
  void AddTrayIcon() override;
  void ShowTrayMenu() override;
  void ShowSettingsMenu(const std::vector<SettingsMenuEntry>& entries) override;
  bool Confirm(const Confirmation& question) override;
  void StartFlashing() override;
  void StopFlashing() override;
  void CallPage(const std::string& text) override;
  void SetTitleText(const std::string& text) override;
  void SetButtonLink(int buttonType, std::string_view url) override;
  void SetButtonBlink(int buttonType, bool on) override;
  void RestartProgram() override;
  void ClearCache() override;
  bool ReadAutoStart() override;
  void WriteAutoStart(bool on) override;
  std::string ProgramPath() const override;
  void RequestClientIdentity() override;

  const LauncherConfig& m_config;
  std::string m_gameUrl;
  GameWindowModel m_model;
  std::unique_ptr<CWebBrowserEx> m_pWebBrowser;
  // window.external of the game page; goes after the browser.
  std::unique_ptr<GameDialogCallback> m_pCallback;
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
  bool m_trayIconAdded = false;
  // Made once the pieces and buttons are known; the frame's state lives there.
  std::optional<GameFrame> m_frame;
};
