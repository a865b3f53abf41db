#include "win32/packed/packed_image.h"

#include <cstdint>

#include "core/packed/startup_messages.h"
#include "win32/packed/dib_section.h"
#include "win32/packed/memory_stream.h"

PackedImage::~PackedImage() {
  Clear();
}

bool PackedImage::Load(IStream* stream) {
  Clear();
  Gdiplus::Bitmap decoded(stream, FALSE);
  if (decoded.GetLastStatus() != Gdiplus::Ok) return false;
  const UINT width = decoded.GetWidth();
  const UINT height = decoded.GetHeight();
  // The row length in bytes must fit the int that GDI+ takes for it.
  if (width == 0 || height == 0 || width > INT32_MAX / 4 || height > INT32_MAX) return false;

  void* bits = nullptr;
  HBITMAP bitmap = CreateDibSection32(static_cast<int>(width), static_cast<int>(height), &bits);
  if (bitmap == nullptr) return false;

  // GDI+ writes the pixels straight into the section, as 32-bit ARGB (not premultiplied),
  // which in memory is blue, green, red, alpha.
  Gdiplus::BitmapData target{};
  target.Width = width;
  target.Height = height;
  target.Stride = static_cast<INT>(width * 4);
  target.PixelFormat = PixelFormat32bppARGB;
  target.Scan0 = bits;
  Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  const auto mode = static_cast<UINT>(Gdiplus::ImageLockModeRead) | Gdiplus::ImageLockModeUserInputBuf;
  if (decoded.LockBits(&all, mode, PixelFormat32bppARGB, &target) != Gdiplus::Ok) {
    DeleteObject(bitmap);
    return false;
  }
  decoded.UnlockBits(&target);

  bitmap_ = bitmap;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  return true;
}

HBITMAP PackedImage::Detach() {
  HBITMAP bitmap = bitmap_;
  bitmap_ = nullptr;
  width_ = 0;
  height_ = 0;
  return bitmap;
}

void PackedImage::Clear() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  width_ = 0;
  height_ = 0;
}

bool LoadPackedImage(const LauncherConfig& config, const char* name, PackedImage& image) {
  const auto item = config.ExtractItem(name);
  if (!item) {
    config.ReportFailure(kMsgReadImage);
    return false;
  }
  const Microsoft::WRL::ComPtr<IStream> stream = CreateMemoryStream(*item);
  return stream != nullptr && image.Load(stream.Get());
}

bool LoadPackedBitmap(const LauncherConfig& config, const char* name, std::unique_ptr<Gdiplus::Bitmap>& bitmap) {
  const auto item = config.ExtractItem(name);
  if (!item) {
    config.ReportFailure(kMsgReadImage);
    return false;
  }
  const Microsoft::WRL::ComPtr<IStream> stream = CreateMemoryStream(*item);
  if (stream == nullptr) return false;
  // The bitmap keeps its own reference to the stream for as long as it lives.
  bitmap = std::make_unique<Gdiplus::Bitmap>(stream.Get(), FALSE);
  return true;
}
