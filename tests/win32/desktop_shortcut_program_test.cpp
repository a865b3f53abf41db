// The client program's desktop shortcut, on the real desktop folder of the Wine prefix.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <string>

#include "client_run.h"
#include "distribution.h"
#include "shell_links.h"
#include "temp_dir.h"
#include "win32/app/desktop_shortcut.h"

namespace {

// Where a shortcut in a case points: the program file itself, the program's path upper-cased, or a
// second program in the same folder.
enum class Target { kProgram, kProgramInOtherCase, kOther };

using Links = std::map<std::wstring, Target>;

std::wstring Upper(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
  return text;
}

class DesktopShortcutProgram : public testing::Test {
 protected:
  // The test works on the real desktop folder and TearDown deletes every .lnk found there, so it
  // refuses to start while any shortcut exists rather than remove one it did not make.
  void SetUp() override {
    const std::optional<std::wstring> folder = DesktopFolder();
    ASSERT_TRUE(folder.has_value());
    desktop = *folder;
    ASSERT_TRUE(std::filesystem::is_directory(desktop));
    ASSERT_TRUE(ShortcutsOnDesktop().empty()) << "the desktop must start without shortcuts";
  }
  // Each case leaves the desktop as it found it.
  void TearDown() override {
    for (const auto& [name, target] : ShortcutsOnDesktop()) std::filesystem::remove(desktop / name);
  }

  // The desktop's shortcuts with their targets.
  std::map<std::wstring, std::wstring> ShortcutsOnDesktop() const {
    std::map<std::wstring, std::wstring> links;
    for (const auto& entry : std::filesystem::directory_iterator(desktop)) {
      if (entry.path().extension() == L".lnk") {
        // A shortcut whose target cannot be read is still listed, with the text (unreadable) as
        // its target, so it fails the comparison instead of vanishing from it.
        links[entry.path().filename().wstring()] = ShortcutTarget(entry.path()).value_or(L"(unreadable)");
      }
    }
    return links;
  }

  std::filesystem::path desktop;
};

TEST_F(DesktopShortcutProgram, MadeWhenMissingAndAskedForOnly) {
  struct Case {
    const char* what;
    std::string initname;
    std::wstring programName;
    bool wanted;
    bool startedFromDesktop;
    Links before;
    Links after;
  };
  // Each case gives initname, whether BoLihk asks for a shortcut, the program's file name, whether
  // it starts with the desktop as current directory, and the shortcuts before and after the run.
  // For example, a.b.exe with no initname gives a.b.lnk: only the last extension is dropped.
  const Case cases[] = {
      {"missing: named after initname",
       "示例游戏",
       L"client.exe",
       true,
       false,
       {},
       {{L"示例游戏.lnk", Target::kProgram}}},
      {"missing, no initname: named after the program",
       "",
       L"a.b.exe",
       true,
       false,
       {},
       {{L"a.b.lnk", Target::kProgram}}},
      {"found under another name",
       "示例游戏",
       L"client.exe",
       true,
       false,
       {{L"我的游戏.lnk", Target::kProgram}},
       {{L"我的游戏.lnk", Target::kProgram}}},
      {"same name pointing elsewhere: replaced",
       "示例游戏",
       L"client.exe",
       true,
       false,
       {{L"示例游戏.lnk", Target::kOther}},
       {{L"示例游戏.lnk", Target::kProgram}}},
      {"target differing in letter case only: does not count",
       "示例游戏",
       L"client.exe",
       true,
       false,
       {{L"upper.lnk", Target::kProgramInOtherCase}},
       {{L"upper.lnk", Target::kProgramInOtherCase}, {L"示例游戏.lnk", Target::kProgram}}},
      {"started from the desktop folder", "示例游戏", L"client.exe", true, true, {}, {}},
      {"not asked for", "示例游戏", L"client.exe", false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // linkCount=1 together with the picture lets start-up reach the launcher, which RunClient
    // closes; BoLihk=1 asks for the shortcut.
    const std::string settings =
        "linkCount=1\nBoLihk=" + std::string(c.wanted ? "1" : "0") + "\ninitname=" + c.initname + "\n";
    const auto program =
        dir.Write(c.programName, PackedClient({{"config/cg.txt", CgText(settings)}, {"config/main1.png", SmallPng()}}));
    const auto other = dir.Write(L"other.exe", ToBytes("MZ"));
    const auto targetPath = [&](Target target) {
      switch (target) {
        case Target::kProgram: return program.wstring();
        case Target::kProgramInOtherCase: return Upper(program.wstring());
        case Target::kOther: return other.wstring();
      }
      return std::wstring();
    };
    // The shortcuts that exist beforehand are written directly, with no icon.
    for (const auto& [name, target] : c.before) CreateShortcut(targetPath(target), (desktop / name).wstring(), nullptr);

    // An empty path runs the program from its own folder; only the case that starts from the
    // desktop folder expects no shortcut to be made.
    const ClientRun run = RunClient({program, c.startedFromDesktop ? desktop : std::filesystem::path()});
    EXPECT_EQ(run.exitCode, 0u);
    // No box means start-up went through in every case.
    EXPECT_FALSE(run.box.has_value());

    std::map<std::wstring, std::wstring> expected;
    for (const auto& [name, target] : c.after) expected[name] = targetPath(target);
    EXPECT_EQ(ShortcutsOnDesktop(), expected);
    // Clears the desktop after each case so the next one starts empty; gtest calls TearDown again
    // after the test, and that call finds nothing left to delete.
    TearDown();
  }
}

}  // namespace
