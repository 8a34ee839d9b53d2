#pragma once
// The alert channels beside sound and mail: the desktop notification and the push over HTTP. The
// intake hands over the new wanted spots of every closed batch (a page's cycle, a feed's turn);
// each channel has its own switch and its own gate ([Notify], NotifySettings): at most one
// notification or push per gap, the spots that come in between collected into the next one.
//
// A desktop notification says the newest spot in full and how many more came with it
// ("JA1ABC 7,025.0 CW List1 … and 3 more"); its action "転送" transfers that spot exactly as a
// double-click on its log line does (transferRequested), and a click on it brings the main window
// to the front (raiseRequested). Where no notification service runs, nothing is shown and
// desktopUnavailable says so once, until a notification is shown again.
// A push goes out in the format of the settings (push_message.h) on the push sender's thread;
// pushFinished tells how it ended, and a failed push holds nothing else back.
//
// Owned by the application object. User-interface thread only.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "notify/alerted_spot.h"
#include "notify/notify_settings.h"

namespace tarnwick {

class DesktopNotifier;
class PushSender;

// At most one release per gap: spots offered after a quiet gap go at once; spots offered within the
// gap wait, collected (the newest first, at most kHeldLimit kept, all of them counted), until it
// ends and then go together.
class AlertGate : public QObject {
  Q_OBJECT
 public:
  static constexpr size_t kHeldLimit = 1000;
  explicit AlertGate(QObject* parent = nullptr);

  void SetGap(std::chrono::milliseconds gap) { gap_ = gap; }
  // `spots` newest first.
  void Offer(const std::vector<AlertedSpot>& spots);
  // The channel was switched off: what waits is dropped.
  void Clear();
  size_t Held() const { return held_.size(); }

 signals:
  // `spots` newest first; `total` counts the ones left out beyond kHeldLimit too.
  void released(const std::vector<AlertedSpot>& spots, size_t total);

 private:
  void Release();

  std::chrono::milliseconds gap_{std::chrono::seconds(10)};
  QElapsedTimer lastRelease_;
  QTimer timer_;
  std::deque<AlertedSpot> held_;
  size_t heldTotal_ = 0;
};

class AlertChannels : public QObject {
  Q_OBJECT
 public:
  // Either channel may be null (a build or a test without it).
  AlertChannels(DesktopNotifier* desktop, PushSender* push, QObject* parent = nullptr);
  ~AlertChannels() override;

  void Configure(const NotifySettings& settings);
  // The address of a source's page ("URL1" -> its URL) for the push's Click header; none by default.
  void SetPageAddresses(std::function<std::string(const std::string& source)> addressOf) {
    pageAddressOf_ = std::move(addressOf);
  }

  // The new wanted spots of a closed batch, newest first.
  void SpotsAlerted(const std::vector<AlertedSpot>& spots);

  // The dialog's test buttons: a notification or a push of a test spot now, whatever the switch
  // and the gate say.
  void TestDesktop();
  void TestPush();

  AlertGate& DesktopGate() { return desktopGate_; }
  AlertGate& PushGate() { return pushGate_; }

 signals:
  void transferRequested(const std::string& logLine);
  void raiseRequested();
  void desktopUnavailable(const QString& why);
  void desktopShown();
  void pushFinished(bool delivered, const std::string& reason);

 private:
  void Notify(const std::vector<AlertedSpot>& spots, size_t total);
  void Push(const std::vector<AlertedSpot>& spots);

  DesktopNotifier* desktop_;
  PushSender* push_;
  NotifySettings settings_;
  AlertGate desktopGate_;
  AlertGate pushGate_;
  std::function<std::string(const std::string&)> pageAddressOf_;
  // The log line each recent notification's action transfers, by its key.
  std::deque<std::pair<int, std::string>> noteLines_;
  int nextKey_ = 1;
  bool unavailableSaid_ = false;
};

}  // namespace tarnwick
