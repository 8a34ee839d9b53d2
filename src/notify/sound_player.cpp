#include "notify/sound_player.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSoundEffect>
#include <QUrl>

namespace tarnwick {
namespace {

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace

QtSoundOutput::QtSoundOutput(QObject* parent) : QObject(parent) {}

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
  QApplication::beep();
}

std::vector<std::filesystem::path> DefaultSoundSearchFolders(const std::filesystem::path& programFolder) {
  return SoundSearchFolders(programFolder, qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                            qEnvironmentVariable("XDG_DATA_DIRS").toStdString(), QDir::homePath().toStdString());
}

std::vector<std::filesystem::path> DefaultSoundSearchFolders() {
  return DefaultSoundSearchFolders(QCoreApplication::applicationDirPath().toStdString());
}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output, std::vector<std::filesystem::path> searchFolders)
    : output_(output ? std::move(output) : std::make_unique<QtSoundOutput>()),
      alert_(*output_, searchFolders.empty() ? DefaultSoundSearchFolders() : std::move(searchFolders)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::btnSoundTestClick(const QString& fileName) {
  alert_.btnSoundTestClick(fileName.toStdString());
}

void SoundPlayer::btnSoundFileClick(QWidget* parent, const QString& currentName,
                                    std::function<void(const QString&)> chosen) {
  auto* dialog = new QFileDialog(parent, QString(), QString(), QStringLiteral("Wave files (*.wav);;All files (*)"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // A bare name opens the dialog where the sound is actually found.
  const auto found = FindSoundFile(currentName.toStdString(), alert_.SearchFolders());
  dialog->selectFile(found ? ToQString(*found) : currentName);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                   [chosen = std::move(chosen)](const QString& file) { chosen(QDir::toNativeSeparators(file)); });
  dialog->open();
}

}  // namespace tarnwick
