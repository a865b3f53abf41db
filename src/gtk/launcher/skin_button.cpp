/*
 * Draws a picture button on a GtkDrawingArea and lets model_, a push-mode button model built with
 * a reference to this button, decide its states. Create makes the widget and connects its signals,
 * and SetImages hands the pictures to the button. Pointer and press events go to the model. On
 * each draw, the model's PlanDraw picks the face and the caption rectangle. pushed_ holds the
 * pressed look between press and release. StartTimer and StopTimer keep repeating GLib sources in
 * timers_, keyed by id, that call the model's OnTimer.
 */
#include "gtk/launcher/skin_button.h"

#include "gtk/browser/link_opener.h"

namespace {

// The plain fill of a state without a picture: the usual button face colour.
constexpr double kButtonFace[3] = {0xF0 / 255.0, 0xF0 / 255.0, 0xF0 / 255.0};

}  // namespace

CxSkinButton::CxSkinButton() : model_(*this, CheckMode::kPush) {}

CxSkinButton::~CxSkinButton() {
  // Removing each source also frees its Tick through the destroy notify set in StartTimer.
  for (const auto& [id, source] : timers_) g_source_remove(source);
  if (widget_ != nullptr) {
    g_signal_handlers_disconnect_by_data(widget_, this);
    g_object_unref(widget_);
  }
}

GtkWidget* CxSkinButton::Create(const std::string& caption, Size size, int controlId) {
  caption_ = caption;
  controlId_ = controlId;
  widget_ = gtk_drawing_area_new();
  // Sinking the floating reference makes the button an owner of the widget, so the widget stays
  // alive until the destructor's unref, even after its container lets it go.
  g_object_ref_sink(widget_);
  gtk_widget_set_size_request(widget_, size.width, size.height);
  gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                     GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(widget_, "enter-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(widget_, "leave-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(widget_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(widget_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(widget_, "button-release-event", G_CALLBACK(OnRelease), this);
  gtk_widget_show(widget_);
  return widget_;
}

void CxSkinButton::SetImages(Pixbuf normal, Pixbuf down, Pixbuf over) {
  SkinImages images;
  images.normal = normal != nullptr;
  images.down = down != nullptr;
  images.over = over != nullptr;
  normal_ = std::move(normal);
  down_ = std::move(down);
  over_ = std::move(over);
  // The model learns only which pictures exist, not the pictures themselves.
  model_.SetLook(MakeSkinLook(images, 0, 0, 0));
  Invalidate();
}

void CxSkinButton::SetCaptionColor(std::int32_t color) {
  // The low byte is red, then green, then blue. 0x00FF8000 gives red 0, green about 0.5 and blue
  // 1.
  captionRgb_[0] = (color & 0xFF) / 255.0;
  captionRgb_[1] = ((color >> 8) & 0xFF) / 255.0;
  captionRgb_[2] = ((color >> 16) & 0xFF) / 255.0;
}

void CxSkinButton::SetTipText(const std::string& text) {
  if (widget_ != nullptr) gtk_widget_set_tooltip_text(widget_, text.c_str());
}

bool CxSkinButton::IsInside(double x, double y) const {
  // Coordinates are relative to the widget and the range is half-open. On an 80-pixel-wide button,
  // x=80 is outside.
  return x >= 0 && y >= 0 && x < gtk_widget_get_allocated_width(widget_) &&
         y < gtk_widget_get_allocated_height(widget_);
}

gboolean CxSkinButton::OnDraw(GtkWidget* widget, cairo_t* cr, CxSkinButton* self) {
  const Rect item{0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
  SkinItemState state;
  state.disabled = !gtk_widget_is_sensitive(widget);
  state.selected = self->pushed_;
  state.focused = gtk_widget_has_focus(widget);
  const SkinDrawPlan plan = self->model_.PlanDraw(item, state);

  GdkPixbuf* face = nullptr;
  switch (plan.face) {
    case SkinFace::kNormal:
    case SkinFace::kFocus:
    // Normal, focus and disabled faces all draw the normal picture. A missing picture falls back
    // to the plain button face fill.
    case SkinFace::kDisabled: face = self->normal_.get(); break;
    case SkinFace::kDown: face = self->down_.get(); break;
    case SkinFace::kOver: face = self->over_.get(); break;
    case SkinFace::kFill: break;
  }
  if (face != nullptr) {
    gdk_cairo_set_source_pixbuf(cr, face, 0, 0);
    cairo_rectangle(cr, 0, 0, item.Width(), item.Height());
    cairo_fill(cr);
  } else {
    cairo_set_source_rgb(cr, kButtonFace[0], kButtonFace[1], kButtonFace[2]);
    cairo_paint(cr);
  }

  if (!self->caption_.empty()) {
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, self->caption_.c_str());
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    const Rect& text = plan.caption;
    cairo_set_source_rgb(cr, self->captionRgb_[0], self->captionRgb_[1], self->captionRgb_[2]);
    // The caption is centred in the plan's caption rectangle. A 40-pixel text in an 80-pixel-wide
    // rectangle starts 20 pixels in.
    cairo_move_to(cr, text.left + (text.Width() - width) / 2, text.top + (text.Height() - height) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }
  // TRUE ends drawing for this widget, so no default drawing follows.
  return TRUE;
}

gboolean CxSkinButton::OnCrossing(GtkWidget*, GdkEventCrossing* event, CxSkinButton* self) {
  if (event->type == GDK_ENTER_NOTIFY) {
    self->model_.OnPointerMove({self->model_.Pressed(), true, self->pushed_});
  } else if (!self->model_.Pressed()) {
    self->model_.OnPointerLeave();
  }
  return FALSE;
}

gboolean CxSkinButton::OnMotion(GtkWidget*, GdkEventMotion* event, CxSkinButton* self) {
  // While the left button is held the button keeps the pointer, so "over" is where it is.
  self->model_.OnPointerMove({self->model_.Pressed(), self->IsInside(event->x, event->y), self->pushed_});
  return FALSE;
}

gboolean CxSkinButton::OnPress(GtkWidget*, GdkEventButton* event, CxSkinButton* self) {
  if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
  // The second press of a double click arrives as a plain press too; the double-click
  // event itself adds nothing.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  self->SetPushed(true);
  self->model_.OnLeftButtonDown();
  return TRUE;
}

gboolean CxSkinButton::OnRelease(GtkWidget*, GdkEventButton* event, CxSkinButton* self) {
  if (event->button != GDK_BUTTON_PRIMARY || !self->model_.Pressed()) return FALSE;
  const bool over = self->IsInside(event->x, event->y);
  // The model gets the release before pushed_ clears and before any leave, so its state is settled
  // before the redraw.
  self->model_.OnLeftButtonUp(over);
  self->SetPushed(false);
  if (!over) self->model_.OnPointerLeave();
  // The click may end the window that owns this button: nothing of it is touched after.
  if (over && self->onClick_) self->onClick_(self->controlId_);
  return TRUE;
}

void CxSkinButton::SetPushed(bool pushed) {
  pushed_ = pushed;
  Invalidate();
}

void CxSkinButton::Invalidate() {
  if (widget_ != nullptr) gtk_widget_queue_draw(widget_);
}

void CxSkinButton::OpenLink(const std::string& url) {
  OpenLinkWithDesktop(url);
}

void CxSkinButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  Invalidate();
}

void CxSkinButton::StartTimer(int id, int periodMs) {
  // Starting an id that is already running replaces its source.
  StopTimer(id);
  struct Tick {
    CxSkinButton* button;
    int id;
  };
  // The Tick lives on the heap until GLib removes the source and calls the delete lambda.
  auto* tick = new Tick{this, id};
  timers_[id] = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(periodMs),
      [](gpointer data) -> gboolean {
        auto* t = static_cast<Tick*>(data);
        t->button->model_.OnTimer(t->id);
        // The timer repeats until StopTimer or the destructor removes it.
        return G_SOURCE_CONTINUE;
      },
      tick, [](gpointer data) { delete static_cast<Tick*>(data); });
}

void CxSkinButton::StopTimer(int id) {
  const auto found = timers_.find(id);
  // Stopping an id that is not running does nothing.
  if (found == timers_.end()) return;
  g_source_remove(found->second);
  timers_.erase(found);
}
