/*
 * Turns link records into launcher controls. Link buttons take their id from their type. Pages
 * take ids counted in page order and an area from the record's size. Link numbers follow record
 * position, so a record of another type still uses up a number. The image-name helpers build each
 * link's packed image paths from that number.
 */
#include "core/launcher/launcher_controls.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/packed/field_text.h"
#include "core/ui_ids.h"

namespace {

// x + extent without overflow: configured numbers can be anything atoi gives.
int SaturatedEnd(int start, int extent) {
  // Widening to 64 bits before adding: a start of 2147483600 with an extent of 100 clamps to
  // 2147483647 instead of wrapping negative.
  const std::int64_t end = std::int64_t{start} + extent;
  return static_cast<int>(
      std::clamp<std::int64_t>(end, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::vector<LauncherControl> PlanLauncherControls(std::span<const LinkInfo> links) {
  std::vector<LauncherControl> controls;
  int pages = 0;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const LinkInfo& link = links[i];
    LauncherControl control;
    control.linkNumber = static_cast<int>(i) + 1;
    control.linkType = link.type;
    control.origin = {link.x, link.y};
    control.url = FieldText(link.url);
    switch (link.type) {
      case kLinkTypeButton:
      case kLinkTypeMinimize:
      case kLinkTypeClose:
        control.kind = LauncherControl::Kind::kLinkButton;
        control.controlId = LauncherButtonControlId(link.type);
        break;
      case kLinkTypePage:
        control.kind = LauncherControl::Kind::kPage;
        // pages++ gives 0 to the first page and 1 to the second; non-page records do not advance
        // it.
        control.controlId = LauncherPageControlId(pages++);
        control.pageRect = {link.x, link.y, SaturatedEnd(link.x, link.width), SaturatedEnd(link.y, link.height)};
        break;
      // continue skips the push_back, so other types make no control but still use up their link
      // number.
      default: continue;
    }
    controls.push_back(std::move(control));
  }
  return controls;
}

std::string LinkNormalImageName(int linkNumber) {
  // Link 3 gives "config/3_n.png".
  return "config/" + std::to_string(linkNumber) + "_n.png";
}
std::string LinkDownImageName(int linkNumber) {
  return "config/" + std::to_string(linkNumber) + "_d.png";
}
