// Pictures from the archive through GDI+ into device bitmaps, and sprites cut from them.

#include "win32/packed/packed_image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/packed/startup_messages.h"
#include "png_writer.h"
#include "temp_dir.h"
#include "tools/cgpack/zip_writer.h"
#include "win32/packed/crop_bitmap.h"

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;

// Every alpha value that premultiplying or dropping the channel would change, with
// colours that differ from pixel to pixel.
const std::vector<Rgba> kPixels = {
    {200, 10, 20, 0}, {10, 200, 30, 1},  {40, 50, 200, 127}, {255, 255, 255, 128},
    {1, 2, 3, 254},   {90, 80, 70, 255}, {0, 0, 0, 0},       {255, 0, 0, 64},
    {0, 255, 0, 192}, {0, 0, 255, 32},   {123, 45, 67, 89},  {250, 240, 230, 220},
};

Rgba At(const std::vector<Rgba>& pixels, int width, int x, int y) {
  return pixels[static_cast<std::size_t>(y * width + x)];
}

// The pixels of a 32-bit top-down DIB section, as red, green, blue and alpha.
std::vector<Rgba> PixelsOf(HBITMAP bitmap) {
  GdiFlush();
  DIBSECTION section{};
  if (GetObjectW(bitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32) return {};
  std::vector<Rgba> pixels;
  for (int y = 0; y < section.dsBm.bmHeight; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(section.dsBm.bmBits) + y * section.dsBm.bmWidthBytes;
    for (int x = 0; x < section.dsBm.bmWidth; ++x) {
      const std::uint8_t* p = row + x * 4;
      pixels.push_back({p[2], p[1], p[0], p[3]});
    }
  }
  return pixels;
}

class PackedImageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr), Gdiplus::Ok);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(gdiplusToken); }

  // A configuration whose archive holds the picture, some bytes that are no picture, and
  // nothing else.
  void SetUp() override {
    ZipWriter zip;
    zip.Add("config/main1.png", EncodePng(kWidth, kHeight, kPixels));
    zip.Add("config/broken.png", ToBytes("\x89PNG but nothing more"));
    program = Concat(ReadFileBytes(ClientProgramPath()), zip.Finish().value());
    config = std::make_unique<LauncherConfig>();
    config->SetFailureReporter([this](const char* message) { shown.emplace_back(message); });
    ASSERT_TRUE(config->OpenArchive(program));
  }

  static inline ULONG_PTR gdiplusToken = 0;
  Bytes program;
  std::unique_ptr<LauncherConfig> config;
  std::vector<std::string> shown;
};

TEST_F(PackedImageTest, ImageKeepsEveryColourAndAlphaValue) {
  PackedImage image;
  ASSERT_TRUE(LoadPackedImage(*config, "config/main1.png", image));
  EXPECT_EQ(image.width(), kWidth);
  EXPECT_EQ(image.height(), kHeight);
  EXPECT_EQ(PixelsOf(image.bitmap()), kPixels);
  EXPECT_TRUE(shown.empty());

  // Detached, the bitmap is the caller's and the object is empty.
  HBITMAP bitmap = image.Detach();
  EXPECT_EQ(image.bitmap(), nullptr);
  EXPECT_EQ(PixelsOf(bitmap), kPixels);
  DeleteObject(bitmap);
}

TEST_F(PackedImageTest, CropCopiesTheRectangleWithItsAlpha) {
  PackedImage image;
  ASSERT_TRUE(LoadPackedImage(*config, "config/main1.png", image));
  struct Case {
    int x, y, width, height;
  };
  // Inside, all of it, a corner, partly and wholly outside.
  const Case cases[] = {{1, 1, 2, 2}, {0, 0, kWidth, kHeight}, {3, 2, 1, 1},
                        {2, 1, 4, 4}, {-1, -2, 3, 3},          {9, 9, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
    HBITMAP crop = CropBitmap(image.bitmap(), c.x, c.y, c.width, c.height);
    ASSERT_NE(crop, nullptr);
    std::vector<Rgba> expected;
    for (int y = c.y; y < c.y + c.height; ++y) {
      for (int x = c.x; x < c.x + c.width; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < kWidth && y < kHeight;
        expected.push_back(inside ? At(kPixels, kWidth, x, y) : Rgba{0, 0, 0, 0});
      }
    }
    EXPECT_EQ(PixelsOf(crop), expected);
    DeleteObject(crop);
  }
  EXPECT_EQ(PixelsOf(image.bitmap()), kPixels) << "the source is not changed";
  EXPECT_EQ(CropBitmap(image.bitmap(), 0, 0, 0, 1), nullptr);
  EXPECT_EQ(CropBitmap(nullptr, 0, 0, 1, 1), nullptr);
}

TEST_F(PackedImageTest, GdiplusBitmapOutlivesTheItemItWasMadeFrom) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  ASSERT_TRUE(LoadPackedBitmap(*config, "config/main1.png", bitmap));
  // The archive and the extracted bytes go; the bitmap reads its own copy.
  config.reset();
  program.clear();
  ASSERT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok);
  ASSERT_EQ(bitmap->GetWidth(), static_cast<UINT>(kWidth));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Gdiplus::Color colour;
      ASSERT_EQ(bitmap->GetPixel(x, y, &colour), Gdiplus::Ok);
      const Rgba expected = At(kPixels, kWidth, x, y);
      EXPECT_EQ((Rgba{colour.GetR(), colour.GetG(), colour.GetB(), colour.GetA()}), expected) << x << "," << y;
    }
  }
}

TEST_F(PackedImageTest, MissingAndUndecodableItems) {
  PackedImage image;
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  // Missing: the message, and false from both.
  EXPECT_FALSE(LoadPackedImage(*config, "config/style.png", image));
  EXPECT_FALSE(LoadPackedBitmap(*config, "config/style.png", bitmap));
  EXPECT_EQ(shown, (std::vector<std::string>{kMsgReadImage, kMsgReadImage}));
  EXPECT_EQ(bitmap, nullptr);

  // Undecodable: no message; the image fails, the GDI+ bitmap is made and reports it.
  shown.clear();
  EXPECT_FALSE(LoadPackedImage(*config, "config/broken.png", image));
  EXPECT_EQ(image.bitmap(), nullptr);
  ASSERT_TRUE(LoadPackedBitmap(*config, "config/broken.png", bitmap));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_NE(bitmap->GetLastStatus(), Gdiplus::Ok);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
