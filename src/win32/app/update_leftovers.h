#pragma once

#include <string>

// Deletes the files a previous self-update left in `directory`, whatever they contain.
// A read-only leftover loses that attribute first, so that it goes too. A leftover that
// still cannot be deleted (a folder of that name, a file in use) stays, unreported.
void RemoveUpdateLeftovers(const std::wstring& directory);

// Deletes the replaced program that a self-update keeps beside the program file, in
// `programFolder`: start-up may run from another current directory, and the copy would
// otherwise stay there for good.
void RemoveUpdateBackup(const std::wstring& programFolder);
