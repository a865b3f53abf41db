#include "app/autostart_entry.h"

#include <algorithm>

#include "app/program_base_name.h"

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// A value of type string: backslash, line breaks and tabs written as escapes.
std::string EscapeString(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += IsControl(c) ? ' ' : c; break;
    }
  }
  return out;
}

// One Exec argument in double quotes, with the characters that quoting alone does not
// protect escaped; "%" doubled so that it is no field code.
std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  return quoted;
}

}  // namespace

std::string AutostartFileName(std::string_view programPath) {
  std::string base = ProgramBaseName(programPath);
  if (base.empty()) base = "gameclient";
  return base + ".desktop";
}

std::optional<std::string> AutostartDesktopEntry(std::string_view programPath, std::string_view name) {
  if (programPath.empty() || std::any_of(programPath.begin(), programPath.end(), IsControl)) return std::nullopt;
  // The Exec value is itself a string value: its backslashes are escaped once more.
  const std::string exec = EscapeString(QuoteExecArgument(programPath) + " /autorun");
  return "[Desktop Entry]\nType=Application\nName=" + EscapeString(name) + "\nExec=" + exec +
         "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}
