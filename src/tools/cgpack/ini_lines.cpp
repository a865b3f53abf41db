/*
 * Maps each section header and key of an INI text to its 1-based line number and lists the entries
 * in file order. The constructor makes one pass: it splits lines on CR LF, LF or CR, skips blank
 * and comment lines, tracks the current section, and records each key with the section above it.
 * Lookups lowercase both the stored and the requested names, so letter case never matters.
 */
#include "tools/cgpack/ini_lines.h"

namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

IniLines::IniLines(std::string_view text) {
  // The UTF-8 byte order mark is skipped only at the very start of the text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  int line = 0;
  while (!text.empty() || line == 0) {
    ++line;
    // Lines end with CR LF, LF or CR.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view current = Trim(text.substr(0, end));
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // CR LF counts as one line break, while a lone CR or a lone LF each end a line, so "a\r\rb"
      // gives three lines.
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      text.remove_prefix(end + (crlf ? 2 : 1));
    }
    // Blank and comment lines are still counted, so later line numbers stay right.
    if (current.empty() || current.front() == ';' || current.front() == '#') continue;
    if (current.front() == '[') {
      const std::size_t close = current.find(']');
      // A header with no ']' takes the rest of the line as the section name.
      section = std::string(Trim(current.substr(1, close == std::string_view::npos ? current.npos : close - 1)));
      // Only the first header of a section is kept, and repeated headers are not listed again in
      // sections_.
      if (sectionLines_.emplace(Lowercase(section), line).second) sections_.emplace_back(section, line);
      continue;
    }
    const std::size_t equals = current.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key(Trim(current.substr(0, equals)));
    entries_.push_back({section, key, line});
    // A later occurrence overwrites an earlier one, so KeyLine returns the last line of the key.
    keyLines_[{Lowercase(section), Lowercase(key)}] = line;
  }
}

int IniLines::KeyLine(std::string_view section, std::string_view key) const {
  const auto found = keyLines_.find({Lowercase(section), Lowercase(key)});
  return found == keyLines_.end() ? 0 : found->second;
}

int IniLines::SectionLine(std::string_view section) const {
  const auto found = sectionLines_.find(Lowercase(section));
  return found == sectionLines_.end() ? 0 : found->second;
}
