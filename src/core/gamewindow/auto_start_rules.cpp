/*
 * Derives the auto-start file path and registry strings from the program's path. AutoStartFolder's
 * result feeds AutoStartIniPath, and the command carries the "/autorun" switch that start-up looks
 * for as the first argument.
 */
#include "core/gamewindow/auto_start_rules.h"

#include <algorithm>

namespace {

std::string WithBackslash(std::string_view folder) {
  std::string out(folder);
  // An empty folder also gets the backslash, and a trailing forward slash counts as a separator
  // already present.
  if (out.empty() || (out.back() != '\\' && out.back() != '/')) out += '\\';
  return out;
}

bool SameFolder(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // Both lengths must match. "/" and "\" count as the same character, and only ASCII letters are
  // folded.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    if ((x == '/' || x == '\\') && (y == '/' || y == '\\')) return true;
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string AutoStartFolder(std::string_view programPath, std::string_view desktopFolder) {
  const std::size_t slash = programPath.find_last_of("\\/");
  // The folder keeps its trailing separator; a bare file name gives an empty folder.
  const std::string folder(slash == std::string_view::npos ? std::string_view() : programPath.substr(0, slash + 1));
  // Example: program "C:\Users\p\Desktop\L.exe" and desktop "C:\Users\p\Desktop" compare equal
  // once the backslash is added, so the result is "C:\".
  if (!desktopFolder.empty() && SameFolder(folder, WithBackslash(desktopFolder))) {
    return std::string(desktopFolder.substr(0, 3));
  }
  return folder;
}

std::string AutoStartIniPath(std::string_view folder) {
  return WithBackslash(folder) + kAutoStartIniName;
}

std::string AutoStartCommand(std::string_view programPath) {
  // The quotes keep a path that contains blanks together as one argument.
  return "\"" + std::string(programPath) + "\" /autorun";
}

std::string AutoStartValueName(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of("\\/");
  std::string name(slash == std::string_view::npos ? programPath : programPath.substr(slash + 1));
  // The dot is searched only in the file name. "C:\a.b\Launcher.exe" gives "Launcher", "x.y.exe"
  // gives "x.y", and a name without a dot stays whole.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}
