/*
 * Builds game distributions from the sample config folder, which is found relative to the test
 * program. Each file in that folder is packed under config/, and cg.txt is edited as text before
 * packing. Replace and SetKey throw when the sample lacks the text they expect, so a changed
 * sample makes the tests fail instead of silently giving other settings.
 */
#include "game_distribution.h"

#include <stdexcept>

#include "win32/common/process.h"

namespace {

std::filesystem::path TestProgramDir() {
  // value() throws if the test program's own path is unknown.
  return std::filesystem::path(OwnProgramPath().value()).parent_path();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("sample settings lack " + from);
  return text.replace(at, from.size(), to);
}

// Replaces the whole line of `key`.
std::string SetKey(const std::string& text, const std::string& key, const std::string& value) {
  // Searching for a newline before key= matches only a key at the start of a line and only the
  // full key name, so Url cannot match firstUrl; the key therefore cannot be on the first line.
  const std::size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) throw std::runtime_error("sample settings lack " + key);
  const std::size_t end = text.find('\n', at + 1);
  // For example, with "a\nfoo=1\nbar=2\n", key foo and value 9: at=1 and end=7, giving "a\n" +
  // "foo=9" + "\nbar=2\n".
  return text.substr(0, at + 1) + key + "=" + value + text.substr(end);
}

}  // namespace

std::filesystem::path SampleConfigDir() {
  // The macro is joined to the test program's folder, and lexically_normal folds any .. parts
  // without touching the disk.
  return (TestProgramDir() / CG_SAMPLE_CONFIG_FROM_TESTS).lexically_normal();
}

Bytes GameSettings(const std::vector<std::pair<std::string, std::string>>& changes) {
  const Bytes sample = ReadFileBytes(SampleConfigDir() / "cg.txt");
  std::string text(sample.begin(), sample.end());
  // Each edit changes only the first match. They run before `changes`, so a change to firstUrl or
  // BoLihk takes precedence over them.
  text = Replace(text, "\nfirstUrl=\n", "\nfirstUrl=http://127.0.0.1:9/game.html\n");
  text = Replace(text, "\nBoLihk=1\n", "\nBoLihk=0\n");
  for (const auto& [key, value] : changes) text = SetKey(text, key, value);
  return ToBytes(text);
}

Items GameDistribution(const std::string& leftOut, const std::vector<std::pair<std::string, std::string>>& changes) {
  Items items;
  for (const auto& entry : std::filesystem::directory_iterator(SampleConfigDir())) {
    const std::string name = entry.path().filename().string();
    // leftOut is compared with the bare file name, without config/; the empty default matches no
    // file.
    if (name == leftOut) continue;
    // Items follow the directory iteration order.
    items.emplace_back("config/" + name, name == "cg.txt" ? GameSettings(changes) : ReadFileBytes(entry.path()));
  }
  return items;
}
