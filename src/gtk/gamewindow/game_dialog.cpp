#include "gamewindow/game_dialog.h"

#include <keybinder.h>

#include "app/key_map.h"
#include "app/launcher_app.h"
#include "app/message_box.h"
#include "app/process.h"
#include "browser/page_script_origins.h"
#include "browser/script_arguments.h"
#include "gamewindow/auto_start.h"
#include "gamewindow/client_identity_source.h"
#include "gamewindow/confirmation.h"
#include "gamewindow/frame_hit_test.h"
#include "gamewindow/frame_sizing.h"
#include "gamewindow/page_call_text.h"
#include "gamewindow/picture_painting.h"
#include "gamewindow/screen_areas.h"
#include "gamewindow/server_info.h"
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
  g_signal_connect(window_, "key-release-event", G_CALLBACK(OnKeyRelease), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(OnWindowState), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer) {
                     gtk_window_set_urgency_hint(GTK_WINDOW(widget), FALSE);
                     return FALSE;
                   }),
                   nullptr);
  g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);

  // Covers the work area from the start; the frame then opens maximised.
  rect_ = WorkArea();
  gtk_window_set_default_size(GTK_WINDOW(window_), rect_.Width(), rect_.Height());
  gtk_window_move(GTK_WINDOW(window_), rect_.left, rect_.top);
  gtk_widget_show(layout_);

  keybinder_init();
  keybinder_bind(kBossKey, OnBossKey, this);

  titleText_ = FieldText(settings.title);
  autoStart_ = ReadAutoStart();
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
  browser_->SetPageCallHandler([this](const PageCall& call) { app_.OnPageCall(call); });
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

void CGameDialog::ShowButtonOfType(int type) {
  if (frame_) frame_->ShowButtonOfType(type);
}

void CGameDialog::OnJsCallClient(ScriptArguments arguments) {
  if (!ended_) RunPageCommand(arguments, *this);
}

void CGameDialog::CallPage(int code, std::optional<std::string_view> payload) {
  if (browser_) browser_->CallScriptFunction(kPageCallFunction, SplitScriptArguments(PageCallText(code, payload)));
}

void CGameDialog::RestartProgram() {
  ::RestartProgram();
}

void CGameDialog::SetButtonLink(int buttonType, std::string_view url) {
  if (CxSkinButton* button = FindButtonByType(buttonType)) button->SetLinkUrl(std::string(url));
}

void CGameDialog::ApplyServerInfo(std::string_view text) {
  const ServerInfo info = ReadServerInfo(FieldText(config_.GetSettings().title), text);
  titleText_ = info.titleText;
  if (info.serverNumber) {
    serverNumber_ = *info.serverNumber;
    // The GS page of that server loads in the background; the window stays hidden.
    app_.OpenGsWindow(serverNumber_);
    app_.HideGsWindow();
  }
  if (frame_) frame_->Relayout();
  RedrawPageArea();
}

void CGameDialog::SendClientIdentity() {
  const LauncherSettings& settings = config_.GetSettings();
  const std::optional<std::string> publicAddress = FetchPublicAddress(FieldText(settings.ipEchoUrl));
  CallPage(kPageCallIdentity, ClientIdentityPayload(FirstAdapterAddress(), publicAddress, FieldText(settings.from)));
}

void CGameDialog::StartFlashing() {
  const GdkWindowState state = gdk_window_get_state(gtk_widget_get_window(window_));
  const bool minimized = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  // The window system's flashing: the urgency hint, which ends when the player returns.
  if (trayState_.OnFlashRequest(minimized, gtk_window_is_active(GTK_WINDOW(window_)))) {
    gtk_window_set_urgency_hint(GTK_WINDOW(window_), TRUE);
  }
}

void CGameDialog::EnterFullScreen() {
  if (frame_) frame_->EnterFullScreen();
}

void CGameDialog::LeaveFullScreen() {
  if (frame_) frame_->LeaveFullScreen();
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
    case GameCommand::kHideToTray: CarryOut(trayState_.HideToTray()); break;
    case GameCommand::kRestore: frame_->RestoreNormal(); break;
    case GameCommand::kShowSettingsMenu: ShowSettingsMenu(); break;
    case GameCommand::kOpenGsWindow:
      app_.OpenGsWindow(serverNumber_);
      if (CxSkinButton* gs = FindButtonByType(kGameButtonGs)) gs->SetBlink(false);
      break;
    case GameCommand::kConfirmRestart:
      if (!Confirm()) break;
      ::RestartProgram();
      EndDialog();
      break;
    case GameCommand::kConfirmClearCache: ConfirmClearCache(); break;
    case GameCommand::kToggleFullScreen: frame_->ToggleFullScreen(); break;
    case GameCommand::kToggleAutoStart:
      autoStart_ = !autoStart_;
      WriteAutoStart(autoStart_, FieldText(config_.GetSettings().title));
      break;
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

void CGameDialog::CarryOut(TrayAction action) {
  const LauncherSettings& settings = config_.GetSettings();
  switch (action) {
    case TrayAction::kAddIconAndHide:
      // The desktop shows the icon's menu on a click: its first entry stands for the click
      // that toggles the window, the second is the exit entry.
      tray_.Show(FieldText(settings.notityTitle),
                 {{FieldText(settings.notityTitle),
                   [this] { CarryOut(trayState_.OnTrayIcon(kTrayIconId, kTrayLeftButtonUp)); }},
                  {FieldText(settings.notifyCloseTitle), [this] {
                     if (Confirm()) EndDialog();
                   }}});
      gtk_widget_hide(window_);
      break;
    case TrayAction::kShowWindow:
      gtk_widget_show(window_);
      gtk_window_present(GTK_WINDOW(window_));
      break;
    case TrayAction::kHideWindow: gtk_widget_hide(window_); break;
    case TrayAction::kShowMenu:
    case TrayAction::kNone: break;
  }
}

void CGameDialog::OnBossKey(const char*, void* self) {
  auto* dialog = static_cast<CGameDialog*>(self);
  dialog->CarryOut(dialog->trayState_.OnBossKey());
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
  return self->CarryOut(self->filter_.Filter(input, self->CurrentInputState()), input.screenPoint);
}

InputState CGameDialog::CurrentInputState() const {
  InputState state;
  state.forwardFunctionKeys = forwardFunctionKeys_;
  state.fullScreen = frame_ && frame_->FullScreen();
  state.maximized = frame_ && frame_->Maximized();
  state.normalTop = rect_.top;
  state.bandHeight = edgeSizes_.band.height;
  return state;
}

bool CGameDialog::CarryOut(const InputDecision& decision, Point screenPoint) {
  switch (decision.action) {
    case InputAction::kDispatchOnly:
    case InputAction::kDialogKeys: return false;
    case InputAction::kToggleFullScreen:
      if (frame_) frame_->ToggleFullScreen();
      return true;
    case InputAction::kSendFunctionKey:
      CallPage(kPageCallFunctionKey, std::to_string(decision.functionKeyIndex));
      return true;
    case InputAction::kSendRightButtonDown:
      CallPage(kPageCallRightButtonDown, PointPayload(screenPoint.x, screenPoint.y));
      return true;
    case InputAction::kSendRightButtonUp:
      CallPage(kPageCallRightButtonUp, PointPayload(screenPoint.x, screenPoint.y));
      return true;
    case InputAction::kSwallow: return true;
    case InputAction::kRestoreNormal:
      if (frame_) frame_->RestoreNormal();
      return true;
    case InputAction::kMaximize:
      if (frame_) frame_->MaximizeToWorkArea();
      return true;
  }
  return false;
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
  return self->CarryOut(self->filter_.Filter(KeyInput(event, true), self->CurrentInputState()), {});
}

gboolean CGameDialog::OnKeyRelease(GtkWidget*, GdkEventKey* event, CGameDialog* self) {
  if (!self->filteredKeys_.FirstTime(*event)) return FALSE;
  return self->CarryOut(self->filter_.Filter(KeyInput(event, false), self->CurrentInputState()), {});
}

gboolean CGameDialog::OnWindowState(GtkWidget*, GdkEventWindowState* event, CGameDialog* self) {
  // Back from the minimised state: in view again, and any flashing ends.
  if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 &&
      (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) == 0) {
    self->trayState_.OnRestore();
    gtk_window_set_urgency_hint(GTK_WINDOW(self->window_), FALSE);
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
  // Shown first: a toplevel that is not mapped may take its old place when it is. Shown
  // again after hiding, it takes the keyboard back.
  if (!trayState_.HiddenToTray() && !gtk_widget_get_visible(window_)) {
    gtk_widget_show(window_);
    gtk_window_present(GTK_WINDOW(window_));
  }
  gtk_window_deiconify(GTK_WINDOW(window_));
  SetWindowRect(rect);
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
