/*
 * Derives the autostart entry's file name and text from the program path. The text is built by
 * DesktopEntryText with "/autorun" as the argument and the autostart flag set.
 */
#include "core/app/autostart_entry.h"

#include "core/app/desktop_entry.h"
#include "core/app/program_base_name.h"

std::string AutostartFileName(std::string_view programPath) {
  std::string base = ProgramBaseName(programPath);
  // A path ending in a separator, such as "/opt/", gives an empty base and so
  // "gameclient.desktop".
  if (base.empty()) base = "gameclient";
  return base + ".desktop";
}

std::optional<std::string> AutostartDesktopEntry(std::string_view programPath, std::string_view name) {
  return DesktopEntryText({.name = std::string(name),
                           .programPath = std::string(programPath),
                           .arguments = "/autorun",
                           .icon = {},
                           .autostart = true});
}
