/*
 * Replaces the running program file with a download through two renames in the program's folder,
 * keeping the old file as a backup, and then launches the replacement. SwapProgramFile drives the
 * order of the steps: WriteNewProgram stages a copy, the renames put it in place, SyncFolder makes
 * the folder entries durable, and Start spawns the new process. Each failure undoes the earlier
 * renames.
 */
#include "gtk/update/program_swap.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/app/update_leftover_names.h"
#include "gtk/common/file_descriptor.h"

namespace {

// The folder part of a path: "/opt/app/run" gives "/opt/app", "/run" gives "/", and a bare "run"
// gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Copies to end of input, retrying reads and writes that a signal interrupted and resuming a
// partial write where it stopped.
bool CopyAll(int from, int to) {
  char piece[64 * 1024];
  for (;;) {
    const ssize_t read = ::read(from, piece, sizeof piece);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return false;
    if (read == 0) return true;
    for (ssize_t done = 0; done < read;) {
      const ssize_t written = write(to, piece + done, static_cast<std::size_t>(read - done));
      if (written < 0 && errno == EINTR) continue;
      // A write that returns zero counts as a failure, so the loop cannot spin without making
      // progress.
      if (written <= 0) return false;
      done += written;
    }
  }
}

// Writes the download's bytes to a new file in `folder` and returns its path; empty when
// that fails (nothing is left then).
std::string WriteNewProgram(const std::string& folder, const std::string& downloadPath, mode_t mode) {
  const Fd source(open(downloadPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (source.get() < 0) return {};
  std::string path = folder + "/.update-XXXXXX";
  // mkostemp fills in the XXXXXX in place and creates the file exclusively, so an existing file is
  // never reused.
  Fd target(mkostemp(path.data(), O_CLOEXEC));
  if (target.get() < 0) return {};
  // The data is synced before the rename, so it is on disk before the file takes the program's
  // name.
  const bool ok = CopyAll(source.get(), target.get()) && fchmod(target.get(), mode) == 0 && fsync(target.get()) == 0;
  if (target.Close() && ok) return path;
  unlink(path.c_str());
  return {};
}

// Makes the renames in `folder` durable; a folder that cannot be synced changes nothing.
void SyncFolder(const std::string& folder) {
  const Fd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) fsync(fd.get());
}

bool Start(const std::string& programPath, const std::vector<std::string>& arguments) {
  std::vector<gchar*> argv;
  argv.push_back(const_cast<gchar*>(programPath.c_str()));
  // arguments[0] is skipped, and the new process gets programPath as its argv[0] instead.
  for (std::size_t i = 1; i < arguments.size(); ++i) argv.push_back(const_cast<gchar*>(arguments[i].c_str()));
  argv.push_back(nullptr);
  GError* error = nullptr;
  const gboolean started =
      g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  return started != FALSE;
}

}  // namespace

std::string ProgramBackupPath(const std::string& programPath) {
  return FolderOf(programPath) + "/" + kUpdateBackupName;
}

bool SwapProgramFile(const std::string& programPath, const std::string& downloadPath,
                     const std::vector<std::string>& arguments) {
  struct stat program {};
  // Only a regular file is swapped; its mode supplies the permission bits for the staged copy.
  if (stat(programPath.c_str(), &program) != 0 || !S_ISREG(program.st_mode)) return false;
  const std::string folder = FolderOf(programPath);
  const std::string fresh = WriteNewProgram(folder, downloadPath, program.st_mode & 07777);
  if (fresh.empty()) return false;

  const std::string backup = ProgramBackupPath(programPath);
  // If the program cannot be moved aside, nothing has changed yet except the staged copy, which is
  // deleted.
  if (std::rename(programPath.c_str(), backup.c_str()) != 0) {
    unlink(fresh.c_str());
    return false;
  }
  if (std::rename(fresh.c_str(), programPath.c_str()) != 0) {
    // The old program gets its name back first, and only then is the staged copy removed.
    std::rename(backup.c_str(), programPath.c_str());
    unlink(fresh.c_str());
    SyncFolder(folder);
    return false;
  }
  SyncFolder(folder);
  if (Start(programPath, arguments)) return true;
  // The backup takes its name back, replacing the new program in one step.
  std::rename(backup.c_str(), programPath.c_str());
  SyncFolder(folder);
  return false;
}
