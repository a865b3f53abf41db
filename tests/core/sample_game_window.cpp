/*
 * Builds the sample game-window records that other tests compare against: sprite rectangles, the
 * edge image numbers and sizes, title-bar buttons and menu entries. CopyText fills the fixed-size
 * text fields of those records, cutting text to fit.
 */
#include "sample_game_window.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies at most N - 1 bytes and always writes the terminator; a 300-byte text into a 256-byte
// field keeps 255 bytes.
template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
  const std::size_t length = std::min(std::strlen(text), N - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

}  // namespace

// Records are numbered from 1 in this order; the edge images and each button's `image` refer to
// them by that number. The fields follow GamePicInfo's order: x, y, width, height, interval,
// count.
std::vector<GamePicInfo> SampleGamePics() {
  return {
      // Button sprites: three rows 26 high, 3 apart.
      {0, 35, 28, 26, 3, 3},     // 1 minimise
      {28, 35, 28, 26, 3, 3},    // 2 maximise
      {56, 35, 28, 26, 3, 3},    // 3 restore
      {84, 35, 28, 26, 3, 3},    // 4 close
      {112, 35, 28, 26, 3, 3},   // 5 boss key
      {140, 35, 28, 26, 3, 3},   // 6 settings
      {0, 125, 64, 22, 3, 3},    // 7 link
      {68, 125, 64, 22, 3, 3},   // 8 highlighted link
      {136, 125, 48, 22, 3, 3},  // 9 GS
      // Frame pieces.
      {0, 0, 6, 27, 0, 1},   // 10 top-left corner
      {8, 0, 4, 27, 0, 1},   // 11 band
      {14, 0, 6, 27, 0, 1},  // 12 top-right corner
      {22, 0, 3, 2, 0, 1},   // 13 left edge
      {27, 0, 3, 2, 0, 1},   // 14 right edge
      {32, 0, 4, 5, 0, 1},   // 15 bottom-left corner
      {38, 0, 2, 3, 0, 1},   // 16 bottom edge
      {42, 0, 4, 5, 0, 1},   // 17 bottom-right corner
  };
}

std::vector<std::int32_t> SampleEdgeImages() {
  // Records 10 to 17 of SampleGamePics, the frame pieces.
  return {10, 11, 12, 13, 14, 15, 16, 17};
}

EdgeSizes SampleEdgeSizes() {
  // Each pair repeats the width and height of records 10 to 17 in the same order.
  return {{6, 27}, {4, 27}, {6, 27}, {3, 2}, {3, 2}, {4, 5}, {2, 3}, {4, 5}};
}

GameButtonInfo MakeGameButton(int x, int y, int type, int image, const char* url) {
  GameButtonInfo b;
  b.x = x;
  b.y = y;
  b.type = type;
  b.image = image;
  // 16777215 matches the colour the parser gives a button without a color key.
  b.color = 16777215;
  CopyText(b.url, url);
  return b;
}

std::vector<GameButtonInfo> SampleGameButtons() {
  return {
      MakeGameButton(-28, 0, 5, 4),
      MakeGameButton(-56, 0, 6, 2),
      MakeGameButton(-56, 0, 10, 3),
      MakeGameButton(-84, 0, 7, 1),
      MakeGameButton(-112, 0, 8, 5),
      MakeGameButton(-140, 0, 11, 6),
      MakeGameButton(-208, 2, 1, 7, "http://127.0.0.1:8000/news.html"),
      MakeGameButton(-276, 2, 1, 7, "http://127.0.0.1:8000/forum.html?from=sample;page=1"),
      MakeGameButton(-344, 2, 12, 8, "http://127.0.0.1:8000/pay.html"),
      MakeGameButton(-396, 2, 13, 9),
  };
}

std::vector<MenuInfo> SampleMenus() {
  // Titles are UTF-8; CopyText cuts them by bytes to fit the field.
  const std::pair<const char*, int> entries[] = {
      {"重新启动", 1}, {"清除缓存", 2}, {"全屏切换 (F8)", 3}, {"当前版本：", 4}, {"开机自动启动", 5},
  };
  std::vector<MenuInfo> menus;
  for (const auto& [title, type] : entries) {
    MenuInfo m;
    CopyText(m.title, title);
    m.type = type;
    menus.push_back(m);
  }
  return menus;
}
