#pragma once

#include <string>
#include <string_view>

// The batch script that swaps the running program for a downloaded one and starts it.
// All paths are UTF-8; the script is meant to be stored as these exact bytes.
//
// It switches the console to UTF-8 first (the command interpreter reads each line of a
// batch file in the console's code page, whatever the file was written in, so paths with
// accents or Chinese characters would otherwise come out garbled), waits about a second
// for the program to end, renames the program to the backup name beside it, renames the
// download to the program's name and moves it into the program's place. When the new
// program is not in place after that, the backup gets the program's name back, so the
// user is never left without a program. Then the program is started, at normal priority
// (a child of the script would otherwise inherit the script's idle priority).
//
// Inside double quotes only "%" means anything to the interpreter in a batch file: every
// "%" of a path is doubled so that a folder named "100%" is not expanded. Every backslash
// of the path lines is doubled too; Windows reads a doubled separator as one.
std::string ReplacementScript(std::string_view programPath, std::string_view downloadPath, std::string_view appDataDir);
