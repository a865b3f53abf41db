#include "launcher/skin_look.h"

#include <gtest/gtest.h>

#include "geometry_printers.h"
#include "launcher/image_tiling.h"
#include "launcher/mask_region.h"

namespace {

constexpr SkinImages kAllImages{true, true, true, true, true, false};
constexpr SkinImages kNormalAndDown{true, true, false, false, false, false};
constexpr SkinImages kTitleBarFaces{true, true, true, false, false, false};
constexpr SkinImages kDownOnly{false, true, true, false, false, false};
constexpr SkinImages kNormalOnly{true, false, false, false, false, false};
constexpr SkinImages kNone{};

TEST(SkinLook, FaceForEachState) {
  struct Case {
    const char* what;
    SkinImages images;
    SkinItemState state;
    bool hover;
    bool checked;
    SkinFace face;
  };
  const SkinItemState rest{};
  const SkinItemState focused{false, false, true};
  const SkinItemState selected{false, true, false};
  const SkinItemState disabled{true, false, false};
  const SkinItemState disabledSelected{true, true, true};
  const Case cases[] = {
      {"resting", kAllImages, rest, false, false, SkinFace::kNormal},
      {"hovered", kAllImages, rest, true, false, SkinFace::kOver},
      {"focused", kAllImages, focused, false, false, SkinFace::kFocus},
      {"hovered and focused", kAllImages, focused, true, false, SkinFace::kOver},
      {"held", kAllImages, selected, false, false, SkinFace::kDown},
      {"held while hovered", kAllImages, selected, true, false, SkinFace::kDown},
      {"checked", kAllImages, rest, true, true, SkinFace::kDown},
      {"disabled", kAllImages, disabled, false, false, SkinFace::kDisabled},
      {"disabled wins over held, hover and check", kAllImages, disabledSelected, true, true, SkinFace::kDisabled},
      {"title-bar faces hovered", kTitleBarFaces, focused, true, false, SkinFace::kOver},
      // Fallbacks.
      {"hovered without a hover face", kNormalAndDown, rest, true, false, SkinFace::kNormal},
      {"focused without a focus face", kNormalAndDown, focused, false, false, SkinFace::kNormal},
      {"disabled without a disabled face", kNormalAndDown, disabled, false, false, SkinFace::kNormal},
      {"held without a down face", kNormalOnly, selected, false, false, SkinFace::kFill},
      {"checked without a down face", kNormalOnly, rest, false, true, SkinFace::kFill},
      {"no normal face, hovered", kDownOnly, rest, true, false, SkinFace::kFill},
      {"no normal face, disabled", kDownOnly, disabled, false, false, SkinFace::kFill},
      {"no faces, held", kNone, selected, false, false, SkinFace::kFill},
  };
  for (const Case& c : cases) {
    const SkinLook look = MakeSkinLook(c.images, 0, 0, 0);
    EXPECT_EQ(PlanSkinDraw(look, {0, 0, 60, 20}, c.state, c.hover, c.checked).face, c.face) << c.what;
  }
}

TEST(SkinLook, EdgesCaptionAndFocusRectangle) {
  const Rect item{10, 20, 70, 40};
  struct Case {
    const char* what;
    std::int16_t border;
    std::int16_t margin;
    SkinItemState state;
    SkinEdge edge;
    Rect caption;
    bool embossed;
    std::optional<Rect> focus;
  };
  const Case cases[] = {
      {"plain", 0, 0, {}, SkinEdge::kNone, {12, 20, 68, 40}, false, std::nullopt},
      {"focused without margin", 0, 0, {false, false, true}, SkinEdge::kNone, {12, 20, 68, 40}, false, std::nullopt},
      {"focused with margin",
       0,
       3,
       {false, false, true},
       SkinEdge::kNone,
       {15, 20, 65, 40},
       false,
       Rect{13, 23, 67, 37}},
      {"bordered", 1, 0, {}, SkinEdge::kRaised, {12, 20, 68, 40}, false, std::nullopt},
      {"held: caption one pixel down and right",
       1,
       0,
       {false, true, false},
       SkinEdge::kSunken,
       {13, 21, 69, 41},
       false,
       std::nullopt},
      {"held and focused", 0, 2, {false, true, true}, SkinEdge::kNone, {15, 21, 67, 41}, false, Rect{12, 22, 68, 38}},
      {"disabled: embossed, never a focus rectangle",
       1,
       2,
       {true, false, true},
       SkinEdge::kRaised,
       {14, 20, 66, 40},
       true,
       std::nullopt},
      {"negative margin counts as none",
       0,
       -5,
       {false, false, true},
       SkinEdge::kNone,
       {12, 20, 68, 40},
       false,
       std::nullopt},
  };
  for (const Case& c : cases) {
    const SkinLook look = MakeSkinLook(kAllImages, 1, c.border, c.margin);
    const SkinDrawPlan plan = PlanSkinDraw(look, item, c.state, false, false);
    EXPECT_EQ(plan.edge, c.edge) << c.what;
    EXPECT_EQ(plan.caption, c.caption) << c.what;
    EXPECT_EQ(plan.embossedCaption, c.embossed) << c.what;
    EXPECT_EQ(plan.focusRect, c.focus) << c.what;
  }
}

TEST(SkinLook, DrawModeIsClampedAndOnlyANaturalMaskResizes) {
  const std::pair<std::int16_t, DrawMode> modes[] = {
      {-1, DrawMode::kNatural}, {0, DrawMode::kNatural}, {1, DrawMode::kStretched},
      {2, DrawMode::kTiled},    {7, DrawMode::kTiled},
  };
  for (const auto& [given, mode] : modes) EXPECT_EQ(MakeSkinLook(kNone, given, 0, 0).drawMode, mode) << given;

  SkinImages masked = kNormalOnly;
  masked.mask = true;
  EXPECT_TRUE(ResizesToMask(MakeSkinLook(masked, 0, 0, 0)));
  EXPECT_FALSE(ResizesToMask(MakeSkinLook(masked, 1, 0, 0)));
  EXPECT_FALSE(ResizesToMask(MakeSkinLook(kNormalOnly, 0, 0, 0)));
}

TEST(ImageTiling, RowByRowWithTheLastRowAndColumnCut) {
  EXPECT_EQ(TileRects({10, 8}, {5, 5, 30, 17}), (std::vector<Rect>{
                                                    {5, 5, 15, 13},
                                                    {15, 5, 25, 13},
                                                    {25, 5, 30, 13},
                                                    {5, 13, 15, 17},
                                                    {15, 13, 25, 17},
                                                    {25, 13, 30, 17},
                                                }));
  // A picture larger than the area: one copy of its top-left part.
  EXPECT_EQ(TileRects({100, 100}, {0, 0, 30, 20}), (std::vector<Rect>{{0, 0, 30, 20}}));
  // Nothing to tile with, or nowhere to tile: no copies (and no endless loop).
  EXPECT_TRUE(TileRects({0, 8}, {0, 0, 30, 20}).empty());
  EXPECT_TRUE(TileRects({10, -1}, {0, 0, 30, 20}).empty());
  EXPECT_TRUE(TileRects({10, 8}, {0, 0, 0, 20}).empty());
}

TEST(MaskRegion, RunsOfEveryRow) {
  constexpr std::uint32_t o = kMaskOutsideColour;
  constexpr std::uint32_t b = 0x000000;
  // A different top byte does not make a pixel part of the button.
  constexpr std::uint32_t oa = 0xFFFF00FF;
  const std::uint32_t pixels[] = {
      o, b, b,        o, b,  //
      b, b, 0xFE00FF, b, b,  // magenta off by one is inside
      o, o, oa,       o, o,  //
      b, o, b,        o, b,
  };
  const std::vector<Rect> runs = MaskRegionRuns({5, 4, pixels});
  EXPECT_EQ(runs, (std::vector<Rect>{
                      {1, 0, 3, 1},
                      {4, 0, 5, 1},
                      {0, 1, 5, 2},
                      {0, 3, 1, 4},
                      {2, 3, 3, 4},
                      {4, 3, 5, 4},
                  }));
}

TEST(MaskRegion, MasksThatDoNotAddUp) {
  const std::uint32_t pixels[6] = {};
  EXPECT_TRUE(MaskRegionRuns({3, 3, pixels}).empty());  // fewer pixels than rows need
  EXPECT_TRUE(MaskRegionRuns({0, 3, pixels}).empty());
  EXPECT_TRUE(MaskRegionRuns({3, -1, pixels}).empty());
  EXPECT_EQ(MaskRegionRuns({3, 2, pixels}).size(), 2u);
}

}  // namespace
