#pragma once

#include <windows.h>
// GDI+ builds on windows.h and on OLE's types (streams, property ids).
#include <ole2.h>
// Last of the three.
#include <gdiplus.h>

#include <memory>

#include "core/packed/launcher_config.h"

// A picture decoded by GDI+ into a 32-bit top-down DIB section: blue, green, red and alpha
// bytes per pixel, the alpha not premultiplied (pictures without alpha get 255). The
// object owns the bitmap until Detach.
class PackedImage {
 public:
  PackedImage() = default;
  PackedImage(const PackedImage&) = delete;
  PackedImage& operator=(const PackedImage&) = delete;
  ~PackedImage();

  // Decodes the picture in `stream`, replacing what the object held; false when GDI+
  // cannot decode it. GDI+ must be running.
  bool Load(IStream* stream);

  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Hands the bitmap over to the caller, who deletes it; the object is empty afterwards.
  HBITMAP Detach();

 private:
  void Clear();

  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Decodes the archive item `name` of `config` into `image`. A missing item shows
// "读取图片失败" through the configuration's failure reporter; an item that cannot be
// decoded fails without a message.
bool LoadPackedImage(const LauncherConfig& config, const char* name, PackedImage& image);

// Makes a GDI+ bitmap over the archive item `name` of `config` and gives it to the caller.
// The bitmap reads from a memory stream that lives as long as the bitmap. A missing item
// shows "读取图片失败" and gives false. Data GDI+ cannot decode still gives true: the
// bitmap then reports its error status when it is used.
bool LoadPackedBitmap(const LauncherConfig& config, const char* name, std::unique_ptr<Gdiplus::Bitmap>& bitmap);
