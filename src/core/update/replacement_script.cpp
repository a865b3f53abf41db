#include "update/replacement_script.h"

#include "app/update_leftover_names.h"

namespace {

std::string EscapePercent(std::string_view path) {
  std::string out;
  for (char c : path) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string Quoted(std::string_view path) {
  return '"' + EscapePercent(path) + '"';
}

std::string DoubleBackslashes(std::string_view line) {
  std::string out;
  for (char c : line) {
    out += c;
    if (c == '\\') out += '\\';
  }
  return out;
}

}  // namespace

std::string ReplacementScript(std::string_view programPath, std::string_view downloadPath,
                              std::string_view appDataDir) {
  const std::size_t slash = programPath.find_last_of('\\');
  const std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : programPath.substr(0, slash + 1);
  const std::string program = Quoted(programPath);
  const std::string backup = std::string(kUpdateBackupName);

  const std::string pathLines[] = {
      "rename " + program + " \"" + backup + '"',
      "rename  " + Quoted(downloadPath) + ' ' + Quoted(name),
      "move  " + Quoted(std::string(appDataDir) + '\\' + std::string(name)) + ' ' + program,
      "if not exist " + program + " rename " + Quoted(std::string(folder) + backup) + ' ' + Quoted(name),
      "start \"\" /normal " + program,
  };
  std::string script = "@chcp 65001 >nul\r\n@ping 127.0.0.1 -n 2 -w 1000 > nul \r\n";
  for (const std::string& line : pathLines) script += DoubleBackslashes(line) + "\r\n";
  return script;
}
