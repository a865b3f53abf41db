#include "gtk/app/launcher_app.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <vector>

#include "core/app/startup_decision.h"
#include "core/packed/field_text.h"
#include "core/packed/startup_messages.h"
#include "gtk/app/desktop_shortcut.h"
#include "gtk/browser/gs_system.h"
#include "gtk/common/message_box.h"
#include "gtk/common/process.h"
#include "gtk/gamewindow/game_dialog.h"
#include "gtk/launcher/launcher_dialog.h"

LauncherApp::LauncherApp() = default;
LauncherApp::~LauncherApp() = default;

int LauncherApp::Run(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "%s: cannot open the display\n", argc > 0 ? argv[0] : "gameclient");
    return 1;
  }
  // Leftovers of a self-update lie in the current directory, not necessarily the program's.
  if (const auto directory = CurrentDirectory()) RemoveUpdateLeftovers(*directory);
  // The program swapped in place by an update leaves its backup beside itself.
  if (const auto program = OwnProgramPath()) RemoveUpdateBackup(*program);

  // Each failing step has shown its message already; start-up just ends.
  if (!LoadConfiguration()) return 1;
  MaintainDesktopLaunchers(m_config.GetSettings());

  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const StartupDecision decision = DecideStartup(m_config.GetSettings().firstUrl, arguments);
  m_bAutoRun = decision.autoRun;
  if (decision.window == StartupDecision::Window::kGameWindow) {
    m_strGameUrl = decision.gameUrl;
  } else {
    CLauncherTranslucentDlg launcher(*this, m_pMainImage.get());
    launcher.DoModal();
  }
  if (!m_strGameUrl.empty()) RunGameWindow();
  // The windows go while the toolkit still runs; page calls find neither from then on.
  m_router.SetGsWindow(nullptr);
  m_router.SetGameWindow(nullptr);
  m_pGSDlg.reset();
  m_pGameDlg.reset();
  return 0;
}

bool LauncherApp::LoadConfiguration() {
  m_config.SetFailureReporter(ShowStartupFailure);
  const std::optional<std::string> program = OwnProgramPath();
  if (!program) return false;
  switch (m_programFile.Map(*program)) {
    case MappedFile::Status::kMapped: break;
    case MappedFile::Status::kCannotMap: m_config.ReportFailure(kMsgCreateMapFile); return false;
    case MappedFile::Status::kCannotOpen: return false;
  }
  if (!LoadPackedConfiguration(m_config, m_programFile.bytes())) return false;
  m_pMainImage = LoadPackedImage(m_config, "config/main1.png");
  return m_pMainImage != nullptr;
}

void LauncherApp::RunGameWindow() {
  m_gsOpener.emplace(static_cast<GsWindowHost&>(*this), FieldText(m_config.GetSettings().gsurl));
  m_pGameDlg = std::make_unique<CGameDialog>(*this, m_strGameUrl);
  m_router.SetGameWindow(&m_pGameDlg->Model());
  m_pGameDlg->DoModal();
}

bool LauncherApp::HasGameWindow() const {
  return m_pGameDlg != nullptr;
}

Rect LauncherApp::GameWindowRect() const {
  return m_pGameDlg ? m_pGameDlg->ScreenRect() : Rect{};
}

bool LauncherApp::CreateGsWindow() {
  m_pGSDlg = std::make_unique<CGSSystem>(*this);
  // A window that could not be built completely keeps what it has, as it is.
  m_pGSDlg->Create(m_pGameDlg->window());
  m_router.SetGsWindow(&m_pGSDlg->Model());
  return true;
}

void LauncherApp::MoveGsWindow(const Rect& rect) {
  m_pGSDlg->MoveTo(rect);
}

void LauncherApp::NavigateGsPage(const std::string& url) {
  m_pGSDlg->Navigate(url);
}

void LauncherApp::ShowGsWindow() {
  m_pGSDlg->Show();
}

void LauncherApp::HideGsWindow() {
  m_pGSDlg->Hide();
}
