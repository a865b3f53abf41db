#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "core/browser/gs_window_model.h"
#include "core/packed/launcher_config.h"
#include "win32/browser/game_dialog_callback.h"
#include "win32/browser/web_browser_ex.h"
#include "win32/framework/dialog.h"
#include "win32/gamewindow/edge_bitmaps.h"
#include "win32/launcher/skin_button.h"

class CGameDialog;

// The GS window: a small skinned popup over the game window showing the GS page, with a
// draggable top strip carrying the page's title and a close button that only hides it.
// Its rules are GsWindowModel's. It is made once, on its first opening, and afterwards
// only shown, hidden, moved and navigated.
class CGSSystem : public Dialog, private GsWindowView {
 public:
  // `gameWindow` gives the game window while there is one, through the application object.
  CGSSystem(const LauncherConfig& config, ScriptCallTargets& scriptTargets, Window* owner,
            std::function<CGameDialog*()> gameWindow);
  ~CGSSystem() override;

  // Its opening (GsOpener decides): moved to its place on screen, navigated (UTF-8).
  void MoveTo(const Rect& place);
  void Navigate(const std::string& url);
  // getGsName and getNewMsg of page script go here.
  GsWindowModel& Model() { return m_model; }
  const std::string& Title() const { return m_model.Title(); }
  // The page area; null before the window is made or when it could not be.
  CWebBrowserEx* Browser() const { return m_pWebBrowser.get(); }

 protected:
  bool OnInitDialog() override;

 private:
  bool CreatePageArea(HBITMAP style);
  bool CreateCloseButton(HBITMAP style);
  void OnPaint();

  // GsWindowView
  bool GsWindowVisible() const override;
  bool HasGameWindow() const override;
  void ShowGsButton() override;
  void SetGsButtonBlink(bool on) override;
  void RedrawGsWindow() override;

  const LauncherConfig& m_config;
  std::function<CGameDialog*()> m_gameWindow;
  GsWindowModel m_model{*this};
  EdgeBitmaps m_edges;
  EdgeSizes m_edgeSizes{};
  std::unique_ptr<CWebBrowserEx> m_pWebBrowser;
  // window.external of the GS page; goes after the browser.
  std::unique_ptr<GameDialogCallback> m_pCallback;
  std::unique_ptr<CxSkinButton> m_pCloseButton;
  HFONT m_titleFont = nullptr;
};
