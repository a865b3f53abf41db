#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

#include "core/launcher/geometry.h"
#include "core/packed/launcher_config.h"

struct PixbufUnref {
  void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
// A decoded picture with its alpha channel (not premultiplied), owned.
using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufUnref>;

// Decodes the archive item `name` of `config`. A missing item shows "读取图片失败" through
// the configuration's failure reporter; an item that cannot be decoded fails without a
// message. Pictures without alpha get an opaque alpha channel.
Pixbuf LoadPackedImage(const LauncherConfig& config, const char* name);

// A copy of the rectangle `cut` of `source`, always `cut`'s size; the part outside the
// source stays transparent. Null for an empty rectangle.
Pixbuf CropPixbuf(GdkPixbuf* source, const Rect& cut);
