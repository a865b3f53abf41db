#include "win32/launcher/layered_window.h"

namespace {

// GetProcAddress gives every function as one generic type; the caller knows the real one.
template <typename Function>
Function Find(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

LayeredWindowApi LookUpLayeredWindowApi() {
  LayeredWindowApi api;
  HMODULE user32 = LoadLibraryW(L"User32.DLL");
  if (user32 == nullptr) return api;
  api.updateLayeredWindow = Find<UpdateLayeredWindowFunction>(user32, "UpdateLayeredWindow");
  api.setLayeredWindowAttributes = Find<SetLayeredWindowAttributesFunction>(user32, "SetLayeredWindowAttributes");
  FreeLibrary(user32);
  return api;
}
