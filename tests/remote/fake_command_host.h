#pragma once
// The main window as the telnet command set sees it: lists, log and switches as plain values,
// the actions counted, and the two actions that finish later (test mail, patrol cycle) held
// until the test finishes them.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "remote/telnet_commands.h"
#include "text/cp932.h"

namespace tarnwick::test {

using Lines = std::vector<std::string>;

// CP932 bytes of a UTF-8 text, as they go over the wire.
inline std::string Sjis(std::string_view utf8) {
  return Utf8ToCp932(utf8);
}

class FakeCommandHost : public TelnetCommandHost {
 public:
  std::array<Lines, 3> lists;
  Lines alignedLog;
  std::array<bool, 3> urlPatrolled = {};
  std::array<std::array<bool, 3>, 3> listForUrl = {};
  bool soundAlert = false;
  bool mailAlert = false;
  int interval = 0;
  bool configShown = false;
  Lines feedLines;
  Lines urlLines;
  std::optional<std::string> saveFailure;  // the path SaveSettings cannot write

  int saves = 0;
  int reloads = 0;
  int logClears = 0;
  int soundTests = 0;
  int mailTests = 0;
  std::vector<int> cycles;  // URLs asked for, in order
  std::vector<std::function<void()>> pendingFinishes;
  // The order in which the switch setters ran, for instance "chkList2Url3=1".
  std::vector<std::string> clicks;

  Lines ListLines(int list) const override { return lists.at(static_cast<size_t>(list - 1)); }
  void SetListLines(int list, const Lines& lines) override { lists.at(static_cast<size_t>(list - 1)) = lines; }
  Lines AlignedLogLines() const override { return alignedLog; }
  Lines FeedStateLines() const override { return feedLines; }
  Lines UrlStateLines() const override { return urlLines; }

  bool UrlPatrolled(int url) const override { return urlPatrolled.at(static_cast<size_t>(url - 1)); }
  void SetUrlPatrolled(int url, bool ticked) override {
    urlPatrolled.at(static_cast<size_t>(url - 1)) = ticked;
    clicks.push_back("chkURL" + std::to_string(url) + "=" + std::to_string(ticked));
  }
  bool ListEnabledForUrl(int list, int url) const override {
    return listForUrl.at(static_cast<size_t>(list - 1)).at(static_cast<size_t>(url - 1));
  }
  void SetListEnabledForUrl(int list, int url, bool ticked) override {
    listForUrl.at(static_cast<size_t>(list - 1)).at(static_cast<size_t>(url - 1)) = ticked;
    clicks.push_back("chkList" + std::to_string(list) + "Url" + std::to_string(url) + "=" + std::to_string(ticked));
  }
  bool SoundAlert() const override { return soundAlert; }
  void SetSoundAlert(bool ticked) override {
    soundAlert = ticked;
    clicks.push_back("chkAlert=" + std::to_string(ticked));
  }
  bool MailAlert() const override { return mailAlert; }
  void SetMailAlert(bool ticked) override {
    mailAlert = ticked;
    clicks.push_back("chkMail=" + std::to_string(ticked));
  }
  int SelectedInterval() const override { return interval; }
  void SelectInterval(int minutes) override {
    interval = minutes;
    clicks.push_back("interval=" + std::to_string(minutes));
  }
  bool ConfigShown() const override { return configShown; }
  void SetConfigShown(bool ticked) override {
    configShown = ticked;
    clicks.push_back("CheckBox1=" + std::to_string(ticked));
  }

  std::optional<std::string> SaveSettings() override {
    ++saves;
    return saveFailure;
  }
  void ReloadSettings() override { ++reloads; }
  void ClearLog() override { ++logClears; }
  void TestSound() override { ++soundTests; }
  void TestMail(std::function<void()> finished) override {
    ++mailTests;
    pendingFinishes.push_back(std::move(finished));
  }
  void RunCheckCycle(int url, std::function<void()> finished) override {
    cycles.push_back(url);
    pendingFinishes.push_back(std::move(finished));
  }

  // Ends the oldest action still running, as the window does when a cycle or mail has ended.
  void FinishNext() {
    std::function<void()> finished = std::move(pendingFinishes.front());
    pendingFinishes.erase(pendingFinishes.begin());
    finished();
  }
};

}  // namespace tarnwick::test
