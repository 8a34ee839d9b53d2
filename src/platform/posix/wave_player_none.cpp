/*
 * Stands in where the system has no player: every request is refused.
 */
#include "platform/wave_player.h"

namespace tarnwick::platform {

bool HasWavePlayer() { return false; }
bool PlayWaveFile(const std::filesystem::path&) { return false; }
void StopWave() {}

}  // namespace tarnwick::platform
