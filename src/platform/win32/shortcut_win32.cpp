/*
 * Tells a shortcut by its extension and asks the shell for the path it points to; a failure at any
 * COM step yields nullopt.
 */
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "platform/shortcut.h"

namespace tarnwick::platform {

bool IsShortcut(const std::filesystem::path& path) {
  std::wstring extension = path.extension().wstring();
  // Lower-cased first, so "Report.LNK" matches too.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension == L".lnk";
}

// The shell link object, its persist-file interface, Load, Resolve and GetPath; every interface
// obtained is released, and the component system uninitialised, on every path.
std::optional<std::filesystem::path> ResolveShortcut(const std::filesystem::path& shortcut) {
  const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::optional<std::filesystem::path> target;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      // Load must come first, as it gives the link its data; SLR_NO_UI keeps a missing target from
      // opening a dialog.
      if (SUCCEEDED(file->Load(shortcut.wstring().c_str(), 0)) && SUCCEEDED(link->Resolve(nullptr, SLR_NO_UI))) {
        wchar_t path[MAX_PATH] = {};
        // GetPath can succeed with an empty path when the target is not a file, hence the second
        // test.
        if (SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)) && path[0] != L'\0') target = std::filesystem::path(path);
      }
      file->Release();
    }
    link->Release();
  }
  // S_FALSE (already initialised on this thread) counts as success and needs its own
  // CoUninitialize; a failed call must not be balanced.
  if (SUCCEEDED(initialised)) CoUninitialize();
  return target;
}

}  // namespace tarnwick::platform
