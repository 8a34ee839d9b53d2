// The Win32 side of the platform layer, exercised on Windows (or under Wine): the logging
// program's window found by its class and program folder and sent copy-data fields, password
// protection with DPAPI, the settings file's save, the library loader and the logbook helper, serial
// device names and shell links.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logbook/first_qso.h"
#include "logbook/hamlog_library.h"
#include "logbook/logbook_helper_protocol.h"
#include "platform/atomic_file.h"
#include "platform/desktop_windows.h"
#include "platform/dynamic_library.h"
#include "platform/secret_protection.h"
#include "platform/serial_device.h"
#include "platform/serial_port.h"
#include "platform/shortcut.h"
#include "platform/wave_player.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

fs::path TestFolder(const char* name) {
  const fs::path folder = fs::temp_directory_path() / ("tarnwick-win32-" + std::to_string(GetCurrentProcessId()) + "-" + name);
  fs::create_directories(folder);
  return folder;
}

fs::path ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(std::wstring(path, length)).parent_path();
}

// A window of the logging program's input class, in this process: it writes down every copy-data
// message and answers with its own handle, as the logging program does.
struct Received {
  ULONG_PTR code;
  std::string text;
  DWORD length;
};
std::vector<Received> received;

// The input window's edit: the rig key arrives as a posted key-down, with Ctrl held in the
// keyboard state of the thread that owns it.
std::vector<std::pair<WPARAM, bool>> keys;

LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) keys.emplace_back(wParam, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK LogbookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    received.push_back({data->dwData, std::string(static_cast<const char*>(data->lpData)), data->cbData});
    return reinterpret_cast<LRESULT>(window);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32Desktop, TheLoggingProgramsWindowIsFoundByItsFolderAndReceivesTheFields) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = LogbookWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TThwin";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND window = CreateWindowExW(0, L"TThwin", L"HAMLOG", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);

  std::unique_ptr<platform::DesktopWindows> desktop = platform::MakeDesktopWindows();
  ASSERT_TRUE(desktop->Available());
  const std::vector<platform::LogbookWindow> found = desktop->FindLogbookWindows();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].window, reinterpret_cast<platform::WindowId>(window));
  const std::u8string folder = (ProgramFolder() / "").u8string();
  EXPECT_EQ(found[0].folder, std::string(reinterpret_cast<const char*>(folder.data()), folder.size()));

  // The fields as the transfer sends them: code, text (CP932, zero-terminated) and its length.
  received.clear();
  EXPECT_EQ(desktop->SendCopyData(found[0].window, 0xB0000, "JA1ABC"), static_cast<std::intptr_t>(found[0].window));
  EXPECT_EQ(desktop->SendCopyData(found[0].window, 0x20006, "7.02500"), static_cast<std::intptr_t>(found[0].window));
  const std::string kanji = "\x8D\xB2\x89\xEA\x8C\xA7";  // 佐賀県 in CP932
  desktop->SendCopyData(found[0].window, 0x2000C, kanji);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].code, 0xB0000u);
  EXPECT_EQ(received[0].text, "JA1ABC");
  EXPECT_EQ(received[0].length, 6u);
  EXPECT_EQ(received[1].code, 0x20006u);
  EXPECT_EQ(received[1].text, "7.02500");
  EXPECT_EQ(received[2].text, kanji);
  EXPECT_EQ(received[2].length, 6u);

  // The window's normal rectangle, for the mouse; no "TEdit" child here, so no key is held.
  const std::optional<platform::WindowRect> rect = desktop->NormalRect(found[0].window);
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->right - rect->left, 300);
  // No "TEdit" child yet: no key is held.
  EXPECT_FALSE(desktop->HoldModifiers(found[0].window, true, false, false));
  WNDCLASSW editClass{};
  editClass.lpfnWndProc = EditWindowProc;
  editClass.hInstance = GetModuleHandleW(nullptr);
  editClass.lpszClassName = L"TEdit";
  ASSERT_NE(RegisterClassW(&editClass), 0);
  HWND edit = CreateWindowExW(0, L"TEdit", L"", WS_CHILD, 0, 0, 50, 20, window, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  keys.clear();
  ASSERT_TRUE(desktop->HoldModifiers(found[0].window, true, false, false));
  desktop->PostKeyDown(VK_HOME);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  desktop->ReleaseModifiers();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first, static_cast<WPARAM>(VK_HOME));
  EXPECT_TRUE(keys[0].second);
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);  // restored
  DestroyWindow(window);
  UnregisterClassW(L"TEdit", GetModuleHandleW(nullptr));
  UnregisterClassW(L"TThwin", GetModuleHandleW(nullptr));
  EXPECT_TRUE(desktop->FindLogbookWindows().empty());
}

TEST(Win32SecretProtection, APasswordSurvivesARoundTripAndAForeignValueReadsAsNothing) {
  std::unique_ptr<platform::SecretProtection> protection = platform::MakeUserSecretProtection();
  const std::string sealed = protection->Protect("secret パスワード");
  EXPECT_NE(sealed.find("secret"), 0u);
  const std::optional<std::string> opened = protection->Unprotect(sealed);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, "secret パスワード");
  // What this user's DPAPI did not seal reads as nothing. (A sealed value damaged in transit is
  // refused by Windows' DPAPI; Wine's does not check the seal, so that case is not tested here.)
  EXPECT_FALSE(protection->Unprotect("not sealed at all").has_value());
  EXPECT_FALSE(protection->Unprotect("").has_value());
}

TEST(Win32AtomicFile, TheSettingsFileIsReplacedWholeAndAReadOnlyOneIsRefused) {
  const fs::path folder = TestFolder("atomic");
  const fs::path file = folder / "tarnwick.ini";
  ASSERT_TRUE(platform::ReplaceFileContent(file, "first"));
  ASSERT_TRUE(platform::ReplaceFileContent(file, "second, longer"));
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  EXPECT_EQ(text, "second, longer");
  // Nothing is left beside it.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);
  // A settings file that is a symbolic link stays one: the file it points at is replaced. Wine
  // makes such links as links of the host system, which do not behave as Windows' do.
  const fs::path link = folder / "linked.ini";
  const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!wine && (CreateSymbolicLinkW(link.c_str(), file.c_str(), 0x2 /* unprivileged create */) != 0 ||
                CreateSymbolicLinkW(link.c_str(), file.c_str(), 0) != 0)) {
    ASSERT_TRUE(platform::ReplaceFileContent(link, "through the link"));
    EXPECT_TRUE(fs::is_symlink(link));
    std::ifstream target(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(target)), std::istreambuf_iterator<char>()),
              "through the link");
    target.close();
    fs::remove(link);
  }
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(platform::ReplaceFileContent(file, "third"));
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  fs::remove_all(folder);
}

TEST(Win32Library, ALibraryIsLoadedByItsFullPathAndItsEntryPointsFound) {
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  const fs::path kernel = fs::path(std::wstring(system, length)) / "kernel32.dll";
  platform::DynamicLibrary library(kernel);
  ASSERT_TRUE(library.Loaded()) << library.Error();
  EXPECT_NE(library.Symbol("GetTickCount"), nullptr);
  EXPECT_EQ(library.Symbol("NoSuchEntryPoint"), nullptr);
  platform::DynamicLibrary missing(TestFolder("library") / "hamlog50.dll");
  EXPECT_FALSE(missing.Loaded());
}

TEST(Win32SerialDevice, PortsFromTenOnAreNamedWithTheDevicePrefix) {
  EXPECT_EQ(platform::RigSerialDevice(8, "").shownName, "COM9:");
  EXPECT_EQ(platform::RigSerialDevice(8, "").systemName, "COM9");
  EXPECT_EQ(platform::RigSerialDevice(9, "").shownName, "\\\\.\\COM10:");
  EXPECT_EQ(platform::RigSerialDevice(9, "").systemName, "\\\\.\\COM10");
  EXPECT_EQ(platform::RigSerialDevice(0, "COM7").systemName, "COM7");
  // Where the test run provides a port 10 (tools/windows-tests.sh links Wine's COM10 to a device),
  // the long form opens it.
  if (GetEnvironmentVariableW(L"TARNWICK_TEST_COM10", nullptr, 0) == 0) return;
  const std::string name = platform::RigSerialDevice(9, "").systemName;
  HANDLE port = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(port, INVALID_HANDLE_VALUE) << name;
  if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
}

// Where the test run links Wine's COM11 and COM12 to the two ends of a pseudo-terminal pair
// (tools/windows-tests.sh), the rig's port is opened, set and written through SetCommState and
// WriteFile, and what it wrote arrives at the other end. (Wine does not refuse a second opening of
// a port, as Windows does, so that is not checked here.)
TEST(Win32SerialPort, TheRigsPortWritesItsBytesWithItsLineSettings) {
  if (GetEnvironmentVariableW(L"TARNWICK_TEST_COM_PAIR", nullptr, 0) == 0) GTEST_SKIP() << "no port pair";
  platform::SerialPort rig;
  ASSERT_EQ(rig.Open(platform::RigSerialDevice(10, "").systemName, {4800, 8, 'N', 2}),
            platform::SerialPort::OpenResult::Opened);
  DCB state{};
  state.DCBlength = sizeof state;
  ASSERT_TRUE(GetCommState(reinterpret_cast<HANDLE>(rig.NativeHandle()), &state));
  EXPECT_EQ(state.BaudRate, 4800u);
  EXPECT_EQ(state.StopBits, TWOSTOPBITS);

  const HANDLE radio = CreateFileA(platform::RigSerialDevice(11, "").systemName.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(radio, INVALID_HANDLE_VALUE);
  COMMTIMEOUTS wait{0, 0, 2000, 0, 0};  // a read returns with what came within two seconds
  SetCommTimeouts(radio, &wait);
  const std::string frame("\xFE\xFE\x6E\xE0\x05\x00\x50\x02\x07\x00\xFD", 11);
  ASSERT_TRUE(rig.Write(frame, 2000));
  std::string arrived;
  char buffer[64];
  for (DWORD got = 0; arrived.size() < frame.size() && ReadFile(radio, buffer, sizeof buffer, &got, nullptr) && got > 0;) {
    arrived.append(buffer, got);
  }
  EXPECT_EQ(arrived, frame);
  CloseHandle(radio);
  rig.Close();
  EXPECT_FALSE(rig.IsOpen());
}

// The system's WAV player: a file it cannot play is reported (and not replaced by the system's
// default sound), so that the caller gives the alert's own default sound.
TEST(Win32WavePlayer, AFileThatCannotBePlayedIsReported) {
  EXPECT_TRUE(platform::HasWavePlayer());
  const fs::path folder = TestFolder("wave");
  EXPECT_FALSE(platform::PlayWaveFile(folder / "missing.wav"));
  std::ofstream(folder / "not-a-wave.wav") << "not a wave";
  EXPECT_FALSE(platform::PlayWaveFile(folder / "not-a-wave.wav"));
  platform::StopWave();
  fs::remove_all(folder);
}

TEST(Win32Shortcut, AShellLinkLeadsToItsTarget) {
  const fs::path folder = TestFolder("link");
  const fs::path target = folder / "Hamlog.exe";
  std::ofstream(target) << "x";
  const fs::path link = folder / "HAMLOG.lnk";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) || true);
  IShellLinkW* shell = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&shell))));
  shell->SetPath(target.wstring().c_str());
  IPersistFile* file = nullptr;
  ASSERT_TRUE(SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
  ASSERT_TRUE(SUCCEEDED(file->Save(link.wstring().c_str(), TRUE)));
  file->Release();
  shell->Release();
  CoUninitialize();

  EXPECT_TRUE(platform::IsShortcut(link));
  EXPECT_FALSE(platform::IsShortcut(target));
  const std::optional<fs::path> resolved = platform::ResolveShortcut(link);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_TRUE(fs::equivalent(*resolved, target));
  EXPECT_FALSE(platform::ResolveShortcut(folder / "none.lnk").has_value());
  fs::remove_all(folder);
}

// A logbook folder with the library stand-in and one contact: JA1ABC on 7.010 MHz CW.
fs::path LogbookTestFolder(const char* name) {
  const fs::path folder = TestFolder(name);
  fs::copy_file(fs::path(TARNWICK_TEST_HAMLOG_DIR) / "current" / "hamlog50.dll", folder / "hamlog50.dll",
                fs::copy_options::overwrite_existing);
  std::ofstream(folder / "hamlog.mst");
  std::ofstream(folder / "hamlog.hdb", std::ios::binary) << "JA1ABC\t100104\t7.010\tCW\t\t\t1\r\n";
  return folder;
}

// A list that asks `folder` (UTF-8, ending in a separator).
ListLogbookSettings CheckingFolder(const fs::path& folder) {
  ListLogbookSettings settings;
  settings.use = true;
  const std::u8string text = (folder / "").u8string();
  settings.hamlogFolder.assign(reinterpret_cast<const char*>(text.data()), text.size());
  return settings;
}

// The logging program's library loaded by its full path with LoadLibraryW, its 57 names bound, the
// record texts read through 32-bit addresses, and the library released after every check.
TEST(Win32Logbook, TheFirstQsoCheckAsksTheLibraryOfTheFolderAndReleasesIt) {
  const fs::path folder = LogbookTestFolder("hamlog");
  ListLogbookSettings settings = CheckingFolder(folder);
  settings.mode = true;
  HamlogLibraryLoader loader;
  const auto ask = [&](const char* call, const char* mode) {
    const CurrentSpotFields spot = {call, "7,025.0", mode, ""};
    return CheckFirstQso({1, spot, settings, 2}, loader);
  };
  EXPECT_EQ(ask("JA3NEW", "CW"), FirstQsoAnswer::Yes);
  EXPECT_EQ(ask("JA1ABC/P", "CW"), FirstQsoAnswer::No);  // the mode read through its 32-bit address
  EXPECT_EQ(ask("JA1ABC", "SSB"), FirstQsoAnswer::Yes);
  EXPECT_EQ(GetModuleHandleW((folder / "hamlog50.dll").wstring().c_str()), nullptr);
  fs::remove_all(folder);
}

// The logbook helper (tarnwick-logbook.exe, as the program starts it) asked over pipes: it loads
// the library of the folder named in the question, answers, and ends at the end of its input.
TEST(Win32Logbook, TheHelperAnswersOverItsPipesFromTheFoldersLibrary) {
  const fs::path folder = LogbookTestFolder("helper");
  ListLogbookSettings settings = CheckingFolder(folder);
  const CurrentSpotFields never = {"JA3NEW", "7,025.0", "CW", ""};
  const CurrentSpotFields worked = {"JA1ABC", "7,025.0", "CW", ""};
  const std::string questions = "HELLO\n" + EncodeCheckRequest({1, never, settings, 2}) +
                                EncodeCheckRequest({1, worked, settings, 2}) + "nonsense\n";

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr;
  ASSERT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 0) && CreatePipe(&outRead, &outWrite, &inherit, 0));
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead;
  startup.hStdOutput = outWrite;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + fs::path(TARNWICK_LOGBOOK_HELPER_EXE).wstring() + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                             &startup, &process));
  CloseHandle(inRead);
  CloseHandle(outWrite);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(inWrite, questions.data(), static_cast<DWORD>(questions.size()), &written, nullptr));
  CloseHandle(inWrite);  // the end of its input ends the helper
  std::string answers;
  char buffer[4096];
  for (DWORD got = 0; ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) && got > 0;) answers.append(buffer, got);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(outRead);
  EXPECT_EQ(answers, std::string(kHelperGreeting) + "\nYES\nNO\nERROR unreadable request\n");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tarnwick
