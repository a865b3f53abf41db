/*
 * Sets up the control dialog of a translucent pair. On init it makes a brush of the key colour. If
 * the layered-window function is found, it makes the window layered with that colour keyed out;
 * otherwise it marks itself opaque. WM_CTLCOLORDLG then gives the key brush, or, when opaque, the
 * partner's picture brush, and falls back to the 3D-face colour brush. OK and Cancel close the
 * owner window before ending this dialog.
 */
#include "win32/launcher/standard_dialog.h"

#include "win32/launcher/layered_window.h"
#include "win32/launcher/translucent_dialog.h"

CStandardDialog::CStandardDialog(int templateId, COLORREF colorKey, Window* owner)
    : Dialog(templateId, owner), m_colorKey(colorKey) {}

CStandardDialog::~CStandardDialog() {
  if (m_keyBrush != nullptr) DeleteObject(m_keyBrush);
}

SetLayeredWindowAttributesFunction CStandardDialog::LayeredAttributesFunction() const {
  return LookUpLayeredWindowApi().setLayeredWindowAttributes;
}

bool CStandardDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  m_keyBrush = CreateSolidBrush(m_colorKey);
  if (SetLayeredWindowAttributesFunction setAttributes = LayeredAttributesFunction()) {
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) | WS_EX_LAYERED);
    setAttributes(hwnd(), m_colorKey, 0, LWA_COLORKEY);
  } else {
    m_opaque = true;
  }
  SetMessageHandler(WM_CTLCOLORDLG, [this](WPARAM, LPARAM) {
    HBRUSH background = m_keyBrush;
    // An opaque dialog with no partner, or a partner with no picture, falls through to the system
    // colour below.
    if (m_opaque) background = m_pTranslucentDlg != nullptr ? m_pTranslucentDlg->OpaqueBackground() : nullptr;
    if (background == nullptr) background = GetSysColorBrush(COLOR_3DFACE);
    return reinterpret_cast<LRESULT>(background);
  });
  return true;
}

void CStandardDialog::OnOK() {
  CloseOwner();
  Dialog::OnOK();
}

void CStandardDialog::OnCancel() {
  CloseOwner();
  Dialog::OnCancel();
}

void CStandardDialog::CloseOwner() {
  // The message is sent, so the owner handles WM_CLOSE before this dialog's own OK or Cancel runs.
  if (HWND owner = GetWindow(hwnd(), GW_OWNER)) SendMessageW(owner, WM_CLOSE, 0, 0);
}
