#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/launcher/geometry.h"
#include "core/launcher/skin_look.h"

// What a skin button asks of its window.
class SkinButtonView {
 public:
  virtual ~SkinButtonView() = default;
  // Asks to be told when the pointer leaves the button; false when the system refuses.
  virtual bool TrackPointerLeave() = 0;
  virtual bool CancelPointerLeave() = 0;
  // Sets the pushed look of the button; the window draws it again.
  virtual void SetPushed(bool pushed) = 0;
  virtual void Invalidate() = 0;
  virtual void ReleaseCapture() = 0;
  // Hands an http or https address to the system's opener; the outcome does not matter.
  virtual void OpenLink(const std::string& url) = 0;
  // Tells every other button of this button's group to clear its check.
  virtual void ClearOtherRadioButtons() = 0;
  virtual std::string GetCaption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void StartTimer(int id, int periodMs) = 0;
  virtual void StopTimer(int id) = 0;
};

enum class CheckMode { kPush = 0, kCheckBox = 2, kRadio = 4 };

// The mode a button's style selects: check box when the low style bits hold 3, else radio
// button when they hold 9, else push button. Read the style the button was asked for, before
// it is made owner-drawn: the owner-draw type itself would read as a check box.
CheckMode CheckModeFromStyle(std::uint32_t style);

// Where the pointer is while the left button is held on a button.
struct PointerOverButton {
  bool holdsCapture = false;  // the button holds the mouse capture
  bool over = false;          // the window under the pointer is the button
  bool pushed = false;        // the button shows its pushed look
};

// The behaviour of the image push button used by every window: hover, press, check and
// radio modes, the link it opens when pressed, and the blinking caption.
class SkinButtonModel {
 public:
  SkinButtonModel(SkinButtonView& view, CheckMode mode) : view_(view), mode_(mode) {}

  void SetLook(const SkinLook& look) { look_ = look; }
  const SkinLook& Look() const { return look_; }

  // Stores a configured link, its ";" turned into "&"; an empty text means none.
  void SetLinkUrl(std::string_view text);
  const std::string& LinkUrl() const { return link_; }

  void OnPointerMove(const PointerOverButton& pointer);
  void OnPointerLeave();
  // After the window's own press handling has captured the mouse and pushed the button.
  void OnLeftButtonDown();
  void OnLeftButtonUp(bool releasedOverButton);
  void OnKillFocus(bool holdsCapture);
  void OnKeyDown(int virtualKey);

  // The pushed look that follows the pointer in and out of a held button: the look to set
  // when it differs from what the button shows, else nothing. Drawing checks it first and
  // only sets the look when there is one, since setting it draws the button again.
  std::optional<bool> PushedLookForPointer(const PointerOverButton& pointer) const;

  // The check message: push buttons never become checked.
  void SetCheck(bool checked);
  bool GetCheck() const { return checked_; }
  // Another radio button of the group was checked.
  void OnGroupClear();

  void SetBlink(bool on);
  void OnTimer(int id);

  SkinDrawPlan PlanDraw(Rect item, const SkinItemState& state) const;

  bool Hover() const { return hover_; }
  bool Pressed() const { return pressed_; }
  bool Blinking() const { return blinking_; }

 private:
  void ToggleCheckFromUser();

  SkinButtonView& view_;
  CheckMode mode_;
  SkinLook look_;
  std::string link_;
  bool hover_ = false;
  bool pressed_ = false;
  bool checked_ = false;
  bool blinking_ = false;
  bool captionHidden_ = false;
  std::string savedCaption_;
};
