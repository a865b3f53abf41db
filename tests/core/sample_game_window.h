#pragma once

// The game window's pieces of the sample distribution's cg.txt: its sprite records, the
// frame pieces edgeImage1..8 = 10..17, its title-bar buttons and its menu.

#include <cstdint>
#include <vector>

#include "core/gamewindow/edge_sprites.h"
#include "core/packed/config_records.h"

std::vector<GamePicInfo> SampleGamePics();
std::vector<std::int32_t> SampleEdgeImages();
// Band corners 6 x 27, band 4 x 27, side edges 3 x 2, bottom corners 4 x 5, bottom 2 x 3.
EdgeSizes SampleEdgeSizes();
std::vector<GameButtonInfo> SampleGameButtons();
std::vector<MenuInfo> SampleMenus();

// A game-button record; text fields are cut to fit.
GameButtonInfo MakeGameButton(int x, int y, int type, int image, const char* url = "");
