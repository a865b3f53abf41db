#pragma once

#include <string>
#include <string_view>

// The program file's name as the user knows it: the part of `programPath` after the last
// folder separator ("\" or "/"), without the part from its last "." on. "C:\Games\a.b.exe"
// gives "a.b".
std::string ProgramBaseName(std::string_view programPath);
