#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Desktop entries (the XDG desktop entry format) that start the program: the desktop
// launcher, the application-menu entry and the autostart entry of the Linux client.

struct DesktopEntryFields {
  std::string name;         // the label the desktop shows (UTF-8)
  std::string programPath;  // the program the entry starts
  std::string arguments;    // plain words after the program ("/autorun"), or empty
  std::string icon;         // an icon name or an absolute picture path; empty: none
  bool autostart = false;   // marks the entry as enabled for logon
};

// The entry's text, or nothing for a program path holding a line break or another control
// character, which an entry cannot carry. The path is quoted for the Exec key so that
// blanks, quotes, "$", "`", "%" and backslashes in it stay one argument. GLib checks that
// Exec's program exists before it collapses "%%" (in its load, not its launch), so a path
// holding "%" is started through "/bin/sh -c 'exec "$0" "$@"'" with the path as "$0": the
// first word then names a program that exists and the path reaches exec unchanged.
std::optional<std::string> DesktopEntryText(const DesktopEntryFields& fields);

// The words of an Exec value (after the string escapes are undone) as a launcher gives them
// to the program: "%%" becomes "%", other field codes are dropped, then the words are split
// at blanks with double quotes, single quotes and backslashes as the shell has them.
// Nothing when a quote is left open.
std::optional<std::vector<std::string>> DesktopExecWords(std::string_view exec);

// The program an entry's text starts: the first word of the Exec key of its
// "[Desktop Entry]" group, or the program handed to the "/bin/sh" form above. Nothing when
// the entry has no Exec.
std::optional<std::string> DesktopEntryProgram(std::string_view entryText);

// The launcher's file name: the shortcut's name (`initname`, or else the program file's
// base name) with ".desktop"; a "/" in `initname` becomes "_" as file names cannot hold it,
// and an empty name becomes "gameclient".
std::string DesktopLauncherFileName(std::string_view initname, std::string_view programPath);
