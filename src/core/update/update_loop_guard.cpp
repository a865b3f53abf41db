/*
 * Stores, checks and drops the mark that holds back a version whose swap was already started. The
 * mark is one file in the download folder, named after the running program, holding the program's
 * address and the version line, each followed by a line feed. All file access goes through the
 * UpdateFiles it is given.
 */
#include "core/update/update_loop_guard.h"

#include "core/app/program_base_name.h"
#include "core/update/update_worker.h"

namespace {

constexpr const char kGuardEnding[] = ".held-update";
// The mark holds an address and a version line; anything longer was not written by us.
constexpr std::size_t kGuardFileLimit = 4096;

std::string GuardText(std::string_view programUrl, std::string_view versionLine) {
  return std::string(programUrl) + "\n" + std::string(versionLine) + "\n";
}

}  // namespace

std::string JoinUpdatePath(std::string_view folder, std::string_view name) {
  // A folder starting with "/" is a Linux absolute path and gets "/"; any other folder gets "\".
  // Example: ("C:\data", "a") gives "C:\data\a", while ("/tmp/", "a") adds no second separator.
  const char separator = !folder.empty() && folder.front() == '/' ? '/' : '\\';
  std::string path(folder);
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += separator;
  return path + std::string(name);
}

std::string UpdateLoopGuardFileName(std::string_view programPath) {
  return ProgramBaseName(programPath) + kGuardEnding;
}

UpdateLoopGuard::UpdateLoopGuard(UpdateFiles& files, std::string_view downloadFolder, std::string_view programPath)
    : files_(files), path_(JoinUpdatePath(downloadFolder, UpdateLoopGuardFileName(programPath))) {}

bool UpdateLoopGuard::HoldsBack(std::string_view programUrl, std::string_view versionLine) const {
  // A missing mark (nullopt) never holds back. A present one must match the expected text byte for
  // byte, both line feeds included.
  const auto text = files_.ReadHead(path_, kGuardFileLimit + 1);
  return text && *text == GuardText(programUrl, versionLine);
}

bool UpdateLoopGuard::Remember(std::string_view programUrl, std::string_view versionLine) const {
  return files_.Write(path_, GuardText(programUrl, versionLine));
}

void UpdateLoopGuard::Forget() const {
  files_.Remove(path_);
}
