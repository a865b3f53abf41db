#include "app/launcher_app.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include "app/command_line.h"
#include "app/desktop_shortcut.h"
#include "app/startup.h"
#include "app/startup_decision.h"
#include "app/update_leftovers.h"

bool LauncherApp::InitInstance() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  Application::InitInstance();
  // The web browser control lives in our dialogs.
  EnableControlHosting();
  if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusInput, nullptr) != Gdiplus::Ok) m_gdiplusToken = 0;

  // Leftovers of a self-update lie in the current directory, not necessarily the program's.
  const std::wstring currentDirectory = CurrentDirectory().value_or(L"");
  if (!currentDirectory.empty()) RemoveUpdateLeftovers(currentDirectory);

  // Each failing step has shown its message already; start-up just ends.
  const std::optional<std::wstring> programPath = OwnProgramPath();
  if (!programPath || !LoadConfiguration(*programPath)) return false;

  if (const std::optional<std::wstring> desktop = DesktopFolder()) {
    MaintainDesktopShortcut(m_config.GetSettings(), *programPath, currentDirectory, *desktop);
  }

  const StartupDecision decision =
      DecideStartup(m_config.GetSettings().firstUrl, CommandLineArguments(GetCommandLineW()));
  m_bAutoRun = decision.autoRun;
  // The launcher and the game window are run from here once they exist; until then the
  // program ends after start-up.
  return false;
}

int LauncherApp::ExitInstance() {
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
