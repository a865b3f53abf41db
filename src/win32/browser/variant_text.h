#pragma once

#include <oaidl.h>
#include <windows.h>

#include <string_view>

// The text of an event or call argument: a BSTR held directly, by reference, or in a
// VARIANT passed by reference (as the browser control passes URLs). Empty for anything
// else. The view lives as long as the VARIANT's string.
std::wstring_view TextOf(const VARIANT& value);
