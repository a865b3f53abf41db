#include "win32/app/launcher_app.h"

#include <windows.h>

#include "core/app/startup_decision.h"
#include "core/packed/field_text.h"
#include "win32/app/command_line.h"
#include "win32/app/desktop_shortcut.h"
#include "win32/app/start_trace.h"
#include "win32/app/update_leftovers.h"
#include "win32/browser/browser_emulation.h"
#include "win32/common/process.h"

namespace {

// The file's name without its folder.
std::wstring FileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool LauncherApp::InitInstance() {
  // The common controls (the buttons' tips) are registered when the first tip is made.
  Application::InitInstance();
  // The web browser control lives in our dialogs.
  EnableControlHosting();
  if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusInput, nullptr) != Gdiplus::Ok) m_gdiplusToken = 0;
  TraceStartStep("controls, COM and GDI+ ready");

  // Leftovers of a self-update: the script in the current directory, the replaced program
  // beside the program file (also in the current directory when it was started from there).
  const std::wstring currentDirectory = CurrentDirectory().value_or(L"");
  if (!currentDirectory.empty()) RemoveUpdateLeftovers(currentDirectory);
  const std::optional<std::wstring> programPath = OwnProgramPath();
  if (programPath) RemoveUpdateBackup(programPath->substr(0, programPath->find_last_of(L'\\') + 1));

  // Each failing step has shown its message already; start-up just ends.
  if (!programPath || !LoadConfiguration(*programPath)) return false;
  TraceStartStep("configuration and picture read");

  if (const std::optional<std::wstring> desktop = DesktopFolder()) {
    MaintainDesktopShortcut(m_config.GetSettings(), *programPath, currentDirectory, *desktop);
  }

  // Before any browser control exists: the engine version the distribution asks for.
  ApplyBrowserEmulation(FileNameOf(*programPath), m_config.GetSettings().browserMode);

  const StartupDecision decision =
      DecideStartup(m_config.GetSettings().firstUrl, CommandLineArguments(GetCommandLineW()));
  m_bAutoRun = decision.autoRun;
  if (decision.window == StartupDecision::Window::kGameWindow) {
    m_strGameUrl = decision.gameUrl;
  } else {
    // Its page hands over the game address; closed any other way, the program ends.
    TraceStartStep("launcher starting");
    RunLauncher();
  }
  if (!m_strGameUrl.empty()) RunGameWindow();
  return false;
}

void LauncherApp::RunLauncher() {
  m_pLauncherDlg = std::make_unique<CLauncherTranslucentDlg>(*this, std::move(m_pMainImage));
  m_pLauncherDlg->DoModal();
}

void LauncherApp::RunGameWindow() {
  m_gsOpener.emplace(m_gsSlot, FieldText(m_config.GetSettings().gsurl));
  m_pGameDlg = std::make_unique<CGameDialog>(m_config, m_router, *m_gsOpener);
  m_pGameDlg->SetGameUrl(m_strGameUrl);
  m_router.SetGameWindow(&m_pGameDlg->Model());
  SetMainWindow(m_pGameDlg.get());
  m_pGameDlg->DoModal();
  SetMainWindow(nullptr);
  m_router.SetGameWindow(nullptr);
}

int LauncherApp::ExitInstance() {
  // Their page controls go while OLE still runs, their pictures before GDI+ goes.
  m_pLauncherDlg.reset();
  m_gsSlot.Reset();
  m_pGameDlg.reset();
  // The picture is a GDI+ object: it goes before GDI+ does.
  m_pMainImage.reset();
  if (m_gdiplusToken == 0) return 0;
  Gdiplus::GdiplusShutdown(m_gdiplusToken);
  m_gdiplusToken = 0;
  return Application::ExitInstance();
}

bool LauncherApp::LoadConfiguration(const std::wstring& programPath) {
  m_config.SetFailureReporter(ShowStartupFailure);
  return LoadConfigurationFromProgramFile(programPath.c_str(), m_programFile, m_config) &&
         LoadPackedBitmap(m_config, "config/main1.png", m_pMainImage);
}
