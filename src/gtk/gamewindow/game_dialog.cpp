#include "gamewindow/game_dialog.h"

#include <keybinder.h>

#include "app/launcher_app.h"
#include "app/message_box.h"
#include "app/process.h"
#include "browser/page_script_origins.h"
#include "gamewindow/confirmation.h"
#include "gamewindow/frame_hit_test.h"
#include "gamewindow/frame_sizing.h"
#include "gamewindow/screen_areas.h"
#include "gamewindow/settings_menu.h"
#include "packed/field_text.h"
#include "ui_ids.h"

namespace {

// Test drivers and window managers find the game window by this role.
constexpr char kGameRole[] = "game";
constexpr char kBossKey[] = "Home";

const char* CursorName(FrameCursor cursor) {
  switch (cursor) {
    case FrameCursor::kSizeWestEast: return "ew-resize";
    case FrameCursor::kSizeNorthSouth: return "ns-resize";
    case FrameCursor::kSizeNorthWestSouthEast: return "nwse-resize";
    case FrameCursor::kSizeNorthEastSouthWest: return "nesw-resize";
    case FrameCursor::kArrow: break;
  }
  return "default";
}

void SetRgb(double rgb[3], std::int32_t colorRef) {
  rgb[0] = (colorRef & 0xFF) / 255.0;
  rgb[1] = ((colorRef >> 8) & 0xFF) / 255.0;
  rgb[2] = ((colorRef >> 16) & 0xFF) / 255.0;
}

// Stretches the whole of `picture` onto `place`, pixel for pixel without smoothing.
void StretchPicture(cairo_t* cr, GdkPixbuf* picture, const Rect& place) {
  if (picture == nullptr || place.Width() <= 0 || place.Height() <= 0) return;
  const int width = gdk_pixbuf_get_width(picture);
  const int height = gdk_pixbuf_get_height(picture);
  cairo_save(cr);
  cairo_rectangle(cr, place.left, place.top, place.Width(), place.Height());
  cairo_clip(cr);
  cairo_translate(cr, place.left, place.top);
  cairo_scale(cr, static_cast<double>(place.Width()) / width, static_cast<double>(place.Height()) / height);
  gdk_cairo_set_source_pixbuf(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

CGameDialog::CGameDialog(LauncherApp& app, std::string_view gameUrl) : app_(app), config_(app.GetConfig()) {
  gameUrl_ = gameUrl;
}

CGameDialog::~CGameDialog() {
  // Children go before the window; the objects behind them after it.
  if (window_ != nullptr) {
    g_signal_handlers_disconnect_by_data(window_, this);
    if (layout_ != nullptr) g_signal_handlers_disconnect_by_data(layout_, this);
    gtk_widget_destroy(window_);
  }
}

void CGameDialog::DoModal() {
  const LauncherSettings& settings = config_.GetSettings();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(window_), kGameRole);
  gtk_window_set_title(GTK_WINDOW(window_), FieldText(settings.title).c_str());
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  // The layout's children never make the window larger than the frame places it.
  layout_ = gtk_layout_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(window_), layout_);
  gtk_widget_add_events(layout_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(layout_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(layout_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(layout_, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(layout_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);

  // Covers the work area from the start; the frame then opens maximised.
  rect_ = WorkArea();
  gtk_window_set_default_size(GTK_WINDOW(window_), rect_.Width(), rect_.Height());
  gtk_window_move(GTK_WINDOW(window_), rect_.left, rect_.top);
  gtk_widget_show(layout_);

  keybinder_init();
  keybinder_bind(kBossKey, OnBossKey, this);

  SetRgb(titleRgb_, settings.titleColor);
  titleText_ = FieldText(settings.title);
  // A window that cannot be built closes rather than stay open half made; whatever failed
  // has shown its message.
  if (!CreateContent()) {
    keybinder_unbind(kBossKey, OnBossKey);
    return;
  }
  frame_->FinishCreation();
  gtk_main();
  keybinder_unbind(kBossKey, OnBossKey);
  tray_.Remove();
}

bool CGameDialog::CreateContent() {
  Pixbuf style = LoadPackedImage(config_, "config/style.png");
  if (!style) return false;
  const EdgeCuts cuts = CutEdgeSprites(config_.GetEdgeImages(), config_.GetGamePics());
  for (const Rect& cut : cuts) edges_.push_back(CropPixbuf(style.get(), cut));
  edgeSizes_ = EdgeSizesOf(cuts);
  if (!CreateBrowser()) return false;
  if (!CreateTitleBarButtons(style.get())) return false;
  frame_.emplace(static_cast<GameFrameView&>(*this), edgeSizes_, buttonPlan_,
                 Size{config_.GetSettings().minGameWidth, config_.GetSettings().minGameHeight});
  return CreateLogo();
}

bool CGameDialog::CreateBrowser() {
  const Rect work = WorkArea();
  const Rect area = InitialPageArea({work.Width(), work.Height()}, edgeSizes_);
  CWebBrowserEx::Options options;
  // Page script reaches the client only from the game's own site, the GS page's and the
  // ones the distribution names.
  options.scriptOrigins = PageScriptOrigins(gameUrl_, config_.GetSettings());
  browser_ = std::make_unique<CWebBrowserEx>();
  GtkWidget* view = browser_->Create(options);
  gtk_widget_set_size_request(view, area.Width(), area.Height());
  gtk_layout_put(GTK_LAYOUT(layout_), view, area.left, area.top);
  browser_->SetLoadFinishedHandler([this] { browser_->ApplyDarkPageStyle(); });
  browser_->Navigate(gameUrl_);
  return true;
}

bool CGameDialog::CreateTitleBarButtons(GdkPixbuf* style) {
  buttonPlan_ = PlanTitleBarButtons(config_.GetGameButtons(), config_.GetGamePics());
  for (const TitleBarButton& plan : buttonPlan_) {
    auto button = std::make_unique<CxSkinButton>();
    GtkWidget* widget = button->Create(plan.caption, plan.size, plan.controlId);
    gtk_layout_put(GTK_LAYOUT(layout_), widget, 0, 0);
    button->SetImages(CropPixbuf(style, plan.faces[0]), CropPixbuf(style, plan.faces[1]),
                      CropPixbuf(style, plan.faces[2]));
    button->SetButtonType(plan.type);
    if (!plan.linkText.empty()) button->SetLinkUrl(plan.linkText);
    if (!plan.tips.empty()) button->SetTipText(plan.tips);
    button->SetCaptionColor(plan.captionColor);
    button->SetButtonIndex(static_cast<int>(plan.recordIndex));
    button->SetClickHandler([this](int id) { RunCommand(GameCommandFor(id)); });
    if (plan.startsHidden) gtk_widget_hide(widget);
    buttons_.push_back(std::move(button));
  }
  return true;
}

bool CGameDialog::CreateLogo() {
  Pixbuf logo = LoadPackedImage(config_, "config/logo.png");
  if (!logo) return false;
  logo_ = gtk_image_new_from_pixbuf(logo.get());
  gtk_layout_put(GTK_LAYOUT(layout_), logo_, config_.GetSettings().logx, config_.GetSettings().logy);
  gtk_widget_show(logo_);
  return true;
}

CxSkinButton* CGameDialog::FindButtonByType(int type) const {
  const auto found = ::FindButtonByType(buttonPlan_, type);
  return found ? buttons_[*found].get() : nullptr;
}

void CGameDialog::RunCommand(GameCommand command) {
  if (!frame_) return;
  switch (command) {
    case GameCommand::kConfirmClose:
      if (Confirm()) EndDialog();
      break;
    case GameCommand::kMaximize: frame_->MaximizeToWorkArea(); break;
    case GameCommand::kMinimize: gtk_window_iconify(GTK_WINDOW(window_)); break;
    case GameCommand::kHideToTray: HideToTray(); break;
    case GameCommand::kRestore: frame_->RestoreNormal(); break;
    case GameCommand::kShowSettingsMenu: ShowSettingsMenu(); break;
    case GameCommand::kOpenGsWindow:
      app_.OpenGsWindow(0);
      if (CxSkinButton* gs = FindButtonByType(kGameButtonGs)) gs->SetBlink(false);
      break;
    case GameCommand::kConfirmRestart:
      if (!Confirm()) break;
      RestartProgram();
      EndDialog();
      break;
    case GameCommand::kConfirmClearCache: ConfirmClearCache(); break;
    case GameCommand::kToggleFullScreen: frame_->ToggleFullScreen(); break;
    case GameCommand::kToggleAutoStart: break;
    case GameCommand::kNone: break;
  }
}

void CGameDialog::ShowSettingsMenu() {
  CxSkinButton* settingsButton = FindButtonByType(kGameButtonSettings);
  if (settingsButton == nullptr) return;
  GtkAllocation button{};
  gtk_widget_get_allocation(settingsButton->widget(), &button);
  const Rect screenRect = RectAt(rect_.left + button.x, rect_.top + button.y, {button.width, button.height});
  const Point origin = SettingsMenuOrigin(screenRect);

  GtkWidget* menu = gtk_menu_new();
  for (const SettingsMenuEntry& entry :
       BuildSettingsMenu(config_.GetMenus(), FieldText(config_.GetSettings().version), autoStart_)) {
    GtkWidget* item = entry.checked ? gtk_check_menu_item_new_with_label(entry.text.c_str())
                                    : gtk_menu_item_new_with_label(entry.text.c_str());
    if (entry.checked) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
    g_object_set_data(G_OBJECT(item), "command", GINT_TO_POINTER(entry.commandId));
    g_signal_connect(
        item, "activate", G_CALLBACK(+[](GtkMenuItem* chosen, CGameDialog* self) {
          self->RunCommand(GameCommandFor(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(chosen), "command"))));
        }),
        this);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(menu);
  // The menu goes once it has closed and its entry has acted.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkWidget* closed) {
                     g_idle_add(
                         [](gpointer data) {
                           gtk_widget_destroy(GTK_WIDGET(data));
                           return G_SOURCE_REMOVE;
                         },
                         closed);
                   }),
                   nullptr);
  gtk_menu_attach_to_widget(GTK_MENU(menu), window_, nullptr);
  const GdkRectangle anchor{origin.x - rect_.left, origin.y - rect_.top, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(window_), &anchor, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, nullptr);
}

bool CGameDialog::Confirm() {
  const Confirmation question = CloseConfirmation(config_.GetSettings(), OwnProgramPath().value_or(""));
  return AskOkCancel(GTK_WINDOW(window_), question.text, question.caption);
}

void CGameDialog::EndDialog() {
  if (ended_) return;
  ended_ = true;
  gtk_widget_hide(window_);
  gtk_main_quit();
}

void CGameDialog::HideToTray() {
  const LauncherSettings& settings = config_.GetSettings();
  tray_.Show(FieldText(settings.notityTitle), {{FieldText(settings.notityTitle), [this] { ToggleHiddenToTray(); }},
                                               {FieldText(settings.notifyCloseTitle), [this] {
                                                  if (Confirm()) EndDialog();
                                                }}});
  gtk_widget_hide(window_);
  hiddenToTray_ = true;
}

void CGameDialog::ToggleHiddenToTray() {
  if (!hiddenToTray_) {
    HideToTray();
    return;
  }
  hiddenToTray_ = false;
  gtk_widget_show(window_);
}

void CGameDialog::OnBossKey(const char*, void* self) {
  static_cast<CGameDialog*>(self)->ToggleHiddenToTray();
}

void CGameDialog::ConfirmClearCache() {
  const LauncherSettings& settings = config_.GetSettings();
  if (!AskOkCancel(GTK_WINDOW(window_), FieldText(settings.clearFlashMsg), FieldText(settings.clearFlashTitle))) {
    return;
  }
  WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(webkit_web_context_get_default());
  webkit_website_data_manager_clear(
      data, static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
      nullptr, nullptr, nullptr);
}

gboolean CGameDialog::OnDraw(GtkWidget* widget, cairo_t* cr, CGameDialog* self) {
  if (!self->frame_) return FALSE;
  const Size client{gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
  if (self->frame_->FullScreen()) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    return FALSE;
  }
  for (const PiecePlacement& piece : self->frame_->PaintPieces(client)) {
    StretchPicture(cr, self->edges_[static_cast<std::size_t>(piece.piece)].get(), piece.place);
  }
  PangoLayout* title = gtk_widget_create_pango_layout(widget, self->titleText_.c_str());
  PangoFontDescription* font =
      pango_font_description_copy(pango_context_get_font_description(pango_layout_get_context(title)));
  pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(title, font);
  pango_font_description_free(font);
  const LauncherSettings& settings = self->config_.GetSettings();
  cairo_set_source_rgb(cr, self->titleRgb_[0], self->titleRgb_[1], self->titleRgb_[2]);
  cairo_move_to(cr, settings.titlex, settings.titley);
  pango_cairo_show_layout(cr, title);
  g_object_unref(title);
  return FALSE;  // the children draw over the frame
}

Point CGameDialog::ClientPoint(double xRoot, double yRoot) const {
  return {static_cast<int>(xRoot) - rect_.left, static_cast<int>(yRoot) - rect_.top};
}

gboolean CGameDialog::OnPress(GtkWidget*, GdkEventButton* event, CGameDialog* self) {
  if (!self->frame_ || event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS) return FALSE;
  const int hit = self->frame_->HitTest({static_cast<int>(event->x_root), static_cast<int>(event->y_root)});
  // A press on a frame zone starts sizing; the window system has no sizing loop for an
  // undecorated window without a window manager.
  if (SizingCommandForHit(hit)) {
    self->sizingHit_ = hit;
    self->sizingStart_ = self->rect_;
    self->sizingPointer_ = {static_cast<int>(event->x_root), static_cast<int>(event->y_root)};
  }
  return TRUE;
}

gboolean CGameDialog::OnRelease(GtkWidget*, GdkEventButton* event, CGameDialog* self) {
  if (event->button == GDK_BUTTON_PRIMARY) self->sizingHit_ = 0;
  return FALSE;
}

gboolean CGameDialog::OnMotion(GtkWidget*, GdkEventMotion* event, CGameDialog* self) {
  if (!self->frame_) return FALSE;
  const Point root{static_cast<int>(event->x_root), static_cast<int>(event->y_root)};
  if (self->sizingHit_ != 0 && (event->state & GDK_BUTTON1_MASK) != 0) {
    const Point delta{root.x - self->sizingPointer_.x, root.y - self->sizingPointer_.y};
    self->SetWindowRect(self->frame_->OnSizing(DragFrameZone(self->sizingStart_, self->sizingHit_, delta)));
    return TRUE;
  }
  constexpr guint kButtonsAndModifiers =
      GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_SHIFT_MASK | GDK_CONTROL_MASK;
  const bool onlyLeftButton = (event->state & kButtonsAndModifiers) == GDK_BUTTON1_MASK;
  if (self->frame_->OnMouseMove(self->ClientPoint(event->x_root, event->y_root), onlyLeftButton)) return TRUE;
  self->SetCursorForHit(self->frame_->HitTest(root));
  return FALSE;
}

void CGameDialog::SetCursorForHit(int hit) {
  GdkWindow* window = gtk_layout_get_bin_window(GTK_LAYOUT(layout_));
  GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(window), CursorName(CursorForHit(hit)));
  gdk_window_set_cursor(window, cursor);
  if (cursor != nullptr) g_object_unref(cursor);
}

gboolean CGameDialog::OnKey(GtkWidget*, GdkEventKey* event, CGameDialog* self) {
  if (!self->frame_) return FALSE;
  if (event->keyval == GDK_KEY_F8) {
    self->frame_->ToggleFullScreen();
    return TRUE;
  }
  return FALSE;
}

gboolean CGameDialog::OnConfigure(GtkWidget*, GdkEventConfigure* event, CGameDialog* self) {
  // A window manager may give the window another size than asked; the frame follows.
  if (event->width != self->rect_.Width() || event->height != self->rect_.Height()) {
    self->rect_ = RectAt(event->x, event->y, {event->width, event->height});
    if (self->frame_) self->frame_->OnSize();
  }
  return FALSE;
}

gboolean CGameDialog::OnDelete(GtkWidget*, GdkEvent*, CGameDialog* self) {
  if (self->Confirm()) self->EndDialog();
  return TRUE;
}

void CGameDialog::SetWindowRect(const Rect& rect) {
  const bool resized = rect.Width() != rect_.Width() || rect.Height() != rect_.Height();
  rect_ = rect;
  gtk_window_move(GTK_WINDOW(window_), rect.left, rect.top);
  if (!resized) return;
  gtk_window_resize(GTK_WINDOW(window_), std::max(1, rect.Width()), std::max(1, rect.Height()));
  if (frame_) frame_->OnSize();
}

Rect CGameDialog::WorkArea() const {
  return PrimaryWorkArea();
}

Size CGameDialog::ScreenSize() const {
  return PrimaryScreenSize();
}

void CGameDialog::PlaceWindow(const Rect& rect) {
  SetWindowRect(rect);
  if (!hiddenToTray_) gtk_widget_show(window_);
  gtk_window_deiconify(GTK_WINDOW(window_));
}

void CGameDialog::MoveWindow(const Rect& rect) {
  SetWindowRect(rect);
}

void CGameDialog::HideWindow() {
  gtk_widget_hide(window_);
}

void CGameDialog::ShowButton(std::size_t button, bool shown) {
  if (button < buttons_.size()) gtk_widget_set_visible(buttons_[button]->widget(), shown);
}

void CGameDialog::MoveButton(std::size_t button, const Rect& rect) {
  if (button >= buttons_.size()) return;
  GtkWidget* widget = buttons_[button]->widget();
  gtk_layout_move(GTK_LAYOUT(layout_), widget, rect.left, rect.top);
  gtk_widget_set_size_request(widget, rect.Width(), rect.Height());
}

void CGameDialog::ShowLogo(bool shown) {
  if (logo_ != nullptr) gtk_widget_set_visible(logo_, shown);
}

void CGameDialog::MovePageArea(const Rect& rect) {
  if (!browser_) return;
  gtk_layout_move(GTK_LAYOUT(layout_), browser_->widget(), rect.left, rect.top);
  gtk_widget_set_size_request(browser_->widget(), rect.Width(), rect.Height());
}

void CGameDialog::InvalidateWindow() {
  gtk_widget_queue_draw(layout_);
}

void CGameDialog::RedrawPageArea() {
  if (browser_) gtk_widget_queue_draw(browser_->widget());
}
