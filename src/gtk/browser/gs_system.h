#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "core/browser/gs_window_model.h"
#include "gtk/browser/web_browser_ex.h"
#include "gtk/launcher/skin_button.h"
#include "gtk/packed/packed_image.h"

class LauncherApp;

// The GS window: a small skinned popup above the game window showing the GS page, with a
// draggable top strip carrying the title the page gives it, and a close button that only
// hides it. Made once, on first use; its rules are GsWindowModel's.
class CGSSystem : private GsWindowView {
 public:
  explicit CGSSystem(LauncherApp& app);
  ~CGSSystem() override;
  CGSSystem(const CGSSystem&) = delete;
  CGSSystem& operator=(const CGSSystem&) = delete;

  // Builds the window; false when the style picture or a control could not be made (the
  // window keeps what was made).
  bool Create(GtkWindow* gameWindow);
  // Its opening (GsOpener decides): moved, navigated, shown; and hidden.
  void MoveTo(const Rect& place);
  void Navigate(const std::string& url);
  void Show();
  void Hide();
  // getGsName and getNewMsg of the game page or the GS page go here.
  GsWindowModel& Model() { return model_; }

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, CGSSystem* self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, CGSSystem* self);

  // GsWindowView
  bool GsWindowVisible() const override;
  bool HasGameWindow() const override;
  void ShowGsButton() override;
  void SetGsButtonBlink(bool on) override;
  void RedrawGsWindow() override;

  LauncherApp& app_;
  GsWindowModel model_;
  GtkWidget* window_ = nullptr;
  GtkWidget* layout_ = nullptr;
  std::vector<Pixbuf> edges_;
  EdgeSizes edgeSizes_;
  std::unique_ptr<CWebBrowserEx> browser_;
  std::unique_ptr<CxSkinButton> closeButton_;
  // The window's place on screen, kept as it is moved.
  Point origin_;
};
