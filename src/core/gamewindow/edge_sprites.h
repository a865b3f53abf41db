#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/launcher/geometry.h"
#include "core/packed/config_records.h"

// The eight pieces of the game window's frame, in the order of edgeImage1 .. edgeImage8.
enum class EdgePiece { kTopLeft, kBand, kTopRight, kLeft, kRight, kBottomLeft, kBottom, kBottomRight };
inline constexpr std::size_t kEdgePieceCount = 8;

// Where each piece is cut from the style picture. A piece whose edgeImage value names no
// gamePic record, or a record without a positive width and height, is empty (all zero):
// it draws nothing and takes no room.
using EdgeCuts = std::array<Rect, kEdgePieceCount>;
EdgeCuts CutEdgeSprites(std::span<const std::int32_t> edgeImages, std::span<const GamePicInfo> gamePics);

// The pieces' sizes, which the frame's geometry is made of.
struct EdgeSizes {
  Size topLeft;
  Size band;
  Size topRight;
  Size left;
  Size right;
  Size bottomLeft;
  Size bottom;
  Size bottomRight;
};
EdgeSizes EdgeSizesOf(const EdgeCuts& cuts);
