// SimpleIni's template definitions, compiled once for the whole program; every other file
// sees only the declarations. Only the members the program calls are instantiated: the
// whole class would bring its number conversions (strtod, sprintf "%f") into the Windows
// program, whose linker keeps every function that has unwind tables.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

using SimpleIniA = CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;

template SimpleIniA::CSimpleIniTempl(bool, bool, bool);
template SimpleIniA::~CSimpleIniTempl();
template void SimpleIniA::Reset();
template SI_Error SimpleIniA::LoadData(const char*, size_t);
template const char* SimpleIniA::GetValue(const char*, const char*, const char*, bool*) const;
