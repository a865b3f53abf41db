/*
 * Keeps the autostart switch as a desktop entry file under the user's config folder, named after
 * the program's own path.
 */
#include "gtk/gamewindow/auto_start.h"

#include <glib.h>
#include <glib/gstdio.h>

#include "core/app/autostart_entry.h"
#include "gtk/common/process.h"

namespace {

std::string AutostartFolder() {
  return std::string(g_get_user_config_dir()) + "/autostart";
}

std::string EntryPath(const std::string& programPath) {
  return AutostartFolder() + "/" + AutostartFileName(programPath);
}

}  // namespace

bool ReadAutoStart() {
  const auto program = OwnProgramPath();
  // The switch reads on exactly when the entry file exists; without the program's path it reads
  // off.
  return program && g_file_test(EntryPath(*program).c_str(), G_FILE_TEST_EXISTS);
}

void WriteAutoStart(bool on, const std::string& name) {
  const auto program = OwnProgramPath();
  if (!program) return;
  const std::string path = EntryPath(*program);
  if (!on) {
    // Removal failure, or no entry to remove, is ignored.
    g_unlink(path.c_str());
    return;
  }
  const auto entry = AutostartDesktopEntry(*program, name);
  if (!entry) return;
  // The folder is created, private to the user, before writing, since a fresh profile may lack it;
  // a failed write is ignored.
  g_mkdir_with_parents(AutostartFolder().c_str(), 0700);
  g_file_set_contents(path.c_str(), entry->data(), static_cast<gssize>(entry->size()), nullptr);
}
