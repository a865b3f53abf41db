#pragma once

#include <string>
#include <vector>

// Replaces the running program file with a checked download, without a script, and starts
// the new program:
// 1. copies the download into a new file in the program's own folder (same file system, so
//    the renames below are atomic), with the program's permission bits, and syncs it to disk;
// 2. renames the program to the backup name beside it (a running program's file can be
//    renamed; the process keeps its image);
// 3. renames the new file to the program's name;
// 4. starts it with `arguments` (argv[0] is replaced by the program path), in the current
//    directory, without waiting.
// When a step fails, what was done is undone: the backup gets the program's name back and
// the new file is deleted, so the folder holds exactly what it held before. The backup of a
// swap that worked is deleted by the next start.
//
// True when the new program has been started and the caller should end.
bool SwapProgramFile(const std::string& programPath, const std::string& downloadPath,
                     const std::vector<std::string>& arguments);

// The backup's path: the backup name in the folder of `programPath`.
std::string ProgramBackupPath(const std::string& programPath);
