// Finding and writing shortcuts in a folder that stands in for the desktop.

#include "win32/app/desktop_shortcut.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "core/app/desktop_shortcut_rules.h"
#include "shell_links.h"
#include "temp_dir.h"

namespace {

// The names FindFirstFile lists in `folder` for `pattern`, in the order it lists them.
std::vector<std::wstring> Listing(const std::filesystem::path& folder, const wchar_t* pattern) {
  // An empty list results when FindFirstFileW fails, for example because nothing matches the
  // pattern or the folder is missing.
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  HANDLE listing = FindFirstFileW((folder / pattern).c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return names;
  // A do-while loop is needed because FindFirstFileW has already filled `entry` with the first
  // name; the loop stops when FindNextFileW fails.
  do names.push_back(entry.cFileName);
  while (FindNextFileW(listing, &entry));
  FindClose(listing);
  return names;
}

std::wstring Upper(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
  return text;
}

// Every test gets fresh temporary folders for the programs and for the desktop; each program is a
// two-byte file beginning with MZ.
class DesktopShortcutTest : public testing::Test {
 protected:
  // A program file and a separate folder as the desktop.
  TempDir programDir;
  TempDir desktop;
  // Members are initialized in declaration order, so programDir must stay declared above program
  // and other, whose initializers write into it.
  std::wstring program = programDir.Write(L"client.exe", ToBytes("MZ")).wstring();
  std::wstring other = programDir.Write(L"other.exe", ToBytes("MZ")).wstring();

  // The full path of `name` inside the test's desktop folder.
  std::wstring Link(const std::wstring& name) const { return (desktop.path() / name).wstring(); }
};

TEST_F(DesktopShortcutTest, CreateShortcutWritesAndReplacesALinkToTheTarget) {
  CreateShortcut(other, Link(L"game.lnk"), nullptr);
  EXPECT_EQ(ShortcutTarget(Link(L"game.lnk")), other);

  // A file of the same name is replaced without asking.
  CreateShortcut(program, Link(L"game.lnk"), nullptr);
  EXPECT_EQ(ShortcutTarget(Link(L"game.lnk")), program);
  // Passing no icon location leaves none in the link; reading it back gives an empty string.
  EXPECT_EQ(ShortcutIconLocation(Link(L"game.lnk")), L"");

  CreateShortcut(program, Link(L"with icon.lnk"), other.c_str());
  EXPECT_EQ(ShortcutIconLocation(Link(L"with icon.lnk")), other);
}

TEST_F(DesktopShortcutTest, FindsOnlyAShortcutWhoseTargetIsTheProgramExactly) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::wstring, std::wstring>> links;  // name, target
    bool found;
  };
  // The comparison is exact in letter case: a link to the upper-cased path does not count, even
  // though it names the same file.
  const Case cases[] = {
      {"no shortcuts", {}, false},
      {"the program's, the only one", {{L"a.lnk", program}}, true},
      {"the program's under another name", {{L"a.lnk", other}, {L"my game.lnk", program}}, true},
      {"others only", {{L"a.lnk", other}, {L"b.lnk", other}}, false},
      {"the program's path in other letter case", {{L"a.lnk", Upper(program)}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    for (const auto& [name, target] : c.links) CreateShortcut(target, (folder.path() / name).wstring(), nullptr);
    EXPECT_EQ(FindDesktopShortcut(program, folder.path().wstring()), c.found);
  }
  // The shortcut's target really keeps the letter case it was given.
  TempDir folder;
  // Confirms the link keeps the upper-cased path, so the earlier false result comes from the
  // search's comparison and not from the link writer changing the case.
  CreateShortcut(Upper(program), (folder.path() / L"a.lnk").wstring(), nullptr);
  EXPECT_EQ(ShortcutTarget(folder.path() / L"a.lnk"), Upper(program));

  // An empty program path, an empty folder path and a folder that does not exist each give false
  // instead of an error.
  EXPECT_FALSE(FindDesktopShortcut(L"", desktop.path().wstring()));
  EXPECT_FALSE(FindDesktopShortcut(program, L""));
  EXPECT_FALSE(FindDesktopShortcut(program, (desktop.path() / L"missing").wstring()));
}

TEST_F(DesktopShortcutTest, UnreadableShortcutsDoNotMatchAndDoNotEndTheSearch) {
  desktop.Write(L"a empty.lnk", {});
  desktop.Write(L"b garbage.lnk", ToBytes("not a shell link"));
  std::filesystem::create_directory(desktop.path() / L"c folder.lnk");
  CreateShortcut(program, Link(L"d game.lnk"), nullptr);
  // The empty file, the non-link bytes and the folder all come before d in the listing; the assert
  // ensures the search has to pass over all three before reaching the match.
  ASSERT_EQ(Listing(desktop.path(), L"*.lnk").back(), L"d game.lnk");
  EXPECT_TRUE(FindDesktopShortcut(program, desktop.path().wstring()));
}

TEST_F(DesktopShortcutTest, GivesUpAfterTheLimitOfShortcutsThatDoNotMatch) {
  // Unreadable shortcuts count like shortcuts to other programs; the program's own comes
  // last in the listing.
  for (int n = 0; n < kMaxShortcutsExamined; ++n) desktop.Write(L"junk " + std::to_wstring(10000 + n) + L".lnk", {});
  CreateShortcut(program, Link(L"zz game.lnk"), nullptr);
  ASSERT_EQ(Listing(desktop.path(), L"*.lnk").back(), L"zz game.lnk");
  EXPECT_TRUE(FindDesktopShortcut(program, desktop.path().wstring())) << "found after exactly the limit";

  // junk 99999 still lists ahead of zz game.lnk, which raises the number of non-matching links in
  // front to the limit plus one.
  desktop.Write(L"junk 99999.lnk", {});
  ASSERT_EQ(Listing(desktop.path(), L"*.lnk").back(), L"zz game.lnk");
  EXPECT_FALSE(FindDesktopShortcut(program, desktop.path().wstring())) << "one more is too many";
}

}  // namespace
