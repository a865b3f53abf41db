#pragma once

#include <windows.h>

#include "win32/framework/dialog.h"
#include "win32/launcher/layered_window.h"

class CTranslucentDialog;

// The control half of a translucent window pair: an ordinary dialog owned by the picture
// window and laid over it, layered with a colour key. Its background is painted in the key
// colour, which the system shows as see-through and click-through, so only its controls
// show on the picture. Closing it closes the pair.
class CStandardDialog : public Dialog {
 public:
  CStandardDialog(int templateId, COLORREF colorKey, Window* owner);
  ~CStandardDialog() override;

  // The picture window this one lies over; set by the picture window that makes it.
  void SetTranslucentDialog(CTranslucentDialog* partner) { m_pTranslucentDlg = partner; }

 protected:
  bool OnInitDialog() override;
  // Both end the picture window first (its close cancels its modal run), then this one.
  void OnOK() override;
  void OnCancel() override;

  // The layered-window functions; tests replace the lookup.
  virtual SetLayeredWindowAttributesFunction LayeredAttributesFunction() const;

  COLORREF m_colorKey;
  HBRUSH m_keyBrush = nullptr;
  CTranslucentDialog* m_pTranslucentDlg = nullptr;

 private:
  void CloseOwner();
  // Without the colour key the dialog cannot be see-through; it shows the partner's
  // picture itself then.
  bool m_opaque = false;
};
