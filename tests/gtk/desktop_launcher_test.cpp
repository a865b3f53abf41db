/*
 * Checks that the desktop entries this code writes are accepted and started by GLib's own
 * desktop-entry launcher. Each test works in a fresh temporary folder and builds a shell-script
 * program there that records the path it was started as and its arguments in a report file. It
 * then writes entries through the code under test, starts them through GDesktopAppInfo and
 * compares the report. The autostart test covers folder names with quotes, shell characters,
 * percent signs and non-ASCII text; the launcher tests run MaintainDesktopLaunchers against
 * desktop, menu and icon folders under the temporary root and check which entry files remain and
 * what they start.
 */
#include <gio/gdesktopappinfo.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "core/app/autostart_entry.h"
#include "core/app/desktop_entry.h"
#include "gtk/app/desktop_shortcut.h"

namespace {

std::string ReadFile(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  // An unreadable file gives "(missing)", so a comparison fails with a readable value; the text is
  // copied before the GLib buffer is freed.
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return "(missing)";
  std::string text(contents, length);
  g_free(contents);
  return text;
}

// Through a new file renamed into place: this GLib, told to write in place, keeps the old
// file's tail when the new text is shorter.
void WriteFile(const std::string& path, const std::string& text, int mode = 0644) {
  // ASSERT_TRUE in a void helper returns only from this helper, so the calling test carries on
  // after a failed write.
  ASSERT_TRUE(g_file_set_contents_full(path.c_str(), text.data(), static_cast<gssize>(text.size()),
                                       G_FILE_SET_CONTENTS_CONSISTENT, mode, nullptr))
      << path;
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  // A folder that cannot be opened gives an empty set, so a missing folder compares like an empty
  // one.
  if (GDir* dir = g_dir_open(folder.c_str(), 0, nullptr)) {
    while (const char* name = g_dir_read_name(dir)) names.insert(name);
    g_dir_close(dir);
  }
  return names;
}

void RemoveTree(const std::string& path) {
  // A symlink to a folder is unlinked, not descended, so removal stays inside the tree it was
  // given.
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) && !g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) {
    for (const std::string& name : FilesIn(path)) RemoveTree(path + "/" + name);
    g_rmdir(path.c_str());
  } else {
    g_unlink(path.c_str());
  }
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // GLib replaces the XXXXXX to give each test its own folder; TearDown removes it with
    // everything in it.
    gchar* made = g_dir_make_tmp("desktop-launcher-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    root_ = made;
    g_free(made);
  }
  void TearDown() override { RemoveTree(root_); }

  // A program at `folder`/gameclient that writes its own path and its arguments, a line each,
  // into the file `report`.
  std::string MakeProgram(const std::string& folder) {
    EXPECT_EQ(g_mkdir_with_parents(folder.c_str(), 0755), 0) << folder;
    const std::string program = folder + "/gameclient";
    // printf writes "$0" and then each argument on a line of its own, so a program started with no
    // arguments reports only its path and a newline.
    WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + report() + "'\n", 0755);
    return program;
  }
  std::string report() const { return root_ + "/report.txt"; }

  std::string root_;
};

// Loads an entry with GLib, as the desktop does, and starts it; what the program received.
std::string LaunchWithGLib(const std::string& entryPath, const std::string& report) {
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entryPath.c_str());
  if (info == nullptr) return "(GLib rejected the entry)";
  // The old report goes first, so a program that never runs leaves "(missing)" rather than the
  // previous launch's output.
  g_unlink(report.c_str());
  GPid pid = 0;
  GError* error = nullptr;
  // G_SPAWN_DO_NOT_REAP_CHILD keeps the child for waitpid below, and the callback stores its pid
  // through the user-data pointer; waiting ensures the script has finished writing before the
  // report is read.
  const gboolean started = g_desktop_app_info_launch_uris_as_manager(
      info, nullptr, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
      [](GDesktopAppInfo*, GPid child, gpointer data) { *static_cast<GPid*>(data) = child; }, &pid, &error);
  g_object_unref(info);
  if (!started) {
    std::string message = error != nullptr ? error->message : "?";
    g_clear_error(&error);
    return "(not started: " + message + ")";
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return ReadFile(report);
}

class AutostartEntryInGLib : public TempFolder {};

// Every path the quoting rule allows loads in GLib and reaches the program as itself.
TEST_F(AutostartEntryInGLib, LoadsAndStartsTheProgramOfEveryPath) {
  // Each name tests the quoting: spaces, shell quotes and expansions, a backslash, and percent
  // forms that an Exec line would otherwise take as field codes.
  const char* folders[] = {
      "plain",       "a b",  "quote\"d", "single'q", "dollar$HOME", "back`tick`",
      "back\\slash", "100%", "100%u",    "%%f",      "x=1%",        "示例 游戏",
  };
  for (const char* folder : folders) {
    const std::string program = MakeProgram(root_ + "/" + folder);
    const auto entry = AutostartDesktopEntry(program, "Game");
    ASSERT_TRUE(entry) << folder;
    const std::string entryPath = root_ + "/entry.desktop";
    WriteFile(entryPath, *entry);
    // The autostart entry passes the single argument /autorun, so the report is the program's path
    // followed by that argument.
    EXPECT_EQ(LaunchWithGLib(entryPath, report()), program + "\n/autorun\n") << *entry;
  }
}

LauncherSettings Settings(bool wanted, const char* initname) {
  LauncherSettings settings{};
  settings.BoLihk = wanted;
  // strncpy copies at most one byte less than the buffer, and the zero-initialised settings keep
  // the last byte zero, so initname stays terminated.
  std::strncpy(settings.initname, initname, sizeof settings.initname - 1);
  return settings;
}

class DesktopLaunchers : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    // Only the desktop folder is made here; the menu and icon folders are left for the code under
    // test to create.
    places_ = {root_ + "/Desktop", root_ + "/share/applications", root_ + "/share/icons"};
    g_mkdir(places_.desktopFolder.c_str(), 0755);
    // The folder name ends in '%', so every entry in these tests must quote a percent sign in
    // Exec.
    program_ = MakeProgram(root_ + "/my game%");
  }
  void Maintain(bool wanted = true, const char* initname = "示例游戏", const std::string& cwd = "/home") {
    MaintainDesktopLaunchers(Settings(wanted, initname), program_, cwd, places_);
  }

  DesktopLauncherPlaces places_;
  std::string program_;
};

TEST_F(DesktopLaunchers, MadeOnTheDesktopAndInTheMenuStartingTheProgramWithItsIcon) {
  Maintain();
  const std::string desktopEntry = places_.desktopFolder + "/示例游戏.desktop";
  const std::string menuEntry = places_.applicationsFolder + "/示例游戏.desktop";
  EXPECT_EQ(FilesIn(places_.desktopFolder), std::set<std::string>{"示例游戏.desktop"});
  EXPECT_EQ(FilesIn(places_.applicationsFolder), std::set<std::string>{"示例游戏.desktop"});
  EXPECT_EQ(ReadFile(desktopEntry), ReadFile(menuEntry));

  // Executable on the desktop, which file managers ask of a desktop file they start.
  GStatBuf status;
  ASSERT_EQ(g_stat(desktopEntry.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0755u);
  // Entries made by MaintainDesktopLaunchers start the program with no arguments, unlike the
  // autostart entry.
  EXPECT_EQ(LaunchWithGLib(desktopEntry, report()), program_ + "\n");

  GKeyFile* keys = g_key_file_new();
  ASSERT_TRUE(g_key_file_load_from_file(keys, menuEntry.c_str(), G_KEY_FILE_NONE, nullptr));
  gchar* name = g_key_file_get_string(keys, "Desktop Entry", "Name", nullptr);
  gchar* icon = g_key_file_get_string(keys, "Desktop Entry", "Icon", nullptr);
  EXPECT_STREQ(name, "示例游戏");
  EXPECT_EQ(std::string(icon != nullptr ? icon : ""), places_.iconFolder + "/示例游戏.png");
  const std::string picture = ReadFile(places_.iconFolder + "/示例游戏.png");
  // Only the PNG signature of the icon is checked, not the picture.
  EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
  g_free(name);
  g_free(icon);
  g_key_file_free(keys);
}

// Which entries start-up leaves in each folder, for a given start.
TEST_F(DesktopLaunchers, ConditionsAndEntriesAlreadyThere) {
  const std::string other = "[Desktop Entry]\nType=Application\nName=x\nExec=/usr/bin/other\n";
  struct Case {
    const char* what;
    bool wanted;
    bool fromDesktop;
    bool desktopExists;
    const char* existingName;  // an entry placed in both folders before the start
    bool existingIsOurs;
    std::set<std::string> expected;  // in each folder that exists
  };
  // An entry of ours under another name counts as the launcher, so none is added. A foreign entry
  // under our name is replaced, as the check below requires it to start program_. A start from the
  // desktop folder, or with no launcher wanted, makes nothing.
  const Case cases[] = {
      {"not asked for", false, false, true, nullptr, false, {}},
      {"started from the desktop folder", true, true, true, nullptr, false, {}},
      {"renamed by the player", true, false, true, "mine.desktop", true, {"mine.desktop"}},
      {"another program's entry", true, false, true, "mine.desktop", false, {"mine.desktop", "示例游戏.desktop"}},
      {"same name, another program", true, false, true, "示例游戏.desktop", false, {"示例游戏.desktop"}},
      {"no desktop folder", true, false, false, nullptr, false, {"示例游戏.desktop"}},
  };
  for (const Case& c : cases) {
    // Each case starts with no desktop folder and no share tree, so no case sees files left by an
    // earlier one.
    RemoveTree(places_.desktopFolder);
    RemoveTree(root_ + "/share");
    if (c.desktopExists) g_mkdir(places_.desktopFolder.c_str(), 0755);
    if (c.existingName != nullptr) {
      g_mkdir_with_parents(places_.applicationsFolder.c_str(), 0755);
      const std::string text =
          c.existingIsOurs
              ? *DesktopEntryText(
                    {.name = "mine", .programPath = program_, .arguments = "", .icon = {}, .autostart = false})
              : other;
      for (const auto& folder : {places_.desktopFolder, places_.applicationsFolder}) {
        WriteFile(folder + "/" + c.existingName, text);
      }
    }
    // The working folder is the desktop folder only for the case started from there; every other
    // case uses the root.
    Maintain(c.wanted, "示例游戏", c.fromDesktop ? places_.desktopFolder : root_);
    EXPECT_EQ(FilesIn(places_.applicationsFolder), c.expected) << c.what;
    if (c.desktopExists) {
      EXPECT_EQ(FilesIn(places_.desktopFolder), c.expected) << c.what;
    } else {
      EXPECT_FALSE(g_file_test(places_.desktopFolder.c_str(), G_FILE_TEST_EXISTS)) << c.what << ": folder made";
    }
    // Whatever carries the program's name starts the program.
    for (const auto& folder : {places_.desktopFolder, places_.applicationsFolder}) {
      // Checked only where our name is expected and the folder exists.
      if (c.expected.count("示例游戏.desktop") != 0 && g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) {
        EXPECT_EQ(DesktopEntryProgram(ReadFile(folder + "/示例游戏.desktop")), program_) << c.what;
      }
    }
  }
}

TEST_F(DesktopLaunchers, NamedAfterTheProgramWithoutInitname) {
  // An empty initname names the entry after the program file, gameclient.
  Maintain(true, "");
  EXPECT_EQ(FilesIn(places_.desktopFolder), std::set<std::string>{"gameclient.desktop"});
  // A second start finds it and writes nothing new.
  Maintain(true, "other name");
  EXPECT_EQ(FilesIn(places_.desktopFolder), std::set<std::string>{"gameclient.desktop"});
  EXPECT_EQ(FilesIn(places_.applicationsFolder), std::set<std::string>{"gameclient.desktop"});
}

}  // namespace
