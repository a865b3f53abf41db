#pragma once

#include <gtk/gtk.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/launcher/skin_button_model.h"
#include "gtk/packed/packed_image.h"

// The image push button of every window: a drawing area showing the face SkinButtonModel
// chooses (normal, pressed, hover), a caption over it, a tooltip, a link opened when it is
// pressed and a blinking caption. Pointer events become calls on the model; a release over
// the button is a click, reported with the button's control id.
class CxSkinButton : private SkinButtonView {
 public:
  using ClickHandler = std::function<void(int controlId)>;

  CxSkinButton();
  ~CxSkinButton() override;
  CxSkinButton(const CxSkinButton&) = delete;
  CxSkinButton& operator=(const CxSkinButton&) = delete;

  // Makes the button's widget, `size` large and not yet placed; the caller puts it in a
  // container, which then owns it.
  GtkWidget* Create(const std::string& caption, Size size, int controlId);
  GtkWidget* widget() const { return widget_; }
  int controlId() const { return controlId_; }

  // The faces, any of which may be null; the button owns them. Drawn at natural size.
  void SetImages(Pixbuf normal, Pixbuf down, Pixbuf over);
  void SetLinkUrl(const std::string& text) { model_.SetLinkUrl(text); }
  void SetButtonType(int type) { buttonType_ = static_cast<std::uint8_t>(type); }
  int GetButtonType() const { return buttonType_; }
  void SetButtonIndex(int index) { buttonIndex_ = index; }
  int GetButtonIndex() const { return buttonIndex_; }
  // A colour of the form 0x00BBGGRR.
  void SetCaptionColor(std::int32_t color);
  void SetTipText(const std::string& text);
  void SetBlink(bool on) { model_.SetBlink(on); }
  bool Blinking() const { return model_.Blinking(); }
  void SetClickHandler(ClickHandler handler) { onClick_ = std::move(handler); }

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, CxSkinButton* self);
  static gboolean OnCrossing(GtkWidget* widget, GdkEventCrossing* event, CxSkinButton* self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, CxSkinButton* self);
  static gboolean OnPress(GtkWidget* widget, GdkEventButton* event, CxSkinButton* self);
  static gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, CxSkinButton* self);
  bool IsInside(double x, double y) const;

  // SkinButtonView
  bool TrackPointerLeave() override { return true; }
  bool CancelPointerLeave() override { return true; }
  void SetPushed(bool pushed) override;
  void Invalidate() override;
  void ReleaseCapture() override {}
  void OpenLink(const std::string& url) override;
  void ClearOtherRadioButtons() override {}
  std::string GetCaption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  void StartTimer(int id, int periodMs) override;
  void StopTimer(int id) override;

  SkinButtonModel model_;
  GtkWidget* widget_ = nullptr;
  int controlId_ = 0;
  std::string caption_;
  Pixbuf normal_, down_, over_;
  double captionRgb_[3] = {0, 0, 0};
  bool pushed_ = false;
  std::uint8_t buttonType_ = 0;
  int buttonIndex_ = 0;
  std::map<int, guint> timers_;
  ClickHandler onClick_;
};
