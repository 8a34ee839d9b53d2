// A stand-in for the logging program's input window, for the check of the Windows program: a window
// of the logging program's class that writes each WM_COPYDATA it receives as one line
//   <code in hex> TAB <length> TAB <the bytes in hex>
// to the file named first on its command line, and answers with its own handle, as the program does.
// It ends when it is closed or after the number of seconds named second (default 300), so a check
// that fails half-way leaves nothing running.
//   logbook_window_stand_in.exe <record file> [seconds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring recordFile;

void Record(const COPYDATASTRUCT& data) {
  std::string line;
  char piece[32];
  std::snprintf(piece, sizeof piece, "%lX\t%lu\t", static_cast<unsigned long>(data.dwData),
                static_cast<unsigned long>(data.cbData));
  line += piece;
  const auto* bytes = static_cast<const unsigned char*>(data.lpData);
  for (DWORD i = 0; i < data.cbData; ++i) {
    std::snprintf(piece, sizeof piece, "%02X", bytes[i]);
    line += piece;
  }
  line += "\n";
  if (FILE* file = _wfopen(recordFile.c_str(), L"ab")) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA:
      Record(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return reinterpret_cast<LRESULT>(window);
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: logbook_window_stand_in <record file> [seconds]\n", stderr);
    return 2;
  }
  recordFile = argv[1];
  const long seconds = argc > 2 ? std::wcstol(argv[2], nullptr, 10) : 300;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TThwin";
  if (RegisterClassW(&windowClass) == 0) return 1;
  HWND window = CreateWindowExW(0, L"TThwin", L"HAMLOG stand-in", WS_OVERLAPPEDWINDOW, 900, 600, 300, 200, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return 1;
  // The input field the rig key goes to.
  CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, window, nullptr, GetModuleHandleW(nullptr),
                  nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  SetTimer(window, 1, static_cast<UINT>(seconds > 0 ? seconds : 300) * 1000u, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
