/*
 * Plays sound files through one QSoundEffect that is kept between calls, and falls back on the
 * beep callback when loading fails. Play sets playRequested_ and Stop clears it, so an error
 * reported after Stop stays silent.
 */
#include "notify/qt_sound_output.h"

#include <QSoundEffect>
#include <QUrl>

#include "notify/sound_player.h"

namespace tarnwick {

std::unique_ptr<SoundOutput> MakeSystemSoundOutput(std::function<void()> beep) {
  return std::make_unique<QtSoundOutput>(std::move(beep));
}

QtSoundOutput::QtSoundOutput(std::function<void()> beep, QObject* parent) : QObject(parent), beep_(std::move(beep)) {}

QtSoundOutput::~QtSoundOutput() = default;

void QtSoundOutput::Play(const std::filesystem::path& file) {
  if (effect_ == nullptr) {
    effect_ = new QSoundEffect(this);
    connect(effect_, &QSoundEffect::statusChanged, this, [this] {
      if (effect_->status() == QSoundEffect::Error && playRequested_) {
        // Cleared first, so one request gives at most one fallback beep.
        playRequested_ = false;
        Beep();
      }
    });
  }
  const QUrl source = QUrl::fromLocalFile(QString::fromStdString(file.string()));
  // A repeat of the same file keeps the loaded source instead of setting it again.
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

}  // namespace tarnwick
