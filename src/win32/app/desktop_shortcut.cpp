/*
 * Finds and makes desktop shortcuts through the shell's COM link object. MaintainDesktopShortcut
 * converts the paths to UTF-8 and lets the platform-free rules decide. The rules call back into
 * FindDesktopShortcut only when they need to know whether a shortcut exists. CreateShortcut then
 * writes the link under the rule-chosen name. Each function opens its own COM apartment for the
 * time it needs one.
 */
#include "win32/app/desktop_shortcut.h"

#include <windows.h>
// After windows.h, which they build on.
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include "core/app/desktop_shortcut_rules.h"
#include "win32/common/text.h"
#include "win32/framework/com_apartment.h"

using Microsoft::WRL::ComPtr;

namespace {

bool ShortcutPointsAt(const std::wstring& linkPath, const std::wstring& target) {
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
      FAILED(link.As(&file)) || FAILED(file->Load(linkPath.c_str(), STGM_READ))) {
    return false;
  }
  wchar_t path[MAX_PATH] = {};
  // Only S_OK counts; a link with no file-system path does not match.
  if (link->GetPath(path, MAX_PATH, nullptr, 0) != S_OK) return false;
  // Compared unit by unit, so letter case matters.
  return target == path;
}

}  // namespace

std::optional<std::wstring> DesktopFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return std::nullopt;
  }
  return std::wstring(path);
}

bool FindDesktopShortcut(const std::wstring& programPath, const std::wstring& desktopFolder) {
  if (programPath.empty() || desktopFolder.empty()) return false;
  WIN32_FIND_DATAW entry{};
  HANDLE listing = FindFirstFileW((desktopFolder + L"\\*.lnk").c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return false;

  bool found = false;
  {
    ComApartment com;
    int unmatched = 0;
    // Without COM no shortcut can be read, so none matches.
    if (com.ok()) {
      do {
        if (ShortcutPointsAt(desktopFolder + L"\\" + entry.cFileName, programPath)) {
          found = true;
          break;
        }
      } while (++unmatched <= kMaxShortcutsExamined && FindNextFileW(listing, &entry));
    }
  }
  FindClose(listing);
  return found;
}

void CreateShortcut(const std::wstring& target, const std::wstring& linkPath, const wchar_t* iconLocation) {
  ComApartment com;
  if (!com.ok()) return;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)))) return;
  link->SetPath(target.c_str());
  if (iconLocation != nullptr) link->SetIconLocation(iconLocation, 0);
  ComPtr<IPersistFile> file;
  // TRUE makes the saved file the link's current file. A failed save is not reported.
  if (SUCCEEDED(link.As(&file))) file->Save(linkPath.c_str(), TRUE);
}

void MaintainDesktopShortcut(const LauncherSettings& settings, const std::wstring& programPath,
                             const std::wstring& currentDirectory, const std::wstring& desktopFolder) {
  // The rules work on UTF-8, which compares equal exactly when the UTF-16 paths do.
  const std::string program = ToNarrow(programPath, CodePage::kUtf8);
  const std::string current = ToNarrow(currentDirectory, CodePage::kUtf8);
  const std::string desktop = ToNarrow(desktopFolder, CodePage::kUtf8);
  // The lambda defers the desktop scan, so it runs only when the rules ask for it.
  if (!ShouldCreateDesktopShortcut({settings.BoLihk, current, desktop},
                                   [&] { return FindDesktopShortcut(programPath, desktopFolder); })) {
    return;
  }
  // initname is UTF-8 like every configuration text.
  const std::string name = DesktopShortcutName(settings.initname, program);
  // The UTF-8 name goes back to UTF-16 to form the link path.
  CreateShortcut(programPath, desktopFolder + L"\\" + ToWide(name, CodePage::kUtf8), nullptr);
}
