/*
 * Makes the title-bar buttons from gamebutton records. Each record is paired with the gamePic
 * record that FindGamePic finds for its image. The sprite supplies the size and three stacked face
 * rectangles. The record supplies the offset, texts, colour and hidden state. FindButtonByType
 * finds the first planned button of a given type.
 */
#include "core/gamewindow/title_bar_buttons.h"

#include "core/gamewindow/game_pics.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"

std::vector<TitleBarButton> PlanTitleBarButtons(std::span<const GameButtonInfo> records,
                                                std::span<const GamePicInfo> gamePics) {
  std::vector<TitleBarButton> buttons;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const GameButtonInfo& r = records[i];
    const GamePicInfo* p = FindGamePic(r.image, gamePics);
    // A skipped record leaves no button, but recordIndex keeps each record's own position, so the
    // indices can have gaps.
    if (p == nullptr) continue;

    TitleBarButton b;
    b.recordIndex = i;
    b.type = r.type;
    b.controlId = GameButtonControlId(r.type);
    b.offset = {r.x, r.y};
    b.size = {p->width, p->height};
    // The sprite's count is not looked at: a title-bar button always has these three faces.
    for (int row = 0; row < 3; ++row) {
      // Each face lies one height plus one interval below the last: with y 10, height 20 and
      // interval 2, the faces start at 10, 32 and 54.
      b.faces[static_cast<std::size_t>(row)] = RectAt(p->x, p->y + row * (p->height + p->interval), b.size);
    }
    b.caption = FieldText(r.title);
    // Only link and page-link buttons get a link text; every other type keeps it empty.
    if (r.type == kGameButtonLink || r.type == kGameButtonPageLink) b.linkText = FieldText(r.url);
    b.tips = FieldText(r.tips);
    b.captionColor = r.color;
    // Only GS buttons start hidden, and page command 8 shows them.
    b.startsHidden = r.type == kGameButtonGs;
    buttons.push_back(std::move(b));
  }
  return buttons;
}

std::optional<std::size_t> FindButtonByType(std::span<const TitleBarButton> buttons, int type) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The first match wins, so a later button of the same type is never returned.
    if (buttons[i].type == type) return i;
  }
  return std::nullopt;
}
