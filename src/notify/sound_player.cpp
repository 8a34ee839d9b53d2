#include "notify/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QSoundEffect>
#include <QUrl>

namespace tarnwick {
namespace {

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace

QtSoundOutput::QtSoundOutput(std::function<void()> beep, QObject* parent) : QObject(parent), beep_(std::move(beep)) {}

QtSoundOutput::~QtSoundOutput() = default;

void QtSoundOutput::Play(const std::filesystem::path& file) {
  if (effect_ == nullptr) {
    effect_ = new QSoundEffect(this);
    connect(effect_, &QSoundEffect::statusChanged, this, [this] {
      if (effect_->status() == QSoundEffect::Error && playRequested_) {
        playRequested_ = false;
        Beep();
      }
    });
  }
  const QUrl source = QUrl::fromLocalFile(ToQString(file));
  if (effect_->source() != source) effect_->setSource(source);
  playRequested_ = true;
  // Played as soon as the file is loaded when it is not yet.
  effect_->play();
}

void QtSoundOutput::Stop() {
  playRequested_ = false;
  if (effect_ != nullptr) effect_->stop();
}

void QtSoundOutput::Beep() {
  if (beep_) beep_();
}

std::vector<std::filesystem::path> DefaultSoundSearchFolders(const std::filesystem::path& programFolder) {
  return SoundSearchFolders(programFolder, qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                            qEnvironmentVariable("XDG_DATA_DIRS").toStdString(), QDir::homePath().toStdString());
}

std::vector<std::filesystem::path> DefaultSoundSearchFolders() {
  return DefaultSoundSearchFolders(QCoreApplication::applicationDirPath().toStdString());
}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output, std::vector<std::filesystem::path> searchFolders)
    : output_(std::move(output)),
      alert_(*output_, searchFolders.empty() ? DefaultSoundSearchFolders() : std::move(searchFolders)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::btnSoundTestClick(const QString& fileName) {
  alert_.btnSoundTestClick(fileName.toStdString());
}

}  // namespace tarnwick
