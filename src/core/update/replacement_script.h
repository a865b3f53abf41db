#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The batch script that swaps the running program for a downloaded one and starts it.
//
// The paths do not appear in the script's text: they reach it as environment variables of
// the interpreter that runs it. The interpreter reads each line of a batch file in the
// console's code page, whatever the file was written in, so a path with accents or Chinese
// characters written into the text would come out garbled; and a "%" in a path written into
// the text would be read as the start of a variable. The script reads the variables with
// delayed expansion, which inserts a value as it is, without decoding or expanding it again,
// so every path the system can hold arrives intact.
//
// The script waits about a second for the program to end (with the system folder's ping,
// called by its full path: a bare name would be looked up in the current directory first),
// renames the program to the backup name beside it and moves the download, under the unique
// name it was checked under, into the program's place. No other file can take its place on
// the way: nothing is ever moved by the program's name. When the new program is not in
// place after that, the backup gets the program's name back, so the user is never left
// without a program. Then the program is started, at normal priority (a child of the
// script would otherwise inherit the script's idle priority), in the current directory the
// old program had.
//
// The script depends on no current directory of its own: every path in it is a full one.
// (The interpreter may not even be able to use the program's current directory: on a
// network share it falls back to the Windows folder.)
struct ReplacementScript {
  std::string text;  // ASCII, CR LF line ends
  // Name and value (UTF-8) of each variable the text reads.
  std::vector<std::pair<std::string, std::string>> environment;
};

ReplacementScript MakeReplacementScript(std::string_view programPath, std::string_view downloadPath,
                                        std::string_view currentDirectory, std::string_view systemFolder);
