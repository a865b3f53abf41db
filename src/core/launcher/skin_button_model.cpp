/*
 * Keeps a skin button's hover, press, check and blink state and turns window events into calls on
 * SkinButtonView. Drawing goes through PlanSkinDraw with the hover and check state kept here. The
 * link opens as the button goes down. A check or radio toggle happens on release over the button
 * or on Space. Checking a radio button asks the view to clear the group's other buttons, and
 * OnGroupClear is their side of that. The blink timer alternates the caption with an empty one
 * until SetBlink(false) restores it.
 */
#include "core/launcher/skin_button_model.h"

#include "core/launcher/link_text.h"
#include "core/ui_ids.h"

namespace {

constexpr int kSpaceKey = 0x20;

}  // namespace

CheckMode CheckModeFromStyle(std::uint32_t style) {
  // Only the low 16 bits are read; e.g. style 9 gives 9 & 3 = 1, so no check box, and 9 & 9 = 9,
  // so a radio button.
  const std::uint32_t s = style & 0xFFFF;
  if ((s & 3) == 3) return CheckMode::kCheckBox;
  if ((s & 9) == 9) return CheckMode::kRadio;
  return CheckMode::kPush;
}

void SkinButtonModel::SetLinkUrl(std::string_view text) {
  link_ = LinkFromConfigText(text);
}

std::optional<bool> SkinButtonModel::PushedLookForPointer(const PointerOverButton& pointer) const {
  if (!pressed_ || !pointer.holdsCapture || pointer.over == pointer.pushed) return std::nullopt;
  return pointer.over;
}

void SkinButtonModel::OnPointerMove(const PointerOverButton& pointer) {
  if (pressed_ && pointer.holdsCapture) {
    if (const auto pushed = PushedLookForPointer(pointer)) {
      view_.SetPushed(*pushed);
      view_.Invalidate();
    }
    return;
  }
  // Hover is set only when leave tracking is granted, so no hover is kept without a leave message
  // to end it.
  if (!hover_ && view_.TrackPointerLeave()) {
    hover_ = true;
    view_.Invalidate();
  }
}

void SkinButtonModel::OnPointerLeave() {
  hover_ = false;
  view_.Invalidate();
}

void SkinButtonModel::OnLeftButtonDown() {
  // No hover picture shows while the button is held.
  if (hover_ && view_.CancelPointerLeave()) hover_ = false;
  pressed_ = true;
  // The link opens on press, not on release, and only when IsOpenableLink accepts it, so an empty
  // link opens nothing.
  if (IsOpenableLink(link_)) view_.OpenLink(link_);
}

void SkinButtonModel::OnLeftButtonUp(bool releasedOverButton) {
  if (releasedOverButton) ToggleCheckFromUser();
  pressed_ = false;
}

void SkinButtonModel::OnKillFocus(bool holdsCapture) {
  // Only a button holding the capture releases it and drops its pressed state.
  if (!holdsCapture) return;
  view_.ReleaseCapture();
  pressed_ = false;
}

void SkinButtonModel::OnKeyDown(int virtualKey) {
  if (virtualKey == kSpaceKey) ToggleCheckFromUser();
}

void SkinButtonModel::ToggleCheckFromUser() {
  // Check boxes flip and radio buttons only become checked; push buttons do nothing.
  if (mode_ == CheckMode::kCheckBox) SetCheck(!checked_);
  if (mode_ == CheckMode::kRadio) SetCheck(true);
}

void SkinButtonModel::SetCheck(bool checked) {
  // A push button ignores the request and stays unchecked.
  checked_ = checked && mode_ != CheckMode::kPush;
  if (mode_ == CheckMode::kRadio && checked) view_.ClearOtherRadioButtons();
  view_.Invalidate();
}

void SkinButtonModel::OnGroupClear() {
  if (!checked_) return;
  checked_ = false;
  view_.Invalidate();
}

void SkinButtonModel::SetBlink(bool on) {
  // A running blink is stopped and its caption restored first, so a second SetBlink(true) saves
  // the real caption rather than a blanked one.
  if (blinking_) {
    view_.SetCaption(savedCaption_);
    view_.StopTimer(kBlinkTimerId);
    blinking_ = false;
  }
  if (!on) return;
  savedCaption_ = view_.GetCaption();
  captionHidden_ = false;
  blinking_ = true;
  view_.StartTimer(kBlinkTimerId, kBlinkPeriodMs);
}

void SkinButtonModel::OnTimer(int id) {
  // A tick already queued when blinking stopped must not blank the restored caption.
  if (id != kBlinkTimerId || !blinking_) return;
  captionHidden_ = !captionHidden_;
  view_.SetCaption(captionHidden_ ? std::string() : savedCaption_);
}

SkinDrawPlan SkinButtonModel::PlanDraw(Rect item, const SkinItemState& state) const {
  return PlanSkinDraw(look_, item, state, hover_, checked_);
}
