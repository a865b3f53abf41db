/*
 * Tests how PlanLauncherControls turns link records into controls. Type 1, 2 and 3 records become
 * link buttons with ids 201, 202 and 203. Type 4 records become page controls numbered from 150
 * upward in record order. Other types, such as 0, 5, -1 and 204, are dropped. Each control keeps
 * its record's one-based number and its type.
 */
#include "core/launcher/launcher_controls.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry_printers.h"
#include "link_records.h"

namespace {

TEST(LauncherControls, IdsFromLinkTypes) {
  const std::vector<LinkInfo> links = {
      MakeLink(1, 10, 20, 99, 99, "http://a/"),
      MakeLink(4, 40, 70, 400, 290, "http://page/"),
      MakeLink(1, 11, 21, 0, 0, "http://b/"),
      MakeLink(0, 1, 1, 1, 1),
      MakeLink(2, 566, 14, 26, 26),
      MakeLink(4, 0, 0, 10, 10, "http://second/"),
      MakeLink(5, 1, 1, 1, 1),
      MakeLink(3, 598, 14, 26, 26),
      MakeLink(-1, 1, 1, 1, 1),
      MakeLink(4, 5, 6, 7, 8),
      MakeLink(204, 1, 1, 1, 1),
  };
  // Both type 1 records get id 201: the id comes from the type, not the position.
  const std::vector<LauncherControl> controls = PlanLauncherControls(links);
  const struct {
    LauncherControl::Kind kind;
    int id;
    int number;
  } expected[] = {
      {LauncherControl::Kind::kLinkButton, 201, 1}, {LauncherControl::Kind::kPage, 150, 2},
      {LauncherControl::Kind::kLinkButton, 201, 3}, {LauncherControl::Kind::kLinkButton, 202, 5},
      {LauncherControl::Kind::kPage, 151, 6},       {LauncherControl::Kind::kLinkButton, 203, 8},
      {LauncherControl::Kind::kPage, 152, 10},
  };
  ASSERT_EQ(controls.size(), std::size(expected));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].kind, expected[i].kind) << i;
    EXPECT_EQ(controls[i].controlId, expected[i].id) << i;
    EXPECT_EQ(controls[i].linkNumber, expected[i].number) << i;
    // linkNumber is one-based, so its record is links[number - 1].
    EXPECT_EQ(controls[i].linkType, links[expected[i].number - 1].type) << i;
  }
  EXPECT_EQ(controls[0].origin, (Point{10, 20}));
  EXPECT_EQ(controls[0].url, "http://a/");
  // Record 5 was made without a url, so it carries MakeLink's default "_blank".
  EXPECT_EQ(controls[3].url, "_blank");
  // pageRect is origin plus size: 40 + 400 = 440 and 70 + 290 = 360.
  EXPECT_EQ(controls[1].pageRect, (Rect{40, 70, 440, 360}));
  EXPECT_EQ(controls[6].pageRect, (Rect{5, 6, 12, 14}));
  // Image names are built from the number under config/, with _n for the normal image and _d for
  // the down image.
  EXPECT_EQ(LinkNormalImageName(12), "config/12_n.png");
  EXPECT_EQ(LinkDownImageName(3), "config/3_d.png");
}

TEST(LauncherControls, PageAreaNeverOverflows) {
  // Both x + width and y + height would overflow int. The expected right edge saturates at INT_MAX
  // and the bottom at INT_MIN.
  const std::vector<LinkInfo> links = {MakeLink(4, 2147483000, -2147483000, 2147483647, -2147483647)};
  const std::vector<LauncherControl> controls = PlanLauncherControls(links);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].pageRect, (Rect{2147483000, -2147483000, 2147483647, -2147483647 - 1}));
}

}  // namespace
