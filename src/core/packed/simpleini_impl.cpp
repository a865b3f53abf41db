// SimpleIni's template definitions, compiled and instantiated once for the whole program;
// every other file sees only the declarations.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

template class CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;
