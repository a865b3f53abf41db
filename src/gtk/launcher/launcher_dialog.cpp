#include "gtk/launcher/launcher_dialog.h"

#include <string>

#include "core/launcher/launcher_keys.h"
#include "core/launcher/mask_region.h"
#include "core/launcher/translucent_placement.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "gtk/app/launcher_app.h"
#include "gtk/common/key_map.h"
#include "gtk/common/message_box.h"
#include "gtk/common/process.h"
#include "gtk/gamewindow/screen_areas.h"
#include "gtk/update/linux_update.h"

namespace {

// Test drivers and window managers find the launcher by this role.
constexpr char kLauncherRole[] = "launcher";

GdkRGBA FromColorRef(unsigned color) {
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0, 1};
}

}  // namespace

CLauncherTranslucentDlg::CLauncherTranslucentDlg(LauncherApp& app, GdkPixbuf* background)
    : app_(app), config_(app.GetConfig()), background_(background) {}

CLauncherTranslucentDlg::~CLauncherTranslucentDlg() {
  if (model_) model_->OnDestroy();
  // The widgets go with the window; the objects behind them after it.
  if (window_ != nullptr) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
}

void CLauncherTranslucentDlg::DoModal() {
  const Size picture{gdk_pixbuf_get_width(background_), gdk_pixbuf_get_height(background_)};
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(window_), kLauncherRole);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  gtk_widget_set_app_paintable(window_, TRUE);
  // Per-pixel alpha needs a visual with an alpha channel; without a compositor the screen
  // blends it against black, and the shape still cuts away the fully transparent pixels.
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_))) {
    gtk_widget_set_visual(window_, rgba);
  }
  gtk_widget_set_size_request(window_, picture.width, picture.height);
  // The window has no frame around its picture here.
  const Rect place = CenteredTranslucentRect(picture, picture, PrimaryWorkArea());
  gtk_window_move(GTK_WINDOW(window_), place.left, place.top);

  fixed_ = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window_), fixed_);
  gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(window_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(window_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(window_, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(window_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect_swapped(window_, "map-event", G_CALLBACK(+[](CLauncherTranslucentDlg* self) {
                             self->ApplyShape();
                             return FALSE;
                           }),
                           this);

  model_.emplace(static_cast<LauncherView&>(*this), config_.GetSettings(), config_.GetGameHeader(), config_.GetLinks(),
                 OwnProgramPath().value_or(""), app_.AutoRun());
  // A control that cannot be made stops the building; the window shows what was made.
  model_->Build();
  gtk_widget_show(fixed_);
  if (!model_->OnControlWindowShowing()) gtk_widget_show(window_);
  gtk_main();
}

bool CLauncherTranslucentDlg::StartUpdateWorker() {
  // The launcher does nothing with the result, as on Windows; the update log domain shows it
  // (G_MESSAGES_DEBUG=gameclient-update). A newer program ends the process instead.
  return ::StartUpdateWorker(config_.GetSettings(), G_OBJECT(window_), [](GObject*, unsigned message) {
    g_log("gameclient-update", G_LOG_LEVEL_DEBUG, "update check result %u", message);
  });
}

void CLauncherTranslucentDlg::SetTitle(const std::string& title) {
  gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
}

bool CLauncherTranslucentDlg::CreateLinkButton(const LauncherControl& control) {
  Pixbuf normal = LoadPackedImage(config_, LinkNormalImageName(control.linkNumber).c_str());
  if (!normal) return false;
  const Size size{gdk_pixbuf_get_width(normal.get()), gdk_pixbuf_get_height(normal.get())};
  auto button = std::make_unique<CxSkinButton>();
  GtkWidget* widget = button->Create("", size, control.controlId);
  gtk_fixed_put(GTK_FIXED(fixed_), widget, control.origin.x, control.origin.y);
  controlRects_.push_back(RectAt(control.origin.x, control.origin.y, size));
  CxSkinButton& made = *button;
  linkButtons_.push_back(std::move(button));
  Pixbuf down = LoadPackedImage(config_, LinkDownImageName(control.linkNumber).c_str());
  if (!down) return false;
  made.SetImages(std::move(normal), std::move(down), nullptr);
  made.SetLinkUrl(control.url);
  made.SetButtonType(control.linkType);
  made.SetClickHandler([this](int id) { model_->OnCommand(id); });
  return true;
}

bool CLauncherTranslucentDlg::CreatePageControl(const LauncherControl& control) {
  const Rect& rect = control.pageRect;
  CWebBrowserEx::Options options;
  options.background = FromColorRef(kPagePlaceholderColor);
  // Links the engine refuses as addresses still hand over the game address when the player
  // clicks them in the page's own document.
  options.reportNavigations = true;
  auto page = std::make_unique<CWebBrowserEx>();
  GtkWidget* widget = page->Create(options);
  gtk_widget_set_size_request(widget, rect.Width(), rect.Height());
  gtk_fixed_put(GTK_FIXED(fixed_), widget, rect.left, rect.top);
  // Hidden until the first page has loaded; the placeholder shows meanwhile.
  gtk_widget_hide(widget);
  const int id = control.controlId;
  page->SetNavigationHandler([this, id](const std::string& url, bool topDocument) {
    model_->OnBeforeNavigate(id, url, topDocument ? PageNavigation::kTopDocument : PageNavigation::kOther);
    // Once the address is handed over, the page goes nowhere else.
    return closed_;
  });
  page->SetLoadFinishedHandler([this, id] { model_->OnDocumentComplete(id); });
  page->Navigate(control.url);
  controlRects_.push_back(rect);
  pageControls_.push_back(std::move(page));
  return true;
}

void CLauncherTranslucentDlg::ShowPageControls() {
  for (const auto& page : pageControls_) gtk_widget_show(page->widget());
  gtk_widget_queue_draw(window_);
}

void CLauncherTranslucentDlg::SetGameUrl(const std::string& url) {
  app_.SetGameUrl(url);
}

void CLauncherTranslucentDlg::Close() {
  if (closed_) return;
  closed_ = true;
  gtk_widget_hide(window_);
  gtk_main_quit();
}

void CLauncherTranslucentDlg::Minimize() {
  gtk_window_iconify(GTK_WINDOW(window_));
}

void CLauncherTranslucentDlg::Hide() {
  gtk_widget_hide(window_);
}

void CLauncherTranslucentDlg::Show() {
  app_.ClearAutoRun();
  gtk_widget_show(window_);
}

bool CLauncherTranslucentDlg::Confirm(const Confirmation& question) {
  return AskOkCancel(GTK_WINDOW(window_), question.text, question.caption);
}

void CLauncherTranslucentDlg::AddTrayIcon() {
  // The desktop shows the icon's menu on a click; its first entry stands for the click
  // that brings the launcher back, the second is the exit entry.
  const LauncherSettings& settings = config_.GetSettings();
  tray_.Show(
      FieldText(settings.notityTitle),
      {{FieldText(settings.notityTitle), [this] { model_->OnTrayNotify(kTrayIconId, TrayPointerEvent::kLeftUp); }},
       {FieldText(settings.notifyCloseTitle), [this] { model_->OnCommand(kTrayExitCommand); }}});
}

void CLauncherTranslucentDlg::RemoveTrayIcon() {
  tray_.Remove();
}

void CLauncherTranslucentDlg::ApplyShape() {
  // The window is where its picture is not fully transparent, and where its controls are.
  const int width = gdk_pixbuf_get_width(background_);
  const int height = gdk_pixbuf_get_height(background_);
  const int stride = gdk_pixbuf_get_rowstride(background_);
  const int channels = gdk_pixbuf_get_n_channels(background_);
  const guchar* pixels = gdk_pixbuf_read_pixels(background_);
  std::vector<std::uint32_t> mask(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool clear = channels == 4 && pixels[y * stride + x * channels + 3] == 0;
      mask[static_cast<std::size_t>(y) * width + x] = clear ? kMaskOutsideColour : 0;
    }
  }
  cairo_region_t* region = cairo_region_create();
  for (const Rect& run : MaskRegionRuns({width, height, mask})) {
    const cairo_rectangle_int_t r{run.left, run.top, run.Width(), run.Height()};
    cairo_region_union_rectangle(region, &r);
  }
  for (const Rect& control : controlRects_) {
    const cairo_rectangle_int_t r{control.left, control.top, control.Width(), control.Height()};
    cairo_region_union_rectangle(region, &r);
  }
  gtk_widget_shape_combine_region(window_, region);
  gtk_widget_input_shape_combine_region(window_, region);
  cairo_region_destroy(region);
}

gboolean CLauncherTranslucentDlg::OnDraw(GtkWidget*, cairo_t* cr, CLauncherTranslucentDlg* self) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  gdk_cairo_set_source_pixbuf(cr, self->background_, 0, 0);
  cairo_paint(cr);
  if (const std::optional<Rect> placeholder = self->model_ ? self->model_->PlaceholderRect() : std::nullopt) {
    const GdkRGBA colour = FromColorRef(kPagePlaceholderColor);
    gdk_cairo_set_source_rgba(cr, &colour);
    cairo_rectangle(cr, placeholder->left, placeholder->top, placeholder->Width(), placeholder->Height());
    cairo_fill(cr);
  }
  cairo_restore(cr);
  return FALSE;  // the controls draw over the picture
}

gboolean CLauncherTranslucentDlg::OnPress(GtkWidget* widget, GdkEventButton* event, CLauncherTranslucentDlg* self) {
  // Presses on the picture itself, not on a control, move the window: an undecorated window
  // has no move loop of the window system's without a window manager.
  if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS ||
      event->window != gtk_widget_get_window(widget)) {
    return FALSE;
  }
  int x = 0;
  int y = 0;
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  self->dragging_ = true;
  self->dragPointer_ = {static_cast<int>(event->x_root), static_cast<int>(event->y_root)};
  self->dragWindow_ = {x, y};
  return TRUE;
}

gboolean CLauncherTranslucentDlg::OnRelease(GtkWidget*, GdkEventButton* event, CLauncherTranslucentDlg* self) {
  if (event->button == GDK_BUTTON_PRIMARY) self->dragging_ = false;
  return FALSE;
}

gboolean CLauncherTranslucentDlg::OnMotion(GtkWidget* widget, GdkEventMotion* event, CLauncherTranslucentDlg* self) {
  if (!self->dragging_ || (event->state & GDK_BUTTON1_MASK) == 0) return FALSE;
  gtk_window_move(GTK_WINDOW(widget), self->dragWindow_.x + static_cast<int>(event->x_root) - self->dragPointer_.x,
                  self->dragWindow_.y + static_cast<int>(event->y_root) - self->dragPointer_.y);
  return TRUE;
}

gboolean CLauncherTranslucentDlg::OnKey(GtkWidget* widget, GdkEventKey* event, CLauncherTranslucentDlg*) {
  LauncherKey key;
  key.keyDown = true;
  key.key = VirtualKeyOf(event->keyval);
  key.ctrlHeld = (event->state & GDK_CONTROL_MASK) != 0;
  key.shiftHeld = (event->state & GDK_SHIFT_MASK) != 0;
  // Keys for a control (the page, a button) follow the control window's rule, keys for
  // the picture itself the picture window's.
  const bool forControl = gtk_window_get_focus(GTK_WINDOW(widget)) != nullptr;
  const LauncherKeyAction action = forControl ? ControlWindowKeyAction(key) : TranslucentWindowKeyAction(key);
  return action == LauncherKeyAction::kSwallow;
}

gboolean CLauncherTranslucentDlg::OnDelete(GtkWidget*, GdkEvent*, CLauncherTranslucentDlg* self) {
  // The system's close asks nothing.
  self->Close();
  return TRUE;
}
