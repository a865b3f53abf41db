#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where each section and key of an INI text stands, by the same line rules the client's
// parser follows. Names are kept as written; look-ups ignore letter case.
class IniLines {
 public:
  struct Entry {
    std::string section;
    std::string key;
    int line;
  };

  explicit IniLines(std::string_view text);

  // Line of the key's last occurrence (the one whose value counts), or 0 when absent.
  int KeyLine(std::string_view section, std::string_view key) const;
  // Line of the section's first header, or 0 when absent.
  int SectionLine(std::string_view section) const;

  const std::vector<Entry>& entries() const { return entries_; }
  // Sections in order of first appearance, with their lines.
  const std::vector<std::pair<std::string, int>>& sections() const { return sections_; }

 private:
  std::vector<Entry> entries_;
  std::vector<std::pair<std::string, int>> sections_;
  std::map<std::pair<std::string, std::string>, int> keyLines_;
  std::map<std::string, int> sectionLines_;
};

std::string Lowercase(std::string_view text);
