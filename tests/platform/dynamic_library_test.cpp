// Loading a shared library by its path, finding its exports, and releasing it when the object goes.
#include "platform/dynamic_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tarnwick::platform {
namespace {

namespace fs = std::filesystem;

// Still in the process: dlopen with RTLD_NOLOAD finds only a library that is loaded.
bool StillLoaded(const fs::path& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

TEST(DynamicLibrary, LoadsByPathFindsExportsAndReleasesAtTheEnd) {
  const fs::path file = TARNWICK_FIXTURE_LIBRARY;  // named like a Windows library: the name does not matter
  {
    DynamicLibrary library(file);
    ASSERT_TRUE(library.Loaded()) << library.Error();
    EXPECT_TRUE(library.Error().empty());
    auto answer = reinterpret_cast<int (*)()>(library.Symbol("FixtureAnswer"));
    auto twice = reinterpret_cast<int (*)(int)>(library.Symbol("FixtureTwice"));
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(library.Symbol("NoSuchExport"), nullptr);
    EXPECT_TRUE(StillLoaded(file));
  }
  EXPECT_FALSE(StillLoaded(file));
}

// A relative path is the file in the current folder, never a library of that name found elsewhere.
TEST(DynamicLibrary, ARelativePathIsTakenFromTheCurrentFolder) {
  const fs::path file = TARNWICK_FIXTURE_LIBRARY;
  const fs::path before = fs::current_path();
  fs::current_path(file.parent_path());
  {
    DynamicLibrary library(file.filename());
    EXPECT_TRUE(library.Loaded()) << library.Error();
  }
  // libc is a library the system would find by its bare name in its own folders.
  DynamicLibrary notHere("libc.so.6");
  EXPECT_FALSE(notHere.Loaded());
  fs::current_path(before);
}

TEST(DynamicLibrary, WhatIsNoLibraryIsNotLoaded) {
  const fs::path folder = fs::temp_directory_path() / ("tarnwick-library-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "hamlog50.dll") << "MZ this is not a library";
  for (const fs::path& file : {folder / "hamlog50.dll", folder / "missing.dll", folder}) {
    DynamicLibrary library(file);
    EXPECT_FALSE(library.Loaded()) << file;
    EXPECT_FALSE(library.Error().empty()) << file;
    EXPECT_EQ(library.Symbol("FixtureAnswer"), nullptr) << file;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tarnwick::platform
