/*
 * Names the .lnk shortcut and decides whether start-up looks for one; the caller's slower
 * existence search runs only after this says yes.
 */
#include "core/app/desktop_shortcut_rules.h"

#include "core/app/program_base_name.h"

std::string DesktopShortcutName(std::string_view initname, std::string_view programPath) {
  return (initname.empty() ? ProgramBaseName(programPath) : std::string(initname)) + ".lnk";
}

bool ShouldLookForDesktopShortcut(const DesktopShortcutConditions& conditions) {
  return conditions.currentDirectory != conditions.desktopFolder && conditions.BoLihk;
}
