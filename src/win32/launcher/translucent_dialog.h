#pragma once

#include <windows.h>
// GDI+ builds on windows.h and on OLE's types.
#include <ole2.h>
// Last of the three.
#include <gdiplus.h>

#include <memory>

#include "win32/framework/dialog.h"
#include "win32/launcher/layered_window.h"

class CStandardDialog;

// Something drawn into a translucent window's image asks the window to compose it again.
class IRenderListener {
 public:
  virtual ~IRenderListener() = default;
  virtual void RequestRender() = 0;
};

// The picture half of a translucent window pair: a layered popup whose whole look is a
// PNG picture with per-pixel alpha, pushed to the screen once. Child controls cannot show
// on such a window, so it makes a second window, the control window (CStandardDialog),
// laid exactly over it and kept there, that carries them. The pair acts as one window: a
// press on the picture drags both, closing either ends both.
//
// Where the system lacks the layered-window functions, the picture is painted on an
// ordinary opaque window instead (over black where it is see-through), so the window is
// never invisible.
class CTranslucentDialog : public Dialog, public IRenderListener {
 public:
  // `picture` becomes the window's; `owner` may be null.
  CTranslucentDialog(int templateId, std::unique_ptr<Gdiplus::Bitmap> picture, Window* owner);
  ~CTranslucentDialog() override;

  // Composes the window's image from the picture and pushes it to the screen.
  void UpdateLayeredView();
  void RequestRender() override { UpdateLayeredView(); }

  // The picture over black as a brush aligned with the window's corner: the look of the
  // pair on a system without layered windows. Made on first use; null without a picture.
  HBRUSH OpaqueBackground();

 protected:
  // Makes the control-window object (not its window yet); null for none.
  virtual CStandardDialog* CreateStandardDialog() = 0;
  // Called before the image is first composed.
  virtual void OnInitTranslucent() = 0;

  bool OnInitDialog() override;

  // The layered-window functions; tests replace the lookup.
  virtual LayeredWindowApi LayeredApi() const { return LookUpLayeredWindowApi(); }

  BLENDFUNCTION m_blend{};
  std::unique_ptr<Gdiplus::Bitmap> m_pBackground;
  bool m_bDragMove = true;
  bool m_bCenterWindow = true;
  CStandardDialog* m_pStandardDlg = nullptr;

 private:
  void SetHandlers();
  // Picture size; zero for a picture GDI+ could not decode.
  SIZE PictureSize() const;
  // Creates the control window, drops the frame and gives the window the picture's size:
  // centred on the work area as if it kept its template frame, or where it was made.
  void PlaceAndCreatePartner();

  bool m_opaque = false;
  HBRUSH m_opaqueBrush = nullptr;
};
