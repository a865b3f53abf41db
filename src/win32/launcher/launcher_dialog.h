#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/launcher/launcher_model.h"
#include "core/packed/launcher_config.h"
#include "win32/browser/web_browser_ex.h"
#include "win32/launcher/skin_button.h"
#include "win32/launcher/standard_dialog.h"
#include "win32/launcher/translucent_dialog.h"
#include "win32/update/update_task.h"

class LauncherApp;

// The launcher's control window: the link buttons and the page area over the picture.
// Its behaviour is LauncherModel's; this class turns messages and page events into calls
// on the model and carries out what it asks.
class CLauncherStandardDlg : public CStandardDialog, private LauncherView {
 public:
  CLauncherStandardDlg(LauncherApp& app, Window* owner);
  ~CLauncherStandardDlg() override;

  bool PreTranslateMessage(MSG& message) override;

  // Read by the picture window: whether a show must be refused (the tray start).
  bool RefusesShow() const { return m_model.OnTranslucentWindowShowing(); }

 protected:
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void SetHandlers();

  // LauncherView
  bool StartUpdateWorker() override;
  void SetTitle(const std::string& title) override;
  bool CreateLinkButton(const LauncherControl& control) override;
  bool CreatePageControl(const LauncherControl& control) override;
  void ShowPageControls() override;
  void SetGameUrl(const std::string& url) override;
  void Close() override;
  void Minimize() override;
  void Hide() override;
  void Show() override;
  bool Confirm(const Confirmation& question) override;
  void AddTrayIcon() override;
  void RemoveTrayIcon() override;
  void ShowTrayMenu(const std::string& exitTitle) override;

  HWND PartnerWindow() const;
  // The browser control of page control 150, whose navigations are the page's own; null
  // while there is none.
  IUnknown* FirstPageControl() const;

  LauncherApp& m_app;
  const LauncherConfig& m_config;
  LauncherModel m_model;
  std::vector<std::unique_ptr<CxSkinButton>> m_linkButtons;
  std::vector<std::unique_ptr<CWebBrowserEx>> m_pageControls;
  HBRUSH m_placeholderBrush = nullptr;
  // The running update check's own copy; it lives until the process ends.
  const UpdateTask* m_pUpdateTask = nullptr;
};

// The launcher: the translucent picture window, run modally at start while no game
// address is known. Its page hands the address to the application and closes it.
class CLauncherTranslucentDlg : public CTranslucentDialog {
 public:
  CLauncherTranslucentDlg(LauncherApp& app, std::unique_ptr<Gdiplus::Bitmap> picture);
  ~CLauncherTranslucentDlg() override;

  bool PreTranslateMessage(MSG& message) override;

 protected:
  bool OnInitDialog() override;
  CStandardDialog* CreateStandardDialog() override;
  void OnInitTranslucent() override {}

 private:
  LauncherApp& m_app;
  CLauncherStandardDlg* m_pLauncherStandardDlg = nullptr;
};
