// The logbook library file overwritten between two first-QSO checks (garbage, a damaged header,
// a file cut short), as a half-finished update of the logbook program leaves it. The check loads
// the library anew for every question, so the next check reads the damaged file: it must answer
// "no" without crashing, and answer rightly again once the good file is back.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "logbook/hamlog_library.h"
#include "logbook/logbook_first_qso_check.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

bool StillLoaded(const fs::path& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes over the file in place (the same file, not a new one beside it), as a copy tool does.
void Overwrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Where the last loadable segment of an ELF library ends in its file.
size_t LoadedBytes(const fs::path& library) {
  std::ifstream in(library, std::ios::binary);
  ElfW(Ehdr) header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  in.seekg(static_cast<std::streamoff>(header.e_phoff));
  in.read(reinterpret_cast<char*>(segments.data()), static_cast<std::streamsize>(segments.size() * sizeof(ElfW(Phdr))));
  size_t end = 0;
  for (const ElfW(Phdr) & segment : segments) {
    if (segment.p_type == PT_LOAD) end = std::max<size_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

std::string Garbage(size_t size) {
  std::mt19937 random(20261214);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(LogbookLibraryReplaced, ADamagedLibraryAnswersNoAndTheGoodOneIsUsedAgain) {
  // A logbook folder with the stand-in library and one contact, JA1ABC on 7 MHz CW.
  QTemporaryDir folder;
  const fs::path path(folder.path().toStdString());
  const fs::path library = path / "hamlog50.dll";
  fs::copy_file(fs::path(TARNWICK_TEST_HAMLOG_DIR) / "current" / "hamlog50.dll", library);
  std::ofstream(path / "hamlog.mst");
  std::ofstream(path / "hamlog.hdb", std::ios::binary) << Utf8ToCp932("JA1ABC\t100104\t7.010\tCW\t\t\t1\r\n");
  const std::string good = Content(library);
  ASSERT_GT(good.size(), 4096u);

  LogbookFirstQsoCheck check(std::make_unique<HamlogLibraryLoader>());
  int tooOld = 0;
  QObject::connect(&check, &LogbookFirstQsoCheck::libraryTooOld, [&] { ++tooOld; });
  ListLogbookSettings settings;
  settings.use = true;
  settings.hamlogFolder = path.string() + "/";
  const auto firstQso = [&](const char* call) {
    return check.IsFirstQso({1, {call, "7,025.0", "CW", ""}, settings, 2});
  };
  // Each check is answered by the file as it is now: nothing of the library stays loaded.
  const auto expectAnswers = [&](bool worked, bool newOne) {
    EXPECT_EQ(firstQso("JA1ABC"), worked);
    EXPECT_EQ(firstQso("JA3NEW"), newOne);
    EXPECT_FALSE(StillLoaded(library));
  };

  expectAnswers(false, true);

  // Cut points inside the loaded part of the file: the end of the file is only debugging data.
  const size_t loaded = LoadedBytes(library);
  ASSERT_GT(loaded, 4096u);
  const struct {
    const char* name;
    std::string bytes;
  } damaged[] = {
      {"garbage of the same size", Garbage(good.size())},
      {"its header kept, the rest garbage", good.substr(0, 64) + Garbage(good.size() - 64)},
      {"cut after its header", good.substr(0, 64)},
      {"cut in its first page", good.substr(0, 2048)},
      {"cut in half", good.substr(0, loaded / 2)},
      {"cut just short of its data", good.substr(0, loaded - 64)},
      {"empty", ""},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.name);
    Overwrite(library, d.bytes);
    expectAnswers(false, false);
    Overwrite(library, good);
    expectAnswers(false, true);
  }
  EXPECT_EQ(tooOld, 0);
}

}  // namespace
}  // namespace tarnwick
