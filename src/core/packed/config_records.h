#pragma once

#include <cstdint>

// The settings of one distribution as the client keeps them: fixed-size fields named
// after their cg.txt keys. Text fields hold UTF-8 bytes, zero-terminated, cut to fit.

struct LauncherSettings {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t topLeftImage = 0;
  std::int32_t topRightImage = 0;
  std::int32_t bottomLeftImage = 0;
  std::int32_t bottomRight = 0;
  std::int32_t topImage = 0;
  std::int32_t leftImage = 0;
  std::int32_t logx = 0;
  std::int32_t logy = 0;
  std::int32_t titlex = 0;
  std::int32_t titley = 0;
  std::int32_t titleWidth = 0;
  std::int32_t titleHeight = 0;
  std::int32_t htmlHeadHeight = 0;
  std::int32_t force = 0;
  char title[128] = {};
  char from[64] = {};
  char initname[64] = {};
  char firstUrl[128] = {};
  bool BoLihk = false;
  char notityTitle[64] = {};
  char notifyCloseTitle[64] = {};
  char clearFlashTitle[64] = {};
  char clearFlashMsg[128] = {};
  char versionUrl[128] = {};
  char exeUrl[128] = {};
  std::int32_t port = 0;
  char server[64] = {};
  char version[64] = {};
  char closeMsg[128] = {};
  std::int32_t titleColor = 0;
  std::int32_t loginCenterColor = 0;
  std::int32_t minGameWidth = 0;
  std::int32_t minGameHeight = 0;
  char gsurl[128] = {};
  // Browser engine version the Windows client asks of the system's browser control for
  // itself (0 leaves the system's choice alone).
  std::int32_t browserMode = 0;
  // Comma-separated origins, besides those of the pages the client is told to show, whose
  // documents may call the client from page script.
  char trustedOrigins[512] = {};
  // The IP-echo page: a web address whose reply holds the caller's public address between
  // square brackets. Empty: the client identity carries 127.0.0.1 without asking.
  char ipEchoUrl[256] = {};
  // Base64 of the public key that signs this distribution's updates; without it the
  // client installs no update.
  char updateKey[128] = {};
};

// A launcher link button or page area ("link%d").
struct LinkInfo {
  char url[256] = {};
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t type = 0;
};

// An entry of the game window's settings menu ("menu%d").
struct MenuInfo {
  char title[64] = {};
  std::int32_t type = 0;
};

// A sprite rectangle in config/style.png ("gamePic%d").
struct GamePicInfo {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t interval = 0;
  std::int32_t count = 0;
};

// A title-bar button of the game window ("gamebutton%d").
struct GameButtonInfo {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t type = 0;
  std::int32_t image = 0;
  std::int32_t color = 0;
  char title[64] = {};
  char url[256] = {};
  char tips[64] = {};
};
