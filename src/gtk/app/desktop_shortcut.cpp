/*
 * Creates desktop entries for the running program in the user's desktop folder and the application
 * menu's folder, but only where the shared start-up conditions call for one and no entry there
 * already starts the program. Existing entries are found by scanning the folder with size-capped
 * reads. The icon PNG is taken from the program's embedded icon and is written only when its bytes
 * changed. Each entry is then written whole, and the desktop copy is made executable and marked
 * trusted.
 */
#include "gtk/app/desktop_shortcut.h"

#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <optional>

#include "core/app/desktop_entry.h"
#include "core/app/desktop_shortcut_rules.h"
#include "core/app/program_icon.h"
#include "core/packed/field_text.h"
#include "gtk/common/process.h"
#include "gtk/common/program_icon_file.h"

namespace {

// Desktop entries are small; a larger file in the folder is not read.
constexpr gsize kMaxEntrySize = 64 * 1024;

std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, and a trailing slash is not doubled: Join("/a/", "b") and
  // Join("/a", "b") both give "/a/b".
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
  GStatBuf status;
  // The stat comes first, so directories, special files and files over 64 KiB are refused before
  // any bytes are read.
  if (g_stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<gsize>(status.st_size) > kMaxEntrySize) {
    return std::nullopt;
  }
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return std::nullopt;
  // The copy uses the returned length, so embedded NULs are kept; GLib allocated the buffer, so
  // g_free releases it.
  std::string text(contents, length);
  g_free(contents);
  return text;
}

// Writes the program's icon as "<name>.png" in `folder` unless that file holds it already;
// the path to put in an entry, or empty when there is none.
std::string WriteIcon(const std::string& folder, const std::string& name) {
  const auto png = LargestPngInIcon({kProgramIconFile, kProgramIconFileSize});
  if (png.empty()) return {};
  const std::string path = Join(folder, name + ".png");
  const std::string bytes(png.begin(), png.end());
  // An icon file already holding these bytes is left untouched; one that is missing, unreadable or
  // over the size cap reads as nullopt and is rewritten.
  if (ReadSmallFile(path) == bytes) return path;
  // If either the folder or the file cannot be made, the entry gets no icon, because the path
  // returned is empty.
  if (g_mkdir_with_parents(folder.c_str(), 0755) != 0 ||
      !g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
    return {};
  }
  return path;
}

bool WriteEntry(const std::string& path, const std::string& text, bool trusted) {
  // The consistent flag writes through a temporary file and a rename, so a reader never sees half
  // an entry; the desktop copy gets mode 0755.
  if (!g_file_set_contents_full(path.c_str(), text.data(), static_cast<gssize>(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, trusted ? 0755 : 0644, nullptr)) {
    return false;
  }
  if (trusted) {
    // Only where GIO keeps metadata (the desktop's own file system service); elsewhere the
    // executable bit is what file managers look at.
    GFile* file = g_file_new_for_path(path.c_str());
    // Failure here is ignored; the entry is already written, and true is returned either way.
    g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
  }
  return true;
}

}  // namespace

DesktopLauncherPlaces UserDesktopLauncherPlaces() {
  const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
  const std::string data = g_get_user_data_dir();
  // Without an XDG desktop folder, ~/Desktop is used; both other places sit under the user's data
  // folder.
  return {desktop != nullptr ? desktop : Join(g_get_home_dir(), "Desktop"), Join(data, "applications"),
          Join(data, "icons")};
}

bool FindDesktopLauncher(const std::string& programPath, const std::string& folder) {
  // An empty program path or folder never matches.
  if (programPath.empty() || folder.empty()) return false;
  GDir* listing = g_dir_open(folder.c_str(), 0, nullptr);
  if (listing == nullptr) return false;
  bool found = false;
  int unmatched = 0;
  while (const char* name = g_dir_read_name(listing)) {
    if (!g_str_has_suffix(name, ".desktop")) continue;
    const auto text = ReadSmallFile(Join(folder, name));
    if (text && DesktopEntryProgram(*text) == programPath) {
      found = true;
      break;
    }
    // Only .desktop files that did not match are counted, so other names never use up the limit;
    // the scan stops at the (kMaxShortcutsExamined + 1)th miss.
    if (++unmatched > kMaxShortcutsExamined) break;
  }
  g_dir_close(listing);
  return found;
}

void MaintainDesktopLaunchers(const LauncherSettings& settings, const std::string& programPath,
                              const std::string& currentDirectory, const DesktopLauncherPlaces& places) {
  const std::string initname = FieldText(settings.initname);
  const std::string fileName = DesktopLauncherFileName(initname, programPath);
  // The file name without ".desktop" names the icon file and is the entry's name when initname is
  // empty.
  const std::string base = fileName.substr(0, fileName.size() - std::string_view(".desktop").size());
  const DesktopShortcutConditions conditions{settings.BoLihk, currentDirectory, places.desktopFolder};
  // The desktop folder is not made; the menu's folder is the desktop's standard place.
  const bool onDesktop =
      g_file_test(places.desktopFolder.c_str(), G_FILE_TEST_IS_DIR) &&
      ShouldCreateDesktopShortcut(conditions, [&] { return FindDesktopLauncher(programPath, places.desktopFolder); });
  const bool inMenu = ShouldCreateDesktopShortcut(
      conditions, [&] { return FindDesktopLauncher(programPath, places.applicationsFolder); });
  if (!onDesktop && !inMenu) return;

  // The icon is written only when at least one entry will be.
  const auto text = DesktopEntryText({.name = initname.empty() ? base : initname,
                                      .programPath = programPath,
                                      .arguments = "",
                                      .icon = WriteIcon(places.iconFolder, base),
                                      .autostart = false});
  // When no entry text can be built, no entry is written.
  if (!text) return;
  if (onDesktop) WriteEntry(Join(places.desktopFolder, fileName), *text, true);
  // A missing menu folder is made first; if that fails, there is no menu entry, and the desktop
  // entry is not affected.
  if (inMenu && g_mkdir_with_parents(places.applicationsFolder.c_str(), 0755) == 0) {
    WriteEntry(Join(places.applicationsFolder, fileName), *text, false);
  }
}

void MaintainDesktopLaunchers(const LauncherSettings& settings) {
  const auto program = OwnProgramPath();
  const auto directory = CurrentDirectory();
  // When either path cannot be found, nothing is done.
  if (program && directory) MaintainDesktopLaunchers(settings, *program, *directory, UserDesktopLauncherPlaces());
}
