/*
 * Turns archive items of the launcher configuration into owned GdkPixbufs through an incremental
 * loader, and cuts rectangles out of pictures into copies of the rectangle's exact size, padded
 * with transparency where the rectangle leaves the source.
 */
#include "gtk/packed/packed_image.h"

#include <algorithm>

#include "core/packed/startup_messages.h"

Pixbuf LoadPackedImage(const LauncherConfig& config, const char* name) {
  const auto bytes = config.ExtractItem(name);
  if (!bytes) {
    config.ReportFailure(kMsgReadImage);
    return nullptr;
  }
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool written = gdk_pixbuf_loader_write(loader, bytes->data(), bytes->size(), nullptr);
  // Close is called even after a failed write, so the loader is finished before it is released; a
  // picture is taken only when both steps succeed.
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* decoded = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // Every picture carries alpha, so that crops and drawing treat all alike.
  Pixbuf result(decoded != nullptr ? gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0) : nullptr);
  // The loader's own pixbuf goes with the loader; the result holds the separate picture that
  // gdk_pixbuf_add_alpha made.
  g_object_unref(loader);
  return result;
}

Pixbuf CropPixbuf(GdkPixbuf* source, const Rect& cut) {
  if (source == nullptr || cut.Width() <= 0 || cut.Height() <= 0) return nullptr;
  Pixbuf copy(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, cut.Width(), cut.Height()));
  if (!copy) return nullptr;
  // Zero fills every channel, alpha included, so pixels the copy below does not reach stay fully
  // transparent.
  gdk_pixbuf_fill(copy.get(), 0);
  // The cut is clipped to the source: cut (-5,0)-(10,10) on an 8x8 source gives a 15x10 copy, with
  // source columns 0..7 and rows 0..7 placed at x=5, y=0 and the rest transparent.
  const int left = std::max(cut.left, 0);
  const int top = std::max(cut.top, 0);
  const int right = std::min(cut.right, gdk_pixbuf_get_width(source));
  const int bottom = std::min(cut.bottom, gdk_pixbuf_get_height(source));
  if (right > left && bottom > top) {
    gdk_pixbuf_copy_area(source, left, top, right - left, bottom - top, copy.get(), left - cut.left, top - cut.top);
  }
  return copy;
}
