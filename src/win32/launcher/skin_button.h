#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/launcher/skin_button_model.h"
#include "win32/framework/owner_draw_button.h"

// The image push button of every window: one picture per state, an optional caption drawn
// over it, a tooltip, a link opened when pressed and a blinking caption. Its behaviour is
// SkinButtonModel's; this class turns the button's messages into calls on the model and
// carries out what it asks. Callers hand it ready bitmaps, which it then owns, and know
// it by a button type and an index it keeps for them.
class CxSkinButton : public OwnerDrawButton, private SkinButtonView {
 public:
  CxSkinButton();
  ~CxSkinButton() override;

  // `style` is the button style asked for: a check-box or radio-button type makes the
  // button one. It is drawn by this object whatever the type.
  bool Create(const wchar_t* caption, DWORD style, const RECT& rect, Window& parent, int id);

  // Replaces the whole skin; the button owns the bitmaps from now on. Any may be null.
  void SetImages(HBITMAP normal, HBITMAP down, HBITMAP over, HBITMAP disabled, HBITMAP focus, HBITMAP mask,
                 std::int16_t drawMode, std::int16_t border, std::int16_t focusMargin);
  // A configured link, UTF-8; opened on a left press when it is an http or https address.
  void SetLinkUrl(std::string_view text);
  void SetButtonType(int type) { m_buttonType = static_cast<std::uint8_t>(type); }
  std::uint8_t GetButtonType() const { return m_buttonType; }
  void SetButtonIndex(int index) { m_buttonIndex = index; }
  int GetButtonIndex() const { return m_buttonIndex; }
  // Returns the previous colour; the button is not repainted.
  COLORREF SetCaptionColor(COLORREF color);
  void SetTipText(const wchar_t* text);
  void SetBlink(bool on);

  const SkinButtonModel& Model() const { return *m_model; }

 protected:
  bool DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  // SkinButtonView
  bool TrackPointerLeave() override;
  bool CancelPointerLeave() override;
  void SetPushed(bool pushed) override;
  void Invalidate() override;
  void ReleaseCapture() override;
  void OpenLink(const std::string& url) override;
  void ClearOtherRadioButtons() override;
  std::string GetCaption() const override;
  void SetCaption(const std::string& caption) override;
  void StartTimer(int id, int periodMs) override;
  void StopTimer(int id) override;

  void SetHandlers();
  void DeleteImages();
  PointerOverButton PointerNow(POINT screenPoint) const;
  void RelayToTip(UINT message, WPARAM wParam, LPARAM lParam);
  HBITMAP FaceBitmap(SkinFace face) const;
  void DrawCaption(HDC dc, const SkinDrawPlan& plan);

  std::optional<SkinButtonModel> m_model;
  HWND m_tip = nullptr;
  HBITMAP m_imgNormal = nullptr;
  HBITMAP m_imgDown = nullptr;
  HBITMAP m_imgDisabled = nullptr;
  HBITMAP m_imgMask = nullptr;
  HBITMAP m_imgOver = nullptr;
  HBITMAP m_imgFocus = nullptr;
  HFONT m_font = nullptr;
  COLORREF m_captionColor;
  std::uint8_t m_buttonType = 0;
  int m_buttonIndex = 0;
};
