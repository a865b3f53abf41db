/*
 * Wraps process-level chores: finding the program's own file and the current directory, deleting
 * update leftovers and restarting.
 */
#include "gtk/common/process.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/app/update_leftover_names.h"
#include "gtk/update/program_swap.h"

std::optional<std::string> OwnProgramPath() {
  // readlink writes no terminator, so the returned length bounds the string; a result filling all
  // 4096 bytes may be cut and is refused.
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // A full buffer means the path was cut.
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<std::string> CurrentDirectory() {
  gchar* directory = g_get_current_dir();
  if (directory == nullptr) return std::nullopt;
  std::string result(directory);
  g_free(directory);
  return result;
}

void RemoveUpdateLeftovers(const std::string& directory) {
  // Each name is tried on its own; a missing file simply fails to unlink and the next is tried.
  for (const char* name : kUpdateLeftoverNames) unlink((directory + "/" + name).c_str());
}

void RemoveUpdateBackup(const std::string& programPath) {
  unlink(ProgramBackupPath(programPath).c_str());
}

void RestartProgram() {
  const std::optional<std::string> program = OwnProgramPath();
  if (!program) return;
  gchar* argv[] = {const_cast<gchar*>(program->c_str()), nullptr};
  // The child inherits the current directory and environment; spawn errors are discarded.
  g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, nullptr);
}
