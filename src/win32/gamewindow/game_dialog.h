#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/client_call.h"
#include "browser/web_browser_ex.h"
#include "browser/web_page.h"
#include "framework/dialog.h"
#include "gamewindow/edge_bitmaps.h"
#include "gamewindow/game_frame.h"
#include "gamewindow/title_bar_commands.h"
#include "launcher/skin_button.h"
#include "packed/launcher_config.h"

// The window the game is played in: a borderless popup that draws its own frame from the
// style picture's sprites, with a row of title-bar buttons and the game page below the
// band. Its frame behaviour is GameFrame's and its commands GameCommandFor's; this class
// turns window messages into calls on them and carries out what they answer.
class CGameDialog : public Dialog, private GameFrameView {
 public:
  explicit CGameDialog(const LauncherConfig& config);
  ~CGameDialog() override;

  // The game address, UTF-8; set before the window is created. Cut to the field's room.
  void SetGameUrl(std::string_view url);

  bool PreTranslateMessage(MSG& message) override;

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

  void RunCommand(GameCommand command);
  void ShowSettingsMenu();
  bool Confirm();
  void ConfirmRestart();
  void RestartProgram();
  CxSkinButton* FindButtonByType(int type) const;

  // Arrive with the tray, boss-key, auto-start and GS window code.
  void RegisterBossKey() {}
  void ReadAutoStart() {}
  void HideToTray() {}
  void ConfirmClearCache() {}
  void ToggleAutoStart() {}
  void OpenGsWindow() {}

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
  // window.external of the game page. The script bridge puts its GameDialogCallback here;
  // until then page script finds an object without methods.
  std::unique_ptr<ClientCall> m_pCallback;
  CWebPage m_webPage;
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
  bool m_bAutoStart = false;
  // Made once the pieces and buttons are known; the frame's state lives there.
  std::optional<GameFrame> m_frame;
};
