#pragma once

#include <cstdint>
#include <optional>

#include "core/launcher/geometry.h"

// How a skin button's face is drawn: which of its pictures it has and how they are laid
// on the button, and the plan for drawing one state.

// Which pictures the caller handed to the button.
struct SkinImages {
  bool normal = false;
  bool down = false;
  bool over = false;
  bool disabled = false;
  bool focus = false;
  bool mask = false;
};

enum class DrawMode { kNatural = 0, kStretched = 1, kTiled = 2 };

struct SkinLook {
  SkinImages images;
  DrawMode drawMode = DrawMode::kStretched;
  bool border = false;
  int focusMargin = 0;  // never negative
};

// The look the caller asked for, with the draw mode clamped to the known modes and a
// negative focus margin taken as none.
SkinLook MakeSkinLook(const SkinImages& images, std::int16_t drawMode, std::int16_t border, std::int16_t focusMargin);

// Whether the button takes the size of its mask (only a mask drawn at natural size).
bool ResizesToMask(const SkinLook& look);

// The picture a face is drawn from; kFill is a plain fill in the system's button colour.
enum class SkinFace { kNormal, kDown, kOver, kFocus, kDisabled, kFill };
enum class SkinEdge { kNone, kRaised, kSunken };

// The state the window system asks the button to draw.
struct SkinItemState {
  bool disabled = false;
  bool selected = false;  // held down
  bool focused = false;
};

struct SkinDrawPlan {
  SkinFace face = SkinFace::kFill;
  SkinEdge edge = SkinEdge::kNone;
  // Where the caption is centred. A disabled caption is drawn embossed: once in the
  // highlight colour here, once in the grey-text colour one pixel up and left.
  Rect caption;
  bool embossedCaption = false;
  std::optional<Rect> focusRect;
};

SkinDrawPlan PlanSkinDraw(const SkinLook& look, Rect item, const SkinItemState& state, bool hover, bool checked);
