/*
 * Builds the launcher window from the packed configuration and runs it until it closes. DoModal
 * makes an undecorated window the size of the background picture, centres it in the primary work
 * area, fills a GtkFixed with link buttons and web page areas through CreateControls, then blocks
 * in gtk_main. Each control's rectangle goes into controlRects_, which ApplyShape joins with the
 * picture's opaque pixels to cut the window's visible and input shape when it is mapped. Page
 * navigations, button clicks and the window manager's close all end in Close, which quits the main
 * loop once. Dragging on the picture moves the window.
 */
#include "launcher/launcher_window.h"

#include <string>

#include "app/launcher_app.h"
#include "app/message_box.h"
#include "app/process.h"
#include "gamewindow/confirmation.h"
#include "gamewindow/screen_areas.h"
#include "launcher/mask_region.h"
#include "packed/field_text.h"
#include "ui_ids.h"

namespace {

// Test drivers and window managers find the launcher by this role.
constexpr char kLauncherRole[] = "launcher";
// The page area's colour until its page has loaded.
constexpr GdkRGBA kPlaceholder{38 / 255.0, 31 / 255.0, 25 / 255.0, 1};

// Until the shared capture rule lands.
std::optional<std::string> CaptureGameUrl(std::string_view url, std::string_view marker) {
  const std::size_t at = url.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(at == 0 ? url.substr(marker.size()) : url);
}

std::string PackedName(const char* format, int number) {
  char name[64];
  // g_snprintf cuts the name at 63 characters and always ends it with a NUL. For example,
  // "config/%d_n.png" with 3 gives "config/3_n.png".
  g_snprintf(name, sizeof name, format, number);
  return name;
}

}  // namespace

CLauncherTranslucentDlg::CLauncherTranslucentDlg(LauncherApp& app, GdkPixbuf* background)
    : app_(app), config_(app.GetConfig()), background_(background) {}

CLauncherTranslucentDlg::~CLauncherTranslucentDlg() {
  // The widgets go with the window; the objects behind them after it.
  if (window_ != nullptr) {
    // Handlers are disconnected first so that destroying the window cannot call back into an
    // object that is being torn down. Destroying the window also destroys its child widgets; the
    // button and page objects in the member vectors are freed after this body.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
}

void CLauncherTranslucentDlg::DoModal() {
  const int width = gdk_pixbuf_get_width(background_);
  const int height = gdk_pixbuf_get_height(background_);
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(window_), kLauncherRole);
  gtk_window_set_title(GTK_WINDOW(window_), FieldText(config_.GetSettings().title).c_str());
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  gtk_widget_set_app_paintable(window_, TRUE);
  // Per-pixel alpha needs a visual with an alpha channel; without a compositor the screen
  // blends it against black, and the shape still cuts away the fully transparent pixels.
  GdkScreen* screen = gtk_widget_get_screen(window_);
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window_, rgba);
  gtk_widget_set_size_request(window_, width, height);
  gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
  // The picture is centred in the work area. A 1920x1040 area at 0,0 and an 800x600 picture give a
  // position of (560, 220).
  const Rect work = PrimaryWorkArea();
  gtk_window_move(GTK_WINDOW(window_), work.left + (work.Width() - width) / 2, work.top + (work.Height() - height) / 2);

  fixed_ = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window_), fixed_);
  gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(window_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(window_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(window_, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(window_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  // The shape is cut when the window is mapped, after CreateControls has filled controlRects_.
  g_signal_connect_swapped(window_, "map-event", G_CALLBACK(+[](CLauncherTranslucentDlg* self) {
                             self->ApplyShape();
                             return FALSE;
                           }),
                           this);

  // A picture or control that cannot be made stops the building; the window shows what
  // was made.
  CreateControls();
  gtk_widget_show(fixed_);
  if (app_.AutoRun()) {
    // When started hidden, the window is realized but not shown. The tray entry clears the
    // auto-run flag, removes the icon and shows the window; the second entry closes the launcher.
    gtk_widget_realize(window_);
    tray_.Show(FieldText(config_.GetSettings().notityTitle),
               {{FieldText(config_.GetSettings().notityTitle),
                 [this] {
                   app_.ClearAutoRun();
                   tray_.Remove();
                   gtk_widget_show(window_);
                 }},
                {FieldText(config_.GetSettings().notifyCloseTitle), [this] { Close(); }}});
  } else {
    gtk_widget_show(window_);
  }
  // Blocks until Close calls gtk_main_quit.
  gtk_main();
  tray_.Remove();
}

bool CLauncherTranslucentDlg::CreateControls() {
  // number counts every link, including pages and unknown types, so image names follow each link's
  // place in the list. Links [button, page, close] load 1_n/1_d and 3_n/3_d. pages counts page
  // links only.
  int number = 0;
  int pages = 0;
  for (const LinkInfo& link : config_.GetLinks()) {
    ++number;
    switch (link.type) {
      case kLinkTypeButton:
      case kLinkTypeMinimize:
      case kLinkTypeClose:
        // A missing image stops the loop, and no later link is built.
        if (!CreateLinkButton(link, number)) return false;
        break;
      case kLinkTypePage: CreatePage(link, pages++); break;
      default: break;
    }
  }
  return true;
}

bool CLauncherTranslucentDlg::CreateLinkButton(const LinkInfo& link, int number) {
  Pixbuf normal = LoadPackedImage(config_, PackedName("config/%d_n.png", number).c_str());
  if (!normal) return false;
  // The button takes the size of its normal picture.
  const Size size{gdk_pixbuf_get_width(normal.get()), gdk_pixbuf_get_height(normal.get())};
  auto button = std::make_unique<CxSkinButton>();
  GtkWidget* widget = button->Create("", size, LauncherButtonControlId(link.type));
  gtk_fixed_put(GTK_FIXED(fixed_), widget, link.x, link.y);
  // The rectangle is recorded before the down image is checked, so ApplyShape keeps the button's
  // area in the window shape.
  controlRects_.push_back(RectAt(link.x, link.y, size));
  Pixbuf down = LoadPackedImage(config_, PackedName("config/%d_d.png", number).c_str());
  if (!down) return false;
  button->SetImages(std::move(normal), std::move(down), nullptr);
  button->SetLinkUrl(FieldText(link.url));
  button->SetButtonType(link.type);
  // Only the minimize and close ids do anything in OnButtonClicked; other ids pass through it
  // unchanged.
  button->SetClickHandler([this](int id) { OnButtonClicked(id); });
  linkButtons_.push_back(std::move(button));
  return true;
}

void CLauncherTranslucentDlg::CreatePage(const LinkInfo& link, int pagesBefore) {
  const Rect rect{link.x, link.y, link.x + link.width, link.y + link.height};
  CWebBrowserEx::Options options;
  options.background = kPlaceholder;
  // Only the first page area's events count.
  const bool first = pagesBefore == 0;
  // Navigation reports and the load handler are wired only for the first page, so its first load
  // reveals every page area.
  options.reportNavigations = first;
  auto page = std::make_unique<CWebBrowserEx>();
  GtkWidget* widget = page->Create(options);
  gtk_widget_set_size_request(widget, rect.Width(), rect.Height());
  gtk_fixed_put(GTK_FIXED(fixed_), widget, rect.left, rect.top);
  // Hidden until the first page has loaded; the placeholder shows meanwhile.
  gtk_widget_hide(widget);
  if (first) {
    page->SetNavigationHandler([this](const std::string& url) { return OnPageNavigation(url); });
    page->SetLoadFinishedHandler([this] { OnPageLoaded(); });
  }
  page->Navigate(FieldText(link.url));
  controlRects_.push_back(rect);
  // Each page overwrites pageRect_, so OnDraw paints the placeholder over the last page's
  // rectangle.
  pageRect_ = rect;
  pageControls_.push_back(std::move(page));
}

void CLauncherTranslucentDlg::OnButtonClicked(int controlId) {
  if (controlId == kLauncherMinimizeCommand) {
    gtk_window_iconify(GTK_WINDOW(window_));
  } else if (controlId == kLauncherCloseCommand) {
    // Close needs an OK from the user; Cancel leaves the launcher open.
    const Confirmation question = CloseConfirmation(config_.GetSettings(), OwnProgramPath().value_or(""));
    if (AskOkCancel(GTK_WINDOW(window_), question.text, question.caption)) Close();
  }
}

bool CLauncherTranslucentDlg::OnPageNavigation(const std::string& url) {
  // Once closed, every navigation is reported as handled.
  if (closed_) return true;
  const std::optional<std::string> gameUrl = CaptureGameUrl(url, config_.GetGameHeader());
  // False lets the page go on navigating normally.
  if (!gameUrl) return false;
  // The game address goes to the app before Close ends the main loop.
  app_.SetGameUrl(*gameUrl);
  Close();
  return true;
}

void CLauncherTranslucentDlg::OnPageLoaded() {
  // Runs once: later loads of the first page do nothing here.
  if (pageShown_) return;
  pageShown_ = true;
  for (const auto& page : pageControls_) gtk_widget_show(page->widget());
  // The redraw drops the placeholder, because OnDraw now sees pageShown_ set.
  gtk_widget_queue_draw(window_);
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
      // Only a 4-channel picture can be clear. A picture without alpha leaves every pixel at 0, so
      // the whole rectangle is kept.
      const bool clear = channels == 4 && pixels[y * stride + x * channels + 3] == 0;
      mask[static_cast<std::size_t>(y) * width + x] = clear ? kMaskOutsideColour : 0;
    }
  }
  cairo_region_t* region = cairo_region_create();
  for (const Rect& run : MaskRegionRuns({width, height, mask})) {
    const cairo_rectangle_int_t r{run.left, run.top, run.Width(), run.Height()};
    cairo_region_union_rectangle(region, &r);
  }
  // Control rectangles are always added, so controls stay visible and clickable even over fully
  // transparent pixels.
  for (const Rect& control : controlRects_) {
    const cairo_rectangle_int_t r{control.left, control.top, control.Width(), control.Height()};
    cairo_region_union_rectangle(region, &r);
  }
  gtk_widget_shape_combine_region(window_, region);
  // The same region sets both what is drawn and what takes input; clicks outside it reach whatever
  // lies beneath.
  gtk_widget_input_shape_combine_region(window_, region);
  cairo_region_destroy(region);
}

void CLauncherTranslucentDlg::Close() {
  // Both the delete event and page navigation can call this. The guard makes sure gtk_main_quit
  // runs only once.
  if (closed_) return;
  closed_ = true;
  gtk_widget_hide(window_);
  gtk_main_quit();
}

gboolean CLauncherTranslucentDlg::OnDraw(GtkWidget*, cairo_t* cr, CLauncherTranslucentDlg* self) {
  cairo_save(cr);
  // With the SOURCE operator the clear replaces the pixels, leaving them fully transparent. The
  // picture painted next also replaces them, keeping its own alpha instead of blending with what
  // was there.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  gdk_cairo_set_source_pixbuf(cr, self->background_, 0, 0);
  cairo_paint(cr);
  if (!self->pageShown_ && self->pageRect_.Width() > 0) {
    gdk_cairo_set_source_rgba(cr, &kPlaceholder);
    cairo_rectangle(cr, self->pageRect_.left, self->pageRect_.top, self->pageRect_.Width(), self->pageRect_.Height());
    cairo_fill(cr);
  }
  cairo_restore(cr);
  return FALSE;  // the controls draw over the picture
}

gboolean CLauncherTranslucentDlg::OnPress(GtkWidget* widget, GdkEventButton* event, CLauncherTranslucentDlg* self) {
  // Presses on the picture itself, not on a control, move the window.
  if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS ||
      event->window != gtk_widget_get_window(widget)) {
    return FALSE;
  }
  int x = 0;
  int y = 0;
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  self->dragging_ = true;
  // Root coordinates are used so the offset stays valid while the window itself moves.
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
  // New position = window at press + pointer movement. A window at (100,50) pressed at (300,200),
  // with the pointer now at (320,190), moves to (120,40).
  gtk_window_move(GTK_WINDOW(widget), self->dragWindow_.x + static_cast<int>(event->x_root) - self->dragPointer_.x,
                  self->dragWindow_.y + static_cast<int>(event->y_root) - self->dragPointer_.y);
  return TRUE;
}

gboolean CLauncherTranslucentDlg::OnKey(GtkWidget*, GdkEventKey*, CLauncherTranslucentDlg*) {
  return FALSE;
}

gboolean CLauncherTranslucentDlg::OnDelete(GtkWidget*, GdkEvent*, CLauncherTranslucentDlg* self) {
  // The system's close asks nothing.
  self->Close();
  // TRUE stops GTK's default destroy: the window is only hidden here and is destroyed in the
  // destructor.
  return TRUE;
}
