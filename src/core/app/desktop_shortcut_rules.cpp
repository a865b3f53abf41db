#include "app/desktop_shortcut_rules.h"

std::string DesktopShortcutName(std::string_view initname, std::string_view programPath) {
  if (!initname.empty()) return std::string(initname) + ".lnk";
  std::string_view base = programPath;
  if (const std::size_t slash = base.rfind('\\'); slash != std::string_view::npos) base.remove_prefix(slash + 1);
  if (const std::size_t dot = base.rfind('.'); dot != std::string_view::npos) base = base.substr(0, dot);
  return std::string(base) + ".lnk";
}

bool ShouldMaintainDesktopShortcut(bool wanted, std::string_view currentDirectory, std::string_view desktopFolder) {
  return currentDirectory != desktopFolder && wanted;
}
