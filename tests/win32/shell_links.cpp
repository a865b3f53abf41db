/*
 * Reads shortcut files through the shell's link object. LoadLink creates an IShellLinkW and loads
 * the file through its IPersistFile interface. ShortcutTarget and ShortcutIconLocation each hold a
 * ComApartment for the call, then ask the loaded link for the target path or the icon location. A
 * failure at any step gives nullopt.
 */
#include "shell_links.h"

#include <windows.h>
// After windows.h, which they build on.
#include <shobjidl.h>
#include <wrl/client.h>

#include "win32/framework/com_apartment.h"

using Microsoft::WRL::ComPtr;

namespace {

ComPtr<IShellLinkW> LoadLink(const std::filesystem::path& link) {
  ComPtr<IShellLinkW> shellLink;
  ComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&shellLink))) ||
      FAILED(shellLink.As(&file)) || FAILED(file->Load(link.c_str(), STGM_READ))) {
    return nullptr;
  }
  return shellLink;
}

}  // namespace

std::optional<std::wstring> ShortcutTarget(const std::filesystem::path& link) {
  ComApartment com;
  ComPtr<IShellLinkW> shellLink = LoadLink(link);
  wchar_t path[MAX_PATH] = {};
  // GetPath returns S_FALSE when the link has no path, so requiring S_OK turns that case into
  // nullopt as well.
  if (shellLink == nullptr || shellLink->GetPath(path, MAX_PATH, nullptr, 0) != S_OK) return std::nullopt;
  return std::wstring(path);
}

std::optional<std::wstring> ShortcutIconLocation(const std::filesystem::path& link) {
  ComApartment com;
  ComPtr<IShellLinkW> shellLink = LoadLink(link);
  wchar_t path[MAX_PATH] = {};
  int index = 0;
  // Any success code is accepted here. A link without an icon gives an empty string, not nullopt.
  if (shellLink == nullptr || FAILED(shellLink->GetIconLocation(path, MAX_PATH, &index))) return std::nullopt;
  return std::wstring(path);
}
