#pragma once

#include <string>
#include <string_view>

class UpdateFiles;

// Keeps a failed swap from being tried again and again. Whenever the update check is about
// to swap the program, it first remembers the program's address and the version line it is
// installing, in a small file beside the downloads. A swap that works starts a program that
// is no older than that line, so its own check finds nothing newer and forgets the mark. A
// swap that fails (a program folder the player cannot write, a locked file) leaves the old
// program running with the mark in place: its checks then pass over that version line, and
// fetch nothing, until the version file announces another line or another address.
//
// The mark is written before the swap starts rather than after it fails, so it holds however
// the swap ends: by the script on Windows after the process has gone, or by the process
// itself on Linux.
class UpdateLoopGuard {
 public:
  // The mark of the program `programPath`, in the folder `downloadFolder`.
  UpdateLoopGuard(UpdateFiles& files, std::string_view downloadFolder, std::string_view programPath);

  // True when `versionLine` from `programUrl` is the one whose swap was started last time.
  bool HoldsBack(std::string_view programUrl, std::string_view versionLine) const;
  // Marks `versionLine` from `programUrl` as the one being installed; false when the mark
  // could not be written.
  bool Remember(std::string_view programUrl, std::string_view versionLine) const;
  // Drops the mark (nothing newer is offered any more).
  void Forget() const;

  const std::string& path() const { return path_; }

 private:
  UpdateFiles& files_;
  std::string path_;
};

// The mark's file name for the program `programPath`: its base name and a fixed ending.
std::string UpdateLoopGuardFileName(std::string_view programPath);

// `name` in `folder`, joined with the folder's own separator ("/" for a folder that begins
// with "/", "\" otherwise).
std::string JoinUpdatePath(std::string_view folder, std::string_view name);
