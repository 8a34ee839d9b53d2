#include <windows.h>
#include <mmsystem.h>

#include <fstream>
#include <string_view>

#include "platform/wave_player.h"

namespace tarnwick::platform {

bool HasWavePlayer() { return true; }

bool PlayWaveFile(const std::filesystem::path& file) {
  // Played in the background, PlaySound reports nothing of the file: it is looked at here first, a
  // RIFF file of the WAVE form.
  char header[12] = {};
  std::ifstream(file, std::ios::binary).read(header, sizeof header);
  if (std::string_view(header, 4) != "RIFF" || std::string_view(header + 8, 4) != "WAVE") return false;
  // No default sound in place of a file that cannot be played: the caller gives its own.
  return PlaySoundW(file.wstring().c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

void StopWave() { PlaySoundW(nullptr, nullptr, 0); }

}  // namespace tarnwick::platform
