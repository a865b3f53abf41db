/*
 * Implements the GS window: an undecorated, fixed-size top-level window kept above the game
 * window. It holds a frame drawn from sprites cut out of config/style.png, a game page view and a
 * skinned close button that hides it. Until Create runs, the calls that touch the window do
 * nothing. Dragging goes through the model in OnMotion, with origin_ as the window's position. The
 * model's questions about the game window are answered through the app.
 */
#include "gtk/browser/gs_system.h"

#include "core/gamewindow/title_bar_buttons.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "gtk/app/launcher_app.h"
#include "gtk/browser/game_page_view.h"
#include "gtk/gamewindow/game_dialog.h"
#include "gtk/gamewindow/picture_painting.h"

namespace {

// Test drivers and window managers find the GS window by this role.
constexpr char kGsRole[] = "gs";

}  // namespace

CGSSystem::CGSSystem(LauncherApp& app) : app_(app), model_(*this) {}

CGSSystem::~CGSSystem() {
  if (window_ != nullptr) {
    // The handlers are disconnected before destruction, so signals raised while the widgets go
    // never reach this object.
    g_signal_handlers_disconnect_by_data(window_, this);
    if (layout_ != nullptr) g_signal_handlers_disconnect_by_data(layout_, this);
    gtk_widget_destroy(window_);
  }
}

bool CGSSystem::Create(GtkWindow* gameWindow) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(window_), kGsRole);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  gtk_window_set_transient_for(GTK_WINDOW(window_), gameWindow);
  gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
  gtk_window_set_default_size(GTK_WINDOW(window_), kGsWindowSize.width, kGsWindowSize.height);
  gtk_widget_set_size_request(window_, kGsWindowSize.width, kGsWindowSize.height);
  layout_ = gtk_layout_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(window_), layout_);
  gtk_widget_add_events(layout_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK);
  g_signal_connect(layout_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(layout_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  // Closing hides the window instead of destroying it, so window_ stays valid and Show brings the
  // same window back.
  g_signal_connect(window_, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
  gtk_widget_show(layout_);

  const LauncherConfig& config = app_.GetConfig();
  Pixbuf style = LoadPackedImage(config, "config/style.png");
  // Without the style picture, the window and layout exist but there is no frame, page or button;
  // Navigate then does nothing because browser_ is null.
  if (!style) return false;
  const EdgeCuts cuts = CutEdgeSprites(config.GetEdgeImages(), config.GetGamePics());
  // There is one cropped sprite per cut, in cut order, so OnDraw indexes edges_ by piece number.
  for (const Rect& cut : cuts) edges_.push_back(CropPixbuf(style.get(), cut));
  edgeSizes_ = EdgeSizesOf(cuts);

  const Rect area = GsPageArea(edgeSizes_);
  // The same origins as the game page's (the GS page's own among them): the GS page calls
  // the same object.
  browser_ = CreateGamePageView(layout_, area, app_.GetGameUrl(), config.GetSettings(), app_.GetPageCallRouter());

  closeButton_ = std::make_unique<CxSkinButton>();
  GtkWidget* close =
      closeButton_->Create("", {kGsCloseButtonRect.Width(), kGsCloseButtonRect.Height()}, kGsCloseButtonId);
  gtk_layout_put(GTK_LAYOUT(layout_), close, kGsCloseButtonRect.left, kGsCloseButtonRect.top);
  closeButton_->SetButtonType(kGameButtonClose);
  closeButton_->SetImages(CropPixbuf(style.get(), kGsCloseButtonFaces[0]),
                          CropPixbuf(style.get(), kGsCloseButtonFaces[1]),
                          CropPixbuf(style.get(), kGsCloseButtonFaces[2]));
  // The button's id argument is ignored; any click hides the window.
  closeButton_->SetClickHandler([this](int) { Hide(); });
  return true;
}

void CGSSystem::MoveTo(const Rect& place) {
  // origin_ is kept even before the window exists, so dragging starts from the last position
  // given.
  origin_ = {place.left, place.top};
  if (window_ != nullptr) gtk_window_move(GTK_WINDOW(window_), place.left, place.top);
}

void CGSSystem::Navigate(const std::string& url) {
  if (browser_) browser_->Navigate(url);
}

void CGSSystem::Show() {
  if (window_ != nullptr) gtk_widget_show(window_);
}

void CGSSystem::Hide() {
  if (window_ != nullptr) gtk_widget_hide(window_);
}

gboolean CGSSystem::OnDraw(GtkWidget* widget, cairo_t* cr, CGSSystem* self) {
  const Size client{gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
  for (const PiecePlacement& piece : GsFramePieces(client, self->edgeSizes_)) {
    // Pieces with no cropped sprite are skipped, for instance all of them when Create stopped
    // early and edges_ is empty.
    if (static_cast<std::size_t>(piece.piece) < self->edges_.size()) {
      StretchPicture(cr, self->edges_[static_cast<std::size_t>(piece.piece)].get(), piece.place);
    }
  }
  DrawBoldText(cr, widget, self->model_.Title(), kGsTitleOrigin,
               FromColorRef(static_cast<std::int32_t>(kGsTitleColor)));
  return FALSE;  // the page and the close button draw over the frame
}

gboolean CGSSystem::OnMotion(GtkWidget*, GdkEventMotion* event, CGSSystem* self) {
  constexpr guint kButtonsAndModifiers =
      GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_SHIFT_MASK | GDK_CONTROL_MASK;
  // The test is true only for the left button with no other button, Shift or Ctrl held; left plus
  // Shift gives false.
  const bool onlyLeftButton = (event->state & kButtonsAndModifiers) == GDK_BUTTON1_MASK;
  // Measured against the window's own idea of where it is, so that the window following
  // the pointer keeps the grab point in place.
  const Point client{static_cast<int>(event->x_root) - self->origin_.x,
                     static_cast<int>(event->y_root) - self->origin_.y};
  // An offset moves origin_ by that amount and the window follows it: origin (100, 50) with offset
  // (5, -3) becomes (105, 47). With no offset, the event is left to other handlers.
  const auto offset = self->model_.OnMouseMove(client, onlyLeftButton, self->edgeSizes_.band.height);
  if (!offset) return FALSE;
  self->origin_ = {self->origin_.x + offset->x, self->origin_.y + offset->y};
  gtk_window_move(GTK_WINDOW(self->window_), self->origin_.x, self->origin_.y);
  return TRUE;
}

bool CGSSystem::GsWindowVisible() const {
  return window_ != nullptr && gtk_widget_get_visible(window_);
}

bool CGSSystem::HasGameWindow() const {
  return app_.GetGameDialog() != nullptr;
}

void CGSSystem::ShowGsButton() {
  // This does nothing when there is no game window or it has no GS button.
  if (CGameDialog* game = app_.GetGameDialog()) game->ShowButtonOfType(kGameButtonGs);
}

void CGSSystem::SetGsButtonBlink(bool on) {
  if (CGameDialog* game = app_.GetGameDialog()) {
    if (CxSkinButton* button = game->FindButtonByType(kGameButtonGs)) button->SetBlink(on);
  }
}

void CGSSystem::RedrawGsWindow() {
  // A redraw repaints the frame and the title from the model.
  if (layout_ != nullptr) gtk_widget_queue_draw(layout_);
}
