/*
 * Tests the check for playable WAV files, the list of folders searched for a sound, and what
 * SoundAlert does with a given name. The WAV bytes are built in memory by Wave and Little, so a
 * case can break a single property. SoundAlertTest writes such files to a temporary folder tree,
 * and FakeSoundOutput records the calls SoundAlert makes instead of making a sound, so the tests
 * compare exact call sequences.
 */
#include "notify/sound_alert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class FakeSoundOutput : public SoundOutput {
 public:
  void Play(const fs::path& file) override { calls.push_back("play " + file.string()); }
  void Stop() override { calls.push_back("stop"); }
  void Beep() override { calls.push_back("beep"); }
  std::vector<std::string> calls;
};

// Lowest byte first, as RIFF files store numbers: Little(22050, 4) gives the bytes 22 56 00 00 in
// hex.
std::string Little(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A WAV file: "fmt " with the given format tag and bits, then `extraChunk` (already framed),
// then "data" with `dataBytes` bytes of silence.
std::string Wave(std::uint16_t format = 1, std::uint16_t bits = 16, std::uint32_t dataBytes = 4,
                 const std::string& extraChunk = "") {
  // One channel at 22050 samples a second; with 16 bits that makes 44100 bytes a second and 2
  // bytes a sample, in a 16-byte chunk.
  std::string fmt = Little(format, 2) + Little(1, 2) + Little(22050, 4) + Little(22050 * bits / 8, 4) +
                    Little(bits / 8, 2) + Little(bits, 2);
  std::string body = "WAVE";
  body += "fmt " + Little(static_cast<std::uint32_t>(fmt.size()), 4) + fmt;
  body += extraChunk;
  body += "data" + Little(dataBytes, 4) + std::string(dataBytes, '\0');
  // The RIFF size counts everything after itself: 4 + 8 + 16 + 8 + 4 = 40 for the defaults, in a
  // file of 48 bytes.
  return "RIFF" + Little(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(IsPlayableWave, Forms) {
  std::string extensible = Wave(0xFFFE, 16);
  {
    // fmt of WAVE_FORMAT_EXTENSIBLE: 40 bytes, sub-format GUID starting with 01 00 (PCM).
    std::string fmt = Little(0xFFFE, 2) + Little(2, 2) + Little(44100, 4) + Little(176400, 4) + Little(4, 2) +
                      Little(16, 2) + Little(22, 2) + Little(16, 2) + Little(3, 4) + Little(1, 2) +
                      std::string(14, '\x10');
    extensible = "RIFF" + Little(4 + 8 + 40 + 8 + 4, 4) + "WAVE" + "fmt " + Little(40, 4) + fmt + "data" +
                 Little(4, 4) + std::string(4, '\0');
  }
  std::string truncated = Wave();
  truncated.resize(truncated.size() - 4);
  // The LIST chunk declares 3 bytes but takes 4, because RIFF pads odd chunks; a reader that
  // skipped only 3 would miss the data chunk behind it. The cut at 12 + 8 + 16 ends the file right
  // after fmt.
  const struct {
    const char* name;
    std::string bytes;
    bool playable;
  } cases[] = {
      {"16-bit PCM", Wave(), true},
      {"8-bit PCM", Wave(1, 8), true},
      {"32-bit float", Wave(3, 32), true},
      {"extensible PCM", extensible, true},
      {"a LIST chunk of odd size before the data", Wave(1, 16, 4, "LIST" + Little(3, 4) + std::string("abc\0", 4)),
       true},
      {"empty file", "", false},
      {"not RIFF", "ID3\x04" + Wave().substr(4), false},
      {"RIFF but not WAVE", Wave().replace(8, 4, "AVI "), false},
      {"MP3 inside WAV", Wave(0x55, 0), false},
      {"12-bit PCM", Wave(1, 12), false},
      {"no data chunk", Wave().substr(0, 12 + 8 + 16), false},
      {"empty data chunk", Wave(1, 16, 0), false},
      {"data declared, none there", truncated, false},
      {"data before fmt", "RIFF" + Little(16, 4) + "WAVEdata" + Little(4, 4) + std::string(4, '\0'), false},
  };
  for (const auto& c : cases) {
    std::istringstream stream(c.bytes);
    EXPECT_EQ(IsPlayableWave(stream), c.playable) << c.name;
  }
}

TEST(SoundSearchFolders, ProgramFolderThenFreedesktop) {
  // An empty second argument falls back to .local/share under the home folder, an empty third to
  // the two system folders.
  EXPECT_EQ(SoundSearchFolders("/opt/tarnwick", "", "", "/home/op"),
            (std::vector<fs::path>{"/opt/tarnwick", "/home/op/.local/share/sounds", "/usr/local/share/sounds",
                                   "/usr/share/sounds"}));
  // Relative and empty entries of the colon-separated list are dropped, and a trailing slash makes
  // no difference.
  EXPECT_EQ(SoundSearchFolders("/opt/tarnwick", "/data", "/a:relative::/b/", "/home/op"),
            (std::vector<fs::path>{"/opt/tarnwick", "/data/sounds", "/a/sounds", "/b/sounds"}));
  EXPECT_EQ(SoundSearchFolders("/opt/tarnwick", "relative", "/a", ""),
            (std::vector<fs::path>{"/opt/tarnwick", "/a/sounds"}));
}

class SoundAlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; leftovers of an earlier
    // run with the same id are removed first.
    root = fs::temp_directory_path() / ("tarnwick-sound-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* folder : {"program", "home/sounds", "system/sounds", "system/sounds/bells"}) {
      fs::create_directories(root / folder);
    }
    Write("program/chimes.wav", Wave());
    Write("home/sounds/chimes.wav", Wave());
    Write("home/sounds/ding.wav", Wave());
    Write("system/sounds/bells/tubular.wav", Wave());
    // Has RIFF and WAVE in their places but no valid chunk, so the name exists but cannot be
    // played.
    Write("program/broken.wav", "RIFF....WAVEjunk");
    fs::create_directories(root / "program" / "folder.wav");
  }
  void TearDown() override { fs::remove_all(root); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
  std::vector<fs::path> Folders() const { return {root / "program", root / "home/sounds", root / "system/sounds"}; }
  std::string Path(const std::string& name) const { return (root / name).string(); }

  fs::path root;
  FakeSoundOutput output;
};

TEST_F(SoundAlertTest, WhatEachNamePlays) {
  // Every name but the empty one first stops the running sound, then plays or beeps. Names are
  // taken literally: the blank and the trailing line end are not trimmed away, and a Windows path
  // is not reduced to its file name.
  const struct {
    std::string name;
    std::vector<std::string> calls;
  } cases[] = {
      {"", {}},
      {"chimes.wav", {"stop", "play " + Path("program/chimes.wav")}},  // the program's folder wins
      {"ding.wav", {"stop", "play " + Path("home/sounds/ding.wav")}},
      {"bells/tubular.wav", {"stop", "play " + Path("system/sounds/bells/tubular.wav")}},
      {Path("home/sounds/ding.wav"), {"stop", "play " + Path("home/sounds/ding.wav")}},
      {"missing.wav", {"stop", "beep"}},
      {Path("program/missing.wav"), {"stop", "beep"}},
      {"broken.wav", {"stop", "beep"}},
      {"folder.wav", {"stop", "beep"}},
      {" ", {"stop", "beep"}},
      {"chimes.wav\r\n", {"stop", "beep"}},
      {"C:\\Windows\\Media\\chimes.wav", {"stop", "beep"}},
  };
  for (const auto& c : cases) {
    FakeSoundOutput fresh;
    SoundAlert alert(fresh, Folders());
    alert.btnSoundTestClick(c.name);
    EXPECT_EQ(fresh.calls, c.calls) << c.name;
  }
}

TEST_F(SoundAlertTest, EachAlertRestartsTheSound) {
  SoundAlert alert(output, Folders());
  alert.btnSoundTestClick("chimes.wav");
  alert.btnSoundTestClick("chimes.wav");
  alert.btnSoundTestClick("");  // plays nothing and leaves the sound alone
  alert.btnSoundTestClick("missing.wav");
  const std::string played = "play " + Path("program/chimes.wav");
  // The second chimes.wav is stopped and started again, and a failed lookup also stops the sound
  // before the beep.
  EXPECT_EQ(output.calls, (std::vector<std::string>{"stop", played, "stop", played, "stop", "beep"}));
}

// The sound shipped with the program is a WAV file the player takes.
TEST(SoundAlert, ShippedChimesIsPlayable) {
  EXPECT_TRUE(IsPlayableWave(fs::path(TARNWICK_SOURCE_DIR) / "assets" / "sounds" / "chimes.wav"));
}

}  // namespace
}  // namespace tarnwick
