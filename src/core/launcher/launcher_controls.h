#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/launcher/geometry.h"
#include "core/packed/config_records.h"

// One control the launcher makes for a link record.
struct LauncherControl {
  enum class Kind { kLinkButton, kPage };
  Kind kind = Kind::kLinkButton;
  int controlId = 0;
  // N of the record's section "link<N>": the number in its images' names.
  int linkNumber = 0;
  int linkType = 0;
  // Buttons: the top-left corner only, their size is their normal image's. Pages: the
  // whole area.
  Point origin;
  Rect pageRect;
  std::string url;  // UTF-8, as configured
};

// The controls the link records make, in record order: types 1 to 3 a link button with id
// 200 + type (several of one type share the id), type 4 a page with id 150 + the number of
// pages before it; other types nothing. A page's `width` and `height` size its area; a
// button ignores them.
std::vector<LauncherControl> PlanLauncherControls(std::span<const LinkInfo> links);

// The packed images of link N: "config/<N>_n.png" (normal) and "config/<N>_d.png" (down).
std::string LinkNormalImageName(int linkNumber);
std::string LinkDownImageName(int linkNumber);
