#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/launcher/launcher_model.h"
#include "core/packed/launcher_config.h"
#include "gtk/browser/web_browser_ex.h"
#include "gtk/common/tray_icon.h"
#include "gtk/launcher/skin_button.h"
#include "gtk/packed/packed_image.h"

class LauncherApp;

// The launcher: one window whose look is the translucent picture, with its alpha, carrying
// the link buttons and the page area. What it does is LauncherModel's; this class turns GTK
// events into calls on the model and carries out its answers. The window ends its run of
// the main loop when it closes.
class CLauncherTranslucentDlg : private LauncherView {
 public:
  CLauncherTranslucentDlg(LauncherApp& app, GdkPixbuf* background);
  ~CLauncherTranslucentDlg() override;
  CLauncherTranslucentDlg(const CLauncherTranslucentDlg&) = delete;
  CLauncherTranslucentDlg& operator=(const CLauncherTranslucentDlg&) = delete;

  // Builds and shows the window (or only its tray icon when started hidden), then runs the
  // main loop until the launcher closes.
  void DoModal();

 private:
  void ApplyShape();

  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, CLauncherTranslucentDlg* self);
  static gboolean OnPress(GtkWidget* widget, GdkEventButton* event, CLauncherTranslucentDlg* self);
  static gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, CLauncherTranslucentDlg* self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, CLauncherTranslucentDlg* self);
  static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, CLauncherTranslucentDlg* self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, CLauncherTranslucentDlg* self);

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
  void ShowTrayMenu(const std::string&) override {}

  LauncherApp& app_;
  const LauncherConfig& config_;
  GdkPixbuf* background_;
  std::optional<LauncherModel> model_;
  GtkWidget* window_ = nullptr;
  GtkWidget* fixed_ = nullptr;
  std::vector<std::unique_ptr<CxSkinButton>> linkButtons_;
  std::vector<std::unique_ptr<CWebBrowserEx>> pageControls_;
  std::vector<Rect> controlRects_;
  bool closed_ = false;
  TrayIcon tray_;
  // Dragging the window by its picture: where the pointer and the window were at the press.
  bool dragging_ = false;
  Point dragPointer_;
  Point dragWindow_;
};
