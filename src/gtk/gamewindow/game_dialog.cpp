#include "gtk/gamewindow/game_dialog.h"

#include <keybinder.h>

#include "core/browser/script_arguments.h"
#include "core/gamewindow/frame_hit_test.h"
#include "core/gamewindow/frame_sizing.h"
#include "core/gamewindow/ip_echo_reply.h"
#include "core/gamewindow/page_call_text.h"
#include "core/gamewindow/settings_menu.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "gtk/app/launcher_app.h"
#include "gtk/browser/game_page_view.h"
#include "gtk/common/key_map.h"
#include "gtk/common/message_box.h"
#include "gtk/common/process.h"
#include "gtk/gamewindow/auto_start.h"
#include "gtk/gamewindow/client_identity_source.h"
#include "gtk/gamewindow/picture_painting.h"
#include "gtk/gamewindow/screen_areas.h"

namespace {

// Test drivers and window managers find the game window by this role.
constexpr char kGameRole[] = "game";

// The boss key's name for the key binder.
const char* BossKeyName() {
  static_assert(kBossKey == kKeyHome, "the boss key's name follows its code");
  return "Home";
}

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

}  // namespace

CGameDialog::CGameDialog(LauncherApp& app, std::string_view gameUrl)
    : app_(app),
      config_(app.GetConfig()),
      gameUrl_(gameUrl),
      model_(*this, config_.GetSettings(), config_.GetMenus(), app.GetGsOpener()),
      self_(std::make_shared<CGameDialog*>(this)) {}

CGameDialog::~CGameDialog() {
  *self_ = nullptr;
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
  g_signal_connect(window_, "key-release-event", G_CALLBACK(OnKeyRelease), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(OnWindowState), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(OnFocusIn), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);

  // Covers the work area from the start; the frame then opens maximised.
  rect_ = WorkArea();
  gtk_window_set_default_size(GTK_WINDOW(window_), rect_.Width(), rect_.Height());
  gtk_window_move(GTK_WINDOW(window_), rect_.left, rect_.top);
  gtk_widget_show(layout_);

  keybinder_init();
  keybinder_bind(BossKeyName(), OnBossKey, this);

  titleText_ = FieldText(settings.title);
  // A window that cannot be built closes rather than stay open half made; whatever failed
  // has shown its message.
  if (!CreateContent()) {
    keybinder_unbind(BossKeyName(), OnBossKey);
    return;
  }
  model_.Start(*frame_);
  frame_->FinishCreation();
  if (!model_.Ended()) {
    inMainLoop_ = true;
    gtk_main();
    inMainLoop_ = false;
  }
  keybinder_unbind(BossKeyName(), OnBossKey);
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
  browser_ = CreateGamePageView(layout_, area, gameUrl_, config_.GetSettings(), app_.GetPageCallRouter());
  GtkWidget* view = browser_->widget();
  gtk_widget_add_events(view, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g_signal_connect(view, "button-press-event", G_CALLBACK(OnPageButton), this);
  g_signal_connect(view, "button-release-event", G_CALLBACK(OnPageButton), this);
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
    button->SetClickHandler([this](int id) { model_.OnCommand(id); });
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

void CGameDialog::ShowButtonOfType(int type) {
  if (frame_) frame_->ShowButtonOfType(type);
}

CxSkinButton* CGameDialog::FindButtonByType(int type) const {
  const auto found = ::FindButtonByType(buttonPlan_, type);
  return found ? buttons_[*found].get() : nullptr;
}

void CGameDialog::ShowSettingsMenu(const std::vector<SettingsMenuEntry>& entries) {
  CxSkinButton* settingsButton = FindButtonByType(kGameButtonSettings);
  if (settingsButton == nullptr) return;
  GtkAllocation button{};
  gtk_widget_get_allocation(settingsButton->widget(), &button);
  const Rect screenRect = RectAt(rect_.left + button.x, rect_.top + button.y, {button.width, button.height});
  const Point origin = SettingsMenuOrigin(screenRect);

  GtkWidget* menu = gtk_menu_new();
  for (const SettingsMenuEntry& entry : entries) {
    GtkWidget* item = entry.checked ? gtk_check_menu_item_new_with_label(entry.text.c_str())
                                    : gtk_menu_item_new_with_label(entry.text.c_str());
    if (entry.checked) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), TRUE);
    g_object_set_data(G_OBJECT(item), "command", GINT_TO_POINTER(entry.commandId));
    g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* chosen, CGameDialog* self) {
                       self->model_.OnCommand(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(chosen), "command")));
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

bool CGameDialog::Confirm(const Confirmation& question) {
  return AskOkCancel(GTK_WINDOW(window_), question.text, question.caption);
}

void CGameDialog::EndGameWindow() {
  gtk_widget_hide(window_);
  if (inMainLoop_) gtk_main_quit();
}

void CGameDialog::AddTrayIcon() {
  const LauncherSettings& settings = config_.GetSettings();
  if (tray_.Shown()) return;
  // The desktop shows the icon's menu on a click: its first entry stands for the click
  // that toggles the window, the second is the exit entry.
  tray_.Show(FieldText(settings.notityTitle),
             {{FieldText(settings.notityTitle), [this] { model_.OnTrayIcon(kTrayIconId, TrayPointerEvent::kLeftUp); }},
              {FieldText(settings.notifyCloseTitle), [this] { model_.OnCloseRequest(); }}});
}

void CGameDialog::ShowGameWindow() {
  gtk_widget_show(window_);
  gtk_window_present(GTK_WINDOW(window_));
}

void CGameDialog::HideGameWindow() {
  gtk_widget_hide(window_);
}

void CGameDialog::MinimizeGameWindow() {
  gtk_window_iconify(GTK_WINDOW(window_));
}

bool CGameDialog::Minimized() const {
  GdkWindow* window = gtk_widget_get_window(window_);
  return window != nullptr && (gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

bool CGameDialog::InFront() const {
  return gtk_window_is_active(GTK_WINDOW(window_)) != FALSE;
}

// The window system's flashing: the urgency hint.
void CGameDialog::StartFlashing() {
  gtk_window_set_urgency_hint(GTK_WINDOW(window_), TRUE);
}

void CGameDialog::StopFlashing() {
  if (window_ != nullptr) gtk_window_set_urgency_hint(GTK_WINDOW(window_), FALSE);
}

void CGameDialog::CallPage(const std::string& text) {
  if (browser_) browser_->CallScriptFunction(kPageCallFunction, SplitScriptArguments(text));
}

void CGameDialog::SetButtonLink(int buttonType, std::string_view url) {
  if (CxSkinButton* button = FindButtonByType(buttonType)) button->SetLinkUrl(std::string(url));
}

void CGameDialog::SetButtonBlink(int buttonType, bool on) {
  if (CxSkinButton* button = FindButtonByType(buttonType)) button->SetBlink(on);
}

void CGameDialog::RestartProgram() {
  ::RestartProgram();
}

void CGameDialog::ClearCache() {
  WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(webkit_web_context_get_default());
  webkit_website_data_manager_clear(
      data, static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
      nullptr, nullptr, nullptr);
}

bool CGameDialog::ReadAutoStart() {
  return ::ReadAutoStart();
}

void CGameDialog::WriteAutoStart(bool on) {
  ::WriteAutoStart(on, FieldText(config_.GetSettings().title));
}

std::string CGameDialog::ProgramPath() const {
  return OwnProgramPath().value_or("");
}

namespace {

// One identity request: made on a worker thread, answered on the window's thread.
struct IdentityAnswer {
  std::shared_ptr<CGameDialog*> target;
  std::optional<AdapterAddress> adapter;
  std::optional<std::string> publicAddress;
};

}  // namespace

// The echo server may be slow: the request runs on a thread of its own, bounded by the
// IP-echo bounds, and its answer comes back to this thread as an idle call.
void CGameDialog::RequestClientIdentity() {
  auto* answer = new IdentityAnswer{self_, std::nullopt, std::nullopt};
  std::string url = FieldText(config_.GetSettings().ipEchoUrl);
  GThread* worker = g_thread_try_new(
      "ip-echo",
      [](gpointer data) -> gpointer {
        auto* job = static_cast<std::pair<IdentityAnswer*, std::string>*>(data);
        job->first->adapter = FirstAdapterAddress();
        job->first->publicAddress = FetchPublicAddress(job->second);
        g_idle_add(
            [](gpointer done) {
              auto* a = static_cast<IdentityAnswer*>(done);
              if (CGameDialog* dialog = *a->target) dialog->model_.OnClientIdentity(a->adapter, a->publicAddress);
              delete a;
              return G_SOURCE_REMOVE;
            },
            job->first);
        delete job;
        return nullptr;
      },
      new std::pair<IdentityAnswer*, std::string>(answer, std::move(url)), nullptr);
  if (worker != nullptr) {
    g_thread_unref(worker);
    return;
  }
  // No thread to be had: the answer without the public address, at once.
  model_.OnClientIdentity(FirstAdapterAddress(), std::nullopt);
  delete answer;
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
  const LauncherSettings& settings = self->config_.GetSettings();
  DrawBoldText(cr, widget, self->titleText_, {settings.titlex, settings.titley}, FromColorRef(settings.titleColor));
  return FALSE;  // the children draw over the frame
}

Point CGameDialog::ClientPoint(double xRoot, double yRoot) const {
  return {static_cast<int>(xRoot) - rect_.left, static_cast<int>(yRoot) - rect_.top};
}

gboolean CGameDialog::OnPress(GtkWidget* widget, GdkEventButton* event, CGameDialog* self) {
  if (!self->frame_) return FALSE;
  if (event->button != GDK_BUTTON_PRIMARY || event->type == GDK_2BUTTON_PRESS) {
    return OnPageButton(widget, event, self);
  }
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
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

gboolean CGameDialog::OnRelease(GtkWidget* widget, GdkEventButton* event, CGameDialog* self) {
  if (event->button != GDK_BUTTON_PRIMARY) return OnPageButton(widget, event, self);
  self->sizingHit_ = 0;
  return FALSE;
}

// Right clicks anywhere in the window, and double clicks, go through the input filter
// before the page or the frame sees them.
gboolean CGameDialog::OnPageButton(GtkWidget*, GdkEventButton* event, CGameDialog* self) {
  InputEvent input;
  input.screenPoint = {static_cast<int>(event->x_root), static_cast<int>(event->y_root)};
  input.tick = event->time;
  if (event->button == GDK_BUTTON_SECONDARY && event->type == GDK_BUTTON_PRESS) {
    input.kind = InputKind::kRightButtonDown;
  } else if (event->button == GDK_BUTTON_SECONDARY && event->type == GDK_BUTTON_RELEASE) {
    input.kind = InputKind::kRightButtonUp;
  } else if (event->button == GDK_BUTTON_PRIMARY && event->type == GDK_2BUTTON_PRESS) {
    input.kind = InputKind::kLeftDoubleClick;
  } else {
    return FALSE;
  }
  return self->model_.OnInput(input) == InputOutcome::kConsumed;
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

namespace {

InputEvent KeyInput(const GdkEventKey* event, bool down) {
  InputEvent input;
  // Alt held, or F10, makes a system key.
  const bool system = (event->state & GDK_MOD1_MASK) != 0 || event->keyval == GDK_KEY_F10;
  input.kind = down ? (system ? InputKind::kSystemKeyDown : InputKind::kKeyDown)
                    : (system ? InputKind::kSystemKeyUp : InputKind::kKeyUp);
  input.key = VirtualKeyOf(event->keyval);
  input.tick = event->time;
  return input;
}

}  // namespace

// Every key of the window and its children, the page included, passes the input filter
// once before it reaches them. The page hands keys it leaves alone back to the window, a
// while later: those copies have been filtered already.
gboolean CGameDialog::OnKey(GtkWidget*, GdkEventKey* event, CGameDialog* self) {
  if (!self->filteredKeys_.FirstTime(*event)) return FALSE;
  return self->model_.OnInput(KeyInput(event, true)) == InputOutcome::kConsumed;
}

gboolean CGameDialog::OnKeyRelease(GtkWidget*, GdkEventKey* event, CGameDialog* self) {
  if (!self->filteredKeys_.FirstTime(*event)) return FALSE;
  return self->model_.OnInput(KeyInput(event, false)) == InputOutcome::kConsumed;
}

gboolean CGameDialog::OnWindowState(GtkWidget*, GdkEventWindowState* event, CGameDialog* self) {
  // Back from the minimised state: in view again, and any flashing ends.
  if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 &&
      (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) == 0) {
    self->model_.OnRestored();
  }
  return FALSE;
}

gboolean CGameDialog::OnFocusIn(GtkWidget*, GdkEvent*, CGameDialog* self) {
  self->model_.OnActivated();
  return FALSE;
}

void CGameDialog::OnBossKey(const char*, void* self) {
  static_cast<CGameDialog*>(self)->model_.OnBossKey();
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
  self->model_.OnCloseRequest();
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

void CGameDialog::PlaceWindow(const Rect& rect, bool show) {
  // Shown first: a toplevel that is not mapped may take its old place when it is. Presented,
  // it comes on top and has the keyboard.
  if (show) {
    gtk_widget_show(window_);
    gtk_window_present(GTK_WINDOW(window_));
    gtk_window_deiconify(GTK_WINDOW(window_));
  }
  SetWindowRect(rect);
}

void CGameDialog::MoveWindow(const Rect& rect) {
  SetWindowRect(rect);
}

// The frame hides the window only to place and show it again at once (full screen on and
// off). A GTK toplevel unmapped and mapped again within one event can miss the configure
// notification of a move made just before, and the page then keeps its old size; so the
// window stays mapped and PlaceWindow brings it to the top instead.
void CGameDialog::HideWindow() {}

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
