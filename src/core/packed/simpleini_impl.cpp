// SimpleIni's template definitions, compiled once for the whole program; every other file
// sees only the declarations. Only the members the program calls are instantiated: the
// whole class would bring its number conversions (strtod, sprintf "%f") into the Windows
// program, whose linker keeps every function that has unwind tables.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

// Each member is named through the class's template-id: an explicit instantiation may not
// name it through a typedef.
#define CG_SIMPLE_INI CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>

template CG_SIMPLE_INI::CSimpleIniTempl(bool, bool, bool);
template CG_SIMPLE_INI::~CSimpleIniTempl();
template void CG_SIMPLE_INI::Reset();
template SI_Error CG_SIMPLE_INI::LoadData(const char*, size_t);
template const char* CG_SIMPLE_INI::GetValue(const char*, const char*, const char*, bool*) const;

#undef CG_SIMPLE_INI
