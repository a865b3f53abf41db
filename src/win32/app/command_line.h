#pragma once

#include <string>
#include <vector>

// The arguments of `commandLine` after the program path, split as the system splits a
// command line (quotes group, backslashes escape quotes) and converted to UTF-8.
std::vector<std::string> CommandLineArguments(const wchar_t* commandLine);
