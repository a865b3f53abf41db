#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/browser/gs_opener.h"
#include "core/browser/page_call_router.h"
#include "core/packed/launcher_config.h"
#include "gtk/browser/web_browser_ex.h"
#include "gtk/packed/mapped_file.h"
#include "gtk/packed/packed_image.h"

class CGameDialog;
class CGSSystem;

// The program's application object. Run is the whole life of the program: it removes what
// a self-update left behind, loads the configuration packed into the program file, decides
// between the launcher and the game window and runs them in turn. It owns what all windows
// share.
class LauncherApp : private GsWindowHost {
 public:
  LauncherApp();
  ~LauncherApp() override;
  LauncherApp(const LauncherApp&) = delete;
  LauncherApp& operator=(const LauncherApp&) = delete;

  // The exit status of the process.
  int Run(int argc, char** argv);

  const LauncherConfig& GetConfig() const { return m_config; }
  // The game address the launcher's page handed over.
  void SetGameUrl(std::string_view text) { m_strGameUrl = text; }
  const std::string& GetGameUrl() const { return m_strGameUrl; }
  // Start hidden in the notification area: the "/autorun" switch, until the player shows
  // the launcher.
  bool AutoRun() const { return m_bAutoRun; }
  void ClearAutoRun() { m_bAutoRun = false; }
  // The game window while it exists, and the GS window once opened; null otherwise.
  CGameDialog* GetGameDialog() const { return m_pGameDlg.get(); }
  CGSSystem* GetGsDialog() const { return m_pGSDlg.get(); }
  // Opens the GS window for the game window (made on first use).
  GsWindowOpener& GetGsOpener() { return *m_gsOpener; }
  // Where the calls of page script on window.external go, from the game page or the GS
  // page alike.
  ScriptCallTargets& GetPageCallRouter() { return m_router; }

 private:
  bool LoadConfiguration();
  void RunGameWindow();

  // GsWindowHost
  bool HasGameWindow() const override;
  Rect GameWindowRect() const override;
  bool CreateGsWindow() override;
  void MoveGsWindow(const Rect& rect) override;
  void NavigateGsPage(const std::string& url) override;
  void ShowGsWindow() override;
  void HideGsWindow() override;

  // The configuration points into the mapped program file, so the mapping goes last.
  MappedFile m_programFile;
  LauncherConfig m_config;
  // "config/main1.png", the launcher's picture.
  Pixbuf m_pMainImage;
  std::string m_strGameUrl;
  bool m_bAutoRun = false;
  PageCallRouter m_router;
  std::optional<GsOpener> m_gsOpener;
  std::unique_ptr<CGameDialog> m_pGameDlg;
  std::unique_ptr<CGSSystem> m_pGSDlg;
};
