/*
 * Writes desktop entries and reads back the program they start. Writing quotes the path for Exec,
 * switches to the /bin/sh form when the path holds "%", and then string-escapes the whole Exec
 * value. Reading reverses this in the same order: EntryValue finds the raw Exec, UnescapeString
 * undoes the string escapes, and DesktopExecWords removes field codes and shell quoting. The
 * /bin/sh form is then recognised by comparing words with kShell and kExecScript, so changing
 * either constant stops entries already written from being read back.
 */
#include "core/app/desktop_entry.h"

#include <algorithm>

#include "core/app/program_base_name.h"

namespace {

// What "/bin/sh -c" runs for a path holding "%": the program in "$0", its arguments after it.
constexpr std::string_view kShell = "/bin/sh";
// Quoted by QuoteExecArgument, this becomes "exec \"\$0\" \"\$@\"" in Exec; reading unescapes it
// back to this exact text.
constexpr std::string_view kExecScript = "exec \"$0\" \"$@\"";

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Only ASCII controls count; bytes from 0x80 up, as in UTF-8, pass.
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
      // Controls without an escape become a space. In practice this applies only to name and icon,
      // because DesktopEntryText rejects a path holding any control.
      default: out += IsControl(c) ? ' ' : c; break;
    }
  }
  return out;
}

std::string UnescapeString(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash as the last character has nothing to escape and is kept literally.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (const char next = text[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: out += '\\', out += next; break;  // not an escape: kept as written
    }
  }
  return out;
}

// One Exec argument in double quotes, with the characters that quoting alone does not
// protect escaped; "%" doubled so that it is no field code.
std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    // Inside double quotes the shell still interprets these four characters, so each gets a
    // backslash.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  return quoted;
}

std::string ExecValue(std::string_view programPath, std::string_view arguments) {
  std::string exec;
  // For example, the path "/g/50%" gives /bin/sh -c "exec \"\$0\" \"\$@\"" "/g/50%%".
  if (programPath.find('%') != std::string_view::npos) {
    exec = std::string(kShell) + " -c " + QuoteExecArgument(kExecScript) + " ";
  }
  exec += QuoteExecArgument(programPath);
  // Arguments are appended unquoted, so they must be plain words.
  if (!arguments.empty()) exec += " " + std::string(arguments);
  return exec;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The raw value of `key` in the "[Desktop Entry]" group; the first one counts.
std::optional<std::string_view> EntryValue(std::string_view text, std::string_view key) {
  bool inGroup = false;
  while (!text.empty()) {
    // On a last line without a newline, find gives npos and min clamps it to the end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Every group header resets the flag. A later group therefore ends the search area, and a
      // repeated "[Desktop Entry]" header opens it again.
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    // The key must match exactly, so a localized key such as "Exec[de]" does not count.
    if (inGroup && equals != std::string_view::npos && Trim(line.substr(0, equals)) == key) {
      return Trim(line.substr(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DesktopEntryText(const DesktopEntryFields& fields) {
  const std::string_view path = fields.programPath;
  if (path.empty() || std::any_of(path.begin(), path.end(), IsControl)) return std::nullopt;
  std::string text = "[Desktop Entry]\nType=Application\nName=" + EscapeString(fields.name) +
                     "\nExec=" + EscapeString(ExecValue(path, fields.arguments)) + "\n";
  if (!fields.icon.empty()) text += "Icon=" + EscapeString(fields.icon) + "\n";
  text += "Terminal=false\n";
  if (fields.autostart) text += "X-GNOME-Autostart-enabled=true\n";
  return text;
}

std::optional<std::vector<std::string>> DesktopExecWords(std::string_view exec) {
  std::string expanded;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    // "%%" becomes "%", while any other code, such as "%U", is dropped together with its letter. A
    // "%" as the last character is kept.
    if (exec[i] != '%' || i + 1 == exec.size()) {
      expanded += exec[i];
    } else if (exec[++i] == '%') {
      expanded += '%';
    }
  }
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (std::size_t i = 0; i < expanded.size(); ++i) {
    const char c = expanded[i];
    // Consecutive blanks produce no empty words because inWord is still false after the first
    // blank.
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    // The quoted text is taken literally and the word goes on after the closing quote: 'a'b gives
    // ab.
    if (c == '\'') {
      const std::size_t close = expanded.find('\'', i + 1);
      if (close == std::string::npos) return std::nullopt;
      word.append(expanded, i + 1, close - i - 1);
      i = close;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i == expanded.size()) return std::nullopt;
        if (expanded[i] == '"') break;
        // Inside double quotes, a backslash escapes only ", `, $, backslash and newline; before
        // any other character it is kept. For example, "\a" stays \a.
        if (expanded[i] == '\\' && i + 1 < expanded.size() &&
            std::string_view("\"`$\\\n").find(expanded[i + 1]) != std::string_view::npos) {
          ++i;
        }
        word += expanded[i];
      }
    } else if (c == '\\' && i + 1 < expanded.size()) {
      word += expanded[++i];
    } else {
      word += c;
    }
  }
  // A lone "" still yields one empty word because the quote set inWord.
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<std::string> DesktopEntryProgram(std::string_view entryText) {
  const auto exec = EntryValue(entryText, "Exec");
  if (!exec) return std::nullopt;
  const auto words = DesktopExecWords(UnescapeString(*exec));
  if (!words || words->empty()) return std::nullopt;
  // Entries shorter than this or with different first words fall back to the first word.
  if (words->size() >= 4 && (*words)[0] == kShell && (*words)[1] == "-c" && (*words)[2] == kExecScript) {
    return (*words)[3];
  }
  return words->front();
}

std::string DesktopLauncherFileName(std::string_view initname, std::string_view programPath) {
  std::string name = initname.empty() ? ProgramBaseName(programPath) : std::string(initname);
  // Replacement runs before the empty check; "a/b" becomes "a_b.desktop".
  std::replace(name.begin(), name.end(), '/', '_');
  if (name.empty()) name = "gameclient";
  return name + ".desktop";
}
