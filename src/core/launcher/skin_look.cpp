/*
 * Builds a SkinLook from raw configured values and plans one draw of a button: the picture forming
 * the face, the edge, the caption area and the focus rectangle. Disabled outranks pressed or
 * checked, which outrank hover and focus. A missing picture falls back to the normal one or to a
 * plain fill.
 */
#include "core/launcher/skin_look.h"

#include <algorithm>

SkinLook MakeSkinLook(const SkinImages& images, std::int16_t drawMode, std::int16_t border, std::int16_t focusMargin) {
  SkinLook look;
  look.images = images;
  // e.g. a configured 5 becomes 2 (tiled) and -1 becomes 0 (natural).
  look.drawMode = static_cast<DrawMode>(std::clamp<int>(drawMode, 0, 2));
  look.border = border != 0;
  look.focusMargin = std::max<int>(0, focusMargin);
  return look;
}

bool ResizesToMask(const SkinLook& look) {
  return look.images.mask && look.drawMode == DrawMode::kNatural;
}

namespace {

SkinFace DisabledFace(const SkinImages& images) {
  if (images.disabled) return SkinFace::kDisabled;
  // A button without its own disabled picture shows its normal one.
  return images.normal ? SkinFace::kNormal : SkinFace::kFill;
}

SkinFace RestingFace(const SkinImages& images, bool hover, bool focused) {
  if (!images.normal) return SkinFace::kFill;
  // Hover outranks focus when both pictures exist.
  if (hover && images.over) return SkinFace::kOver;
  if (focused && images.focus) return SkinFace::kFocus;
  return SkinFace::kNormal;
}

}  // namespace

SkinDrawPlan PlanSkinDraw(const SkinLook& look, Rect item, const SkinItemState& state, bool hover, bool checked) {
  SkinDrawPlan plan;
  // The caption is inset by the focus margin plus two on each side; e.g. margin 3 on an item from
  // 0 to 100 gives 5 to 95.
  const int side = look.focusMargin + 2;
  plan.caption = {item.left + side, item.top, item.right - side, item.bottom};

  if (state.disabled) {
    plan.face = DisabledFace(look.images);
    plan.edge = look.border ? SkinEdge::kRaised : SkinEdge::kNone;
    plan.embossedCaption = true;
    return plan;
  }
  if (state.selected || checked) {
    plan.face = look.images.down ? SkinFace::kDown : SkinFace::kFill;
    plan.edge = look.border ? SkinEdge::kSunken : SkinEdge::kNone;
    // A held or checked button moves its caption one pixel right and down.
    plan.caption = plan.caption.Offset(1, 1);
  } else {
    plan.face = RestingFace(look.images, hover, state.focused);
    plan.edge = look.border ? SkinEdge::kRaised : SkinEdge::kNone;
  }
  // A zero margin draws no focus rectangle, even when the button is focused.
  if (state.focused && look.focusMargin > 0) {
    const int m = look.focusMargin;
    plan.focusRect = Rect{item.left + m, item.top + m, item.right - m, item.bottom - m};
  }
  return plan;
}
