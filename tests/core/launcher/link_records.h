#pragma once

// Link records as the launcher's cg.txt carries them, for the launcher's tests.

#include <cstddef>
#include <cstring>

#include "core/packed/config_records.h"

template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
}

inline LinkInfo MakeLink(int type, int x, int y, int width, int height, const char* url = "_blank") {
  LinkInfo link;
  CopyText(link.url, url);
  link.x = x;
  link.y = y;
  link.width = width;
  link.height = height;
  link.type = type;
  return link;
}
