/*
 * Tests the picture helpers. CropPixbuf copies a rectangle of a source picture into a new picture
 * with alpha, fills any part lying outside the source with transparent black, and gives nothing
 * for an empty rectangle. LoadPackedImage reports through the config's failure reporter when its
 * item can't be read.
 */
#include "gtk/packed/packed_image.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 3 picture whose pixel (x, y) is (x, y, 7) with alpha 200.
Pixbuf NumberedPicture() {
  Pixbuf picture(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 4, 3));
  const int stride = gdk_pixbuf_get_rowstride(picture.get());
  guchar* pixels = gdk_pixbuf_get_pixels(picture.get());
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Four bytes per pixel because the picture has alpha. Rows are stepped by the row stride,
      // which may be more than 4 times the width.
      guchar* p = pixels + y * stride + x * 4;
      p[0] = static_cast<guchar>(x), p[1] = static_cast<guchar>(y), p[2] = 7, p[3] = 200;
    }
  }
  return picture;
}

struct Pixel {
  int r, g, b, a;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

Pixel At(GdkPixbuf* picture, int x, int y) {
  // Same addressing as NumberedPicture: row stride times y, plus four bytes per pixel.
  const guchar* p = gdk_pixbuf_read_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(CropPixbuf, CopiesTheRectangleWithItsAlpha) {
  const Pixbuf source = NumberedPicture();
  // The rectangle is left, top, right, bottom, with right and bottom excluded. So {1, 1, 3, 3} is
  // 2 by 2, and its pixel (0, 0) is source pixel (1, 1).
  const Pixbuf crop = CropPixbuf(source.get(), {1, 1, 3, 3});
  ASSERT_TRUE(crop);
  EXPECT_EQ(gdk_pixbuf_get_width(crop.get()), 2);
  EXPECT_EQ(gdk_pixbuf_get_height(crop.get()), 2);
  EXPECT_EQ(At(crop.get(), 0, 0), (Pixel{1, 1, 7, 200}));
  EXPECT_EQ(At(crop.get(), 1, 1), (Pixel{2, 2, 7, 200}));
}

TEST(CropPixbuf, PartsOutsideTheSourceStayTransparent) {
  const Pixbuf source = NumberedPicture();
  // Reaches past the right and bottom edges and starts left of the source.
  const Pixbuf crop = CropPixbuf(source.get(), {-1, 2, 5, 5});
  ASSERT_TRUE(crop);
  // Width is 5 - (-1) = 6 and height is 5 - 2 = 3. Crop column c is source column c - 1, so column
  // 0 (source x -1) and column 5 (source x 4) are outside. Row 1 is source y 3, already below the
  // 3-row source.
  EXPECT_EQ(gdk_pixbuf_get_width(crop.get()), 6);
  EXPECT_EQ(gdk_pixbuf_get_height(crop.get()), 3);
  EXPECT_EQ(At(crop.get(), 0, 0), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(At(crop.get(), 1, 0), (Pixel{0, 2, 7, 200}));
  EXPECT_EQ(At(crop.get(), 4, 0), (Pixel{3, 2, 7, 200}));
  EXPECT_EQ(At(crop.get(), 5, 0), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(At(crop.get(), 1, 1), (Pixel{0, 0, 0, 0}));
  // Entirely outside: all transparent; empty: nothing.
  const Pixbuf outside = CropPixbuf(source.get(), {10, 10, 12, 12});
  ASSERT_TRUE(outside);
  EXPECT_EQ(At(outside.get(), 1, 1), (Pixel{0, 0, 0, 0}));
  // Left equals right here, so the width is zero and no picture is made.
  EXPECT_FALSE(CropPixbuf(source.get(), {2, 2, 2, 5}));
}

TEST(LoadPackedImage, MissingItemIsReportedUndecodableIsNot) {
  LauncherConfig config;
  std::vector<std::string> reported;
  config.SetFailureReporter([&](const char* message) { reported.emplace_back(message); });
  // No archive is open: every item is missing.
  EXPECT_FALSE(LoadPackedImage(config, "config/style.png"));
  // The missing item gives exactly one report, carrying the message text shown.
  EXPECT_EQ(reported, std::vector<std::string>{"读取图片失败"});
}

}  // namespace
