/*
 * Checks the pure planning step of skinned item drawing. MakeSkinLook turns image-presence flags,
 * a draw-mode number, a border and a margin into a SkinLook. PlanSkinDraw maps that look, an item
 * rectangle and the item's state to the face to paint, the edge, the caption rectangle, embossing
 * and an optional focus rectangle. Each test is table-driven: every case goes through the same
 * calls and tags failures with its own text. ResizesToMask is checked against the draw mode and
 * the mask flag.
 */
#include "core/launcher/skin_look.h"

#include <gtest/gtest.h>

#include "geometry_printers.h"

namespace {

// Each constant fills the six SkinImages flags by position. Going by the cases, clearing the first
// flag sends every state to kFill, and a held or checked item needs the second flag to get kDown.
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
  // The positional fields are disabled, selected and focused, as the named constants show. The
  // all-true one checks that disabled beats the rest.
  const SkinItemState rest{};
  const SkinItemState focused{false, false, true};
  const SkinItemState selected{false, true, false};
  const SkinItemState disabled{true, false, false};
  const SkinItemState disabledSelected{true, true, true};
  // The rows give this priority: disabled over held or checked, held or checked over hover, and
  // hover over focus. A missing preferred face falls back to kNormal, except that a missing down
  // face or a missing normal face gives kFill.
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
    // Draw mode, border and margin are zero, so only the image flags and the state vary; the 60 x
    // 20 rectangle does not affect the face.
    const SkinLook look = MakeSkinLook(c.images, 0, 0, 0);
    EXPECT_EQ(PlanSkinDraw(look, {0, 0, 60, 20}, c.state, c.hover, c.checked).face, c.face) << c.what;
  }
}

TEST(SkinLook, EdgesCaptionAndFocusRectangle) {
  // Worked numbers for these rows: the caption is the item inset 2 pixels left and right (10..70
  // becomes 12..68), then further by the margin (3 gives 15..65). A held item shifts the caption 1
  // pixel right and down. The focus rectangle is the item inset by the margin on every side (3
  // gives 13, 23, 67, 37) and is not shifted when held. Border 1 gives kRaised, or kSunken when
  // held; border 0 gives kNone either way.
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
  // A focus rectangle appears only for a focused, enabled item with a positive margin.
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
  // Mode numbers at or below 0 give kNatural, 1 gives kStretched, and anything from 2 up gives
  // kTiled, so 7 is clamped to tiled.
  const std::pair<std::int16_t, DrawMode> modes[] = {
      {-1, DrawMode::kNatural}, {0, DrawMode::kNatural}, {1, DrawMode::kStretched},
      {2, DrawMode::kTiled},    {7, DrawMode::kTiled},
  };
  for (const auto& [given, mode] : modes) EXPECT_EQ(MakeSkinLook(kNone, given, 0, 0).drawMode, mode) << given;

  SkinImages masked = kNormalOnly;
  masked.mask = true;
  // Only natural mode with the mask flag set resizes to the mask; the same images in stretched
  // mode, or natural mode without a mask, do not.
  EXPECT_TRUE(ResizesToMask(MakeSkinLook(masked, 0, 0, 0)));
  EXPECT_FALSE(ResizesToMask(MakeSkinLook(masked, 1, 0, 0)));
  EXPECT_FALSE(ResizesToMask(MakeSkinLook(kNormalOnly, 0, 0, 0)));
}

}  // namespace
