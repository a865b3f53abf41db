#include "app/desktop_shortcut_rules.h"

#include "app/program_base_name.h"

std::string DesktopShortcutName(std::string_view initname, std::string_view programPath) {
  return (initname.empty() ? ProgramBaseName(programPath) : std::string(initname)) + ".lnk";
}

bool ShouldMaintainDesktopShortcut(bool wanted, std::string_view currentDirectory, std::string_view desktopFolder) {
  return currentDirectory != desktopFolder && wanted;
}
