/*
 * Reduces a program path to its bare file name for shortcut and entry names.
 */
#include "core/app/program_base_name.h"

std::string ProgramBaseName(std::string_view programPath) {
  std::string_view base = programPath;
  if (const std::size_t slash = base.find_last_of("\\/"); slash != std::string_view::npos)
    base.remove_prefix(slash + 1);
  // Only the last dot is cut, so ".profile" gives an empty name.
  if (const std::size_t dot = base.rfind('.'); dot != std::string_view::npos) base = base.substr(0, dot);
  return std::string(base);
}
