#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/web_view.h"
#include "gamewindow/tray_icon.h"
#include "launcher/geometry.h"
#include "launcher/skin_button.h"
#include "packed/launcher_config.h"
#include "packed/packed_image.h"

class LauncherApp;

// The launcher: one window whose look is the translucent picture, with its alpha, carrying
// the link buttons and the page area. Its page hands over the game address; closing it any
// other way leaves none. The window ends its run of the main loop when it closes.
class CLauncherTranslucentDlg {
 public:
  CLauncherTranslucentDlg(LauncherApp& app, GdkPixbuf* background);
  ~CLauncherTranslucentDlg();
  CLauncherTranslucentDlg(const CLauncherTranslucentDlg&) = delete;
  CLauncherTranslucentDlg& operator=(const CLauncherTranslucentDlg&) = delete;

  // Builds and shows the window (or only its tray icon when started hidden), then runs the
  // main loop until the launcher closes.
  void DoModal();

 private:
  // False when a picture or control could not be made; what was built stays.
  bool CreateControls();
  bool CreateLinkButton(const LinkInfo& link, int number);
  void CreatePage(const LinkInfo& link, int pagesBefore);
  void OnButtonClicked(int controlId);
  // True when the address carried the game address: the launcher then closes.
  bool OnPageNavigation(const std::string& url);
  void OnPageLoaded();
  void ApplyShape();
  void Close();

  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, CLauncherTranslucentDlg* self);
  static gboolean OnPress(GtkWidget* widget, GdkEventButton* event, CLauncherTranslucentDlg* self);
  static gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, CLauncherTranslucentDlg* self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, CLauncherTranslucentDlg* self);
  static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, CLauncherTranslucentDlg* self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, CLauncherTranslucentDlg* self);

  LauncherApp& app_;
  const LauncherConfig& config_;
  GdkPixbuf* background_;
  GtkWidget* window_ = nullptr;
  GtkWidget* fixed_ = nullptr;
  std::vector<std::unique_ptr<CxSkinButton>> linkButtons_;
  std::vector<std::unique_ptr<CWebBrowserEx>> pageControls_;
  std::vector<Rect> controlRects_;
  Rect pageRect_;
  bool pageShown_ = false;
  bool closed_ = false;
  TrayIcon tray_;
  // Dragging the window by its picture: where the pointer and the window were at the press.
  bool dragging_ = false;
  Point dragPointer_;
  Point dragWindow_;
};
