#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/browser/gs_opener.h"
#include "core/browser/page_call_router.h"
#include "core/packed/launcher_config.h"
#include "win32/browser/gs_system.h"
#include "win32/browser/gs_window_host.h"
#include "win32/framework/application.h"
#include "win32/gamewindow/game_dialog.h"
#include "win32/launcher/launcher_dialog.h"
#include "win32/packed/mapped_file.h"
#include "win32/packed/packed_image.h"

// The program's application object. Its start-up hook is the whole life of the program:
// it prepares the platform libraries, removes what a self-update left behind, loads the
// configuration packed into the program file, keeps the desktop shortcut and decides
// between the launcher and the game window. It owns what all windows share.
class LauncherApp : public Application {
 public:
  LauncherApp() = default;
  ~LauncherApp() override = default;

  const LauncherConfig& GetConfig() const { return m_config; }
  // The game address the launcher's page handed over; 8-bit text.
  void SetGameUrl(std::string_view text) { m_strGameUrl = text; }
  // Start hidden in the notification area: the "/autorun" switch.
  bool AutoRun() const { return m_bAutoRun; }
  // The game window, once start-up has made it; null before.
  CGameDialog* GetGameDialog() const { return m_pGameDlg.get(); }
  // The GS window, once first opened; null before.
  CGSSystem* GetGsDialog() const { return m_gsSlot.Get(); }

 protected:
  // Always false: the program's windows run modally inside it, and when they are done
  // the program ends without a message loop of its own.
  bool InitInstance() override;
  int ExitInstance() override;

 private:
  bool LoadConfiguration(const std::wstring& programPath);
  void RunLauncher();
  void RunGameWindow();

  Gdiplus::GdiplusStartupInput m_gdiplusInput;
  ULONG_PTR m_gdiplusToken = 0;
  // The configuration points into the mapped program file, so the mapping goes last.
  MappedFile m_programFile;
  LauncherConfig m_config;
  // "config/main1.png", the launcher's background; handed to the launcher.
  std::unique_ptr<Gdiplus::Bitmap> m_pMainImage;
  std::string m_strGameUrl;
  std::unique_ptr<CLauncherTranslucentDlg> m_pLauncherDlg;
  std::unique_ptr<CGameDialog> m_pGameDlg;
  // Page script's calls, from the game page or the GS page, go to whichever window exists.
  PageCallRouter m_router;
  // The GS window, owned by the game window's window: it goes with it.
  GsWindowSlot m_gsSlot{m_config, m_router,
                        [this] { return m_pGameDlg && m_pGameDlg->hwnd() != nullptr ? m_pGameDlg.get() : nullptr; }};
  std::optional<GsOpener> m_gsOpener;
  // Start hidden in the notification area: the "/autorun" switch.
  bool m_bAutoRun = false;
};
