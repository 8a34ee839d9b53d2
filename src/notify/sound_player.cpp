/*
 * Gathers the default search folders from the Qt application and the environment, and ties a sound
 * output to the SoundAlert that uses it, converting Qt strings on the way.
 */
#include "notify/sound_player.h"

#include <QCoreApplication>
#include <QDir>

namespace tarnwick {
std::vector<std::filesystem::path> DefaultSoundSearchFolders(const std::filesystem::path& programFolder) {
  // An unset variable reads as an empty string, which selects the freedesktop default.
  return SoundSearchFolders(programFolder, qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                            qEnvironmentVariable("XDG_DATA_DIRS").toStdString(), QDir::homePath().toStdString());
}

std::vector<std::filesystem::path> DefaultSoundSearchFolders() {
  return DefaultSoundSearchFolders(QCoreApplication::applicationDirPath().toStdString());
}

// alert_ refers to *output_, so output_ must not be null and must stay declared before alert_.
SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output, std::vector<std::filesystem::path> searchFolders)
    : output_(std::move(output)),
      alert_(*output_, searchFolders.empty() ? DefaultSoundSearchFolders() : std::move(searchFolders)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::btnSoundTestClick(const QString& fileName) {
  alert_.btnSoundTestClick(fileName.toStdString());
}

}  // namespace tarnwick
