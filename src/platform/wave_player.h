#pragma once
// The system's own player for WAV files, where the system has one the program can call without a
// multimedia library (Windows: PlaySound). Elsewhere the window layer plays sounds through Qt.
#include <filesystem>

namespace tarnwick::platform {

// Whether this system plays WAV files through PlayWaveFile.
bool HasWavePlayer();
// Starts playing `file` and returns at once; false when the file could not be played (missing,
// no WAV, no audio device) and nothing plays.
bool PlayWaveFile(const std::filesystem::path& file);
// Stops what PlayWaveFile started.
void StopWave();

}  // namespace tarnwick::platform
