/*
 * Checks PlanTitleBarButtons, which turns button records and a sprite table into planned buttons
 * holding the record index, type, control id, offset, size, three face rectangles and link, and
 * FindButtonByType, which looks them up by type.
 */
#include "core/gamewindow/title_bar_buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

TEST(TitleBarButtons, SampleRow) {
  // Every sample record gets a button, in record order; the control id is 180 plus the type, and
  // only the type-13 button starts hidden.
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(SampleGameButtons(), SampleGamePics());
  ASSERT_EQ(buttons.size(), 10u);
  const int types[] = {5, 6, 10, 7, 8, 11, 1, 1, 12, 13};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].recordIndex, i);
    EXPECT_EQ(buttons[i].type, types[i]);
    EXPECT_EQ(buttons[i].controlId, 180 + types[i]);
    EXPECT_EQ(buttons[i].startsHidden, types[i] == 13) << i;
  }

  // The close button's three faces, one below the other, 3 pixels apart.
  const TitleBarButton& close = buttons[0];
  EXPECT_EQ(close.offset, (Point{-28, 0}));
  EXPECT_EQ(close.size, (Size{28, 26}));
  // Each face is 26 rows tall and the next starts 3 rows lower: 35 to 61, then 64 to 90, then 93
  // to 119, all spanning columns 84 to 112.
  const Rect faces[] = {{84, 35, 112, 61}, {84, 64, 112, 90}, {84, 93, 112, 119}};
  for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(close.faces[row], faces[row]) << row;

  // Buttons 7 and 8 have types 1 and 12, the two types that keep their record's link.
  EXPECT_EQ(buttons[7].linkText, "http://127.0.0.1:8000/forum.html?from=sample;page=1");
  EXPECT_EQ(buttons[8].linkText, "http://127.0.0.1:8000/pay.html");
}

TEST(TitleBarButtons, OnlyLinkTypesCarryTheirLink) {
  // Only types 1 and 12 keep their link text; types 13, 5 and 2 get an empty one.
  const std::vector<GameButtonInfo> records = {
      MakeGameButton(-28, 0, 1, 4, "http://a/"),  MakeGameButton(-28, 0, 12, 4, "http://b/"),
      MakeGameButton(-28, 0, 13, 4, "http://c/"), MakeGameButton(-28, 0, 5, 4, "http://d/"),
      MakeGameButton(-28, 0, 2, 4, "http://e/"),
  };
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(records, SampleGamePics());
  const char* links[] = {"http://a/", "http://b/", "", "", ""};
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i].linkText, links[i]) << i;
}

TEST(TitleBarButtons, RecordsWithoutASpriteGetNoButton) {
  // Image indexes 0, 18 and -1 give no button, while 2 and 17 do.
  const std::vector<GameButtonInfo> records = {
      MakeGameButton(-28, 0, 5, 0),   // image 0
      MakeGameButton(-56, 0, 6, 2),   //
      MakeGameButton(-84, 0, 7, 18),  // beyond the 17 sprites
      MakeGameButton(-84, 0, 7, -1),  //
      MakeGameButton(-112, 0, 7, 17),
  };
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(records, SampleGamePics());
  ASSERT_EQ(buttons.size(), 2u);
  // Each button keeps the position of its own record, through which layout finds it.
  EXPECT_EQ(buttons[0].recordIndex, 1u);
  EXPECT_EQ(buttons[1].recordIndex, 4u);
  // The size comes from the sprite the record names, 4 by 5 for image 17.
  EXPECT_EQ(buttons[1].size, (Size{4, 5}));
}

TEST(TitleBarButtons, FindByTypeFindsTheFirst) {
  const std::vector<TitleBarButton> buttons = PlanTitleBarButtons(SampleGameButtons(), SampleGamePics());
  // Two buttons have type 1; the lookup returns the first, at index 6.
  EXPECT_EQ(FindButtonByType(buttons, 1), 6u);
  EXPECT_EQ(FindButtonByType(buttons, 13), 9u);
  EXPECT_EQ(FindButtonByType(buttons, 3), std::nullopt);
  // Types are compared whole: 261 is not 5.
  EXPECT_EQ(FindButtonByType(PlanTitleBarButtons({{MakeGameButton(0, 0, 261, 4)}}, SampleGamePics()), 5), std::nullopt);
}

}  // namespace
