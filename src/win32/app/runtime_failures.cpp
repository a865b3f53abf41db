// How the program ends when C++ code fails in a way nothing can handle: an exception that
// nobody catches, or a standard-library precondition broken (a string or vector grown past
// its maximum size, an index out of range).
//
// The definitions below take the place of the standard library's own in the static link
// of the program. Its defaults do the same thing (report, then abort), but the default
// terminate handler names the exception's type through the library's C++ demangler, and
// the helpers that throw std::logic_error and its kin carry the library's second,
// copy-on-write std::string with them: about 90 KB of the program for a message that a
// windowed program shows no one. The program's own failures are values, never exceptions
// (only std::bad_alloc is caught, where an allocation may fail), so nothing catches the
// logic errors: ending at the point of failure is what an uncaught throw did as well.
//
// The program links this file; the test programs keep the library's own behaviour.

#include <cxxabi.h>
#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

// Appends `text` to the line being built in `line`, cut at its end.
void Append(char (&line)[512], std::size_t& length, const char* text) {
  while (*text != '\0' && length + 1 < sizeof line) line[length++] = *text++;
  line[length] = '\0';
}

// Writes one line to the standard error stream, if the program has one, and to the
// debugger, then aborts. No allocation (the failure may be the memory running out) and no
// printf (whose floating-point formatting the program otherwise does without).
[[noreturn]] void ReportAndAbort(const char* kind, const char* detail) {
  char line[512];
  std::size_t length = 0;
  Append(line, length, "gameclient: ");
  Append(line, length, kind);
  if (detail != nullptr) {
    Append(line, length, ": ");
    Append(line, length, detail);
  }
  Append(line, length, "\n");
  OutputDebugStringA(line);
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error != nullptr && error != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(error, line, static_cast<DWORD>(length), &written, nullptr);
  }
  std::abort();
}

}  // namespace

namespace __gnu_cxx {

// The library's default terminate handler, replaced: the exception's text, or its type's
// name as the compiler spells it, instead of the demangled name.
void __verbose_terminate_handler() {
  static bool terminating = false;
  if (terminating) ReportAndAbort("terminate called recursively", nullptr);
  terminating = true;
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (type == nullptr) ReportAndAbort("terminate called without an active exception", nullptr);
  try {
    throw;
  } catch (const std::exception& exception) {
    ReportAndAbort("uncaught exception", exception.what());
  } catch (...) {
    ReportAndAbort("uncaught exception of type", type->name());
  }
}

}  // namespace __gnu_cxx

namespace std {

// Exceptions without a message text: thrown as the library does, so that handlers of
// std::bad_alloc keep working.
void __throw_bad_alloc() {
  throw bad_alloc();
}
void __throw_bad_array_new_length() {
  throw bad_array_new_length();
}
void __throw_bad_cast() {
  throw bad_cast();
}
void __throw_bad_typeid() {
  throw bad_typeid();
}
void __throw_bad_exception() {
  throw bad_exception();
}

// The ones that carry a message text end the program here.
void __throw_logic_error(const char* what) {
  ReportAndAbort("logic_error", what);
}
void __throw_domain_error(const char* what) {
  ReportAndAbort("domain_error", what);
}
void __throw_invalid_argument(const char* what) {
  ReportAndAbort("invalid_argument", what);
}
void __throw_length_error(const char* what) {
  ReportAndAbort("length_error", what);
}
void __throw_out_of_range(const char* what) {
  ReportAndAbort("out_of_range", what);
}
// The format's arguments are left out: the format names the failed check.
void __throw_out_of_range_fmt(const char* format, ...) {
  ReportAndAbort("out_of_range", format);
}
void __throw_runtime_error(const char* what) {
  ReportAndAbort("runtime_error", what);
}
void __throw_range_error(const char* what) {
  ReportAndAbort("range_error", what);
}
void __throw_overflow_error(const char* what) {
  ReportAndAbort("overflow_error", what);
}
void __throw_underflow_error(const char* what) {
  ReportAndAbort("underflow_error", what);
}

}  // namespace std
