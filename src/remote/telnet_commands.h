#pragma once
// The telnet command set: RunTelnetCommand reads one command line of a logged-in client and
// builds its reply, working the main window through TelnetCommandHost.
//
// The interpreter keeps no state. Command lines and replies are CP932 bytes, as on the wire,
// and every length and position of the rules below counts those bytes; the host speaks UTF-8,
// the program's inner text. Letters are compared upper-cased (ASCII only, by character).
//
// User-interface thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// What the command set reads from and does to the main window; TForm1 implements it with its
// controls. Every setter acts exactly as a user's click on that control: it sets the control,
// and the control's own handler (connected to `toggled`) does the work when the state changes.
// Numbers: list 1..3 (Memo_List1..3), url 1..3 (edtURL1..3).
class TelnetCommandHost {
 public:
  virtual ~TelnetCommandHost() = default;

  // --- lists and log (UTF-8, one string per line, top first, no line-break characters) ------
  // The lines of Memo_Listn; a line break at the very end of the memo starts no line.
  virtual std::vector<std::string> ListLines(int list) const = 0;
  // Replaces the lines of Memo_Listn (the list counter follows, as after a user's edit).
  virtual void SetListLines(int list, const std::vector<std::string>& lines) = 0;
  // The lines of the aligned log view Memo_Log2, newest first.
  virtual std::vector<std::string> AlignedLogLines() const = 0;

  // --- switches ------------------------------------------------------------------------------
  virtual bool UrlPatrolled(int url) const = 0;  // chkURLn
  virtual void SetUrlPatrolled(int url, bool ticked) = 0;
  virtual bool ListEnabledForUrl(int list, int url) const = 0;  // chkList<list>Url<url>
  virtual void SetListEnabledForUrl(int list, int url, bool ticked) = 0;
  virtual bool SoundAlert() const = 0;  // chkAlert
  virtual void SetSoundAlert(bool ticked) = 0;
  virtual bool MailAlert() const = 0;  // chkMail
  virtual void SetMailAlert(bool ticked) = 0;
  // 0 while radioTimeSel_Off is selected, else the minutes of the selected button (2..5).
  virtual int SelectedInterval() const = 0;
  // Selects radioTimeSel_2min..radioTimeSel_5min for 2..5, radioTimeSel_Off for 0.
  virtual void SelectInterval(int minutes) = 0;
  virtual bool ConfigShown() const = 0;  // CheckBox1 ("Config")
  virtual void SetConfigShown(bool ticked) = 0;

  // --- actions -------------------------------------------------------------------------------
  // SaveSettings. Returns the path of the settings file when it could not be written (the
  // window may show its message box too), nothing on success.
  virtual std::optional<std::string> SaveSettings() = 0;
  // Disables Timer1, then runs the start routine FormCreate again (settings reloaded, the
  // listener activated again without effect).
  virtual void ReloadSettings() = 0;
  // Button1Click ("CLR"): clears the log.
  virtual void ClearLog() = 0;
  // btnSoundTestClick: plays the alert sound.
  virtual void TestSound() = 0;
  // btnChkMailClick: sends the test mail. `finished` runs once the attempt has ended (at once
  // when sending does not outlast the call).
  virtual void TestMail(std::function<void()> finished) = 0;
  // btnChkUrlnClick: one patrol cycle of URL n with its alerts. When a cycle or a scheduled
  // patrol is running, the request waits for it in the runner's queue. `finished` runs once the
  // cycle has ended.
  virtual void RunCheckCycle(int url, std::function<void()> finished) = 0;

  // --- live feeds ----------------------------------------------------------------------------
  // One line per feed that is on or has something to say ("F1 ログイン済 14:02"), UTF-8.
  virtual std::vector<std::string> FeedStateLines() const { return {}; }
  // --- page sources --------------------------------------------------------------------------
  // One line per URL with the outcome of its last check ("URL1 09:40:12 OK, 25 spots",
  // "URL2 09:40:15 HTTP 404", "URL3 not checked"), UTF-8.
  virtual std::vector<std::string> UrlStateLines() const { return {}; }
};

// What a command line asks of the connection.
struct TelnetCommandResult {
  // CP932, without the CR LF that the server appends; empty: nothing to send now.
  std::string reply;
  // "Q": empty TelnetLine and close the connection.
  bool closeConnection = false;
};

// Delivers a reply that is built after RunTelnetCommand has returned ("T M", "T U1".."T U3").
using TelnetLaterReply = std::function<void(const std::string& reply)>;

// Runs one command line (CP932, CR and LF already removed). See telnet_commands.cpp for the
// command table and the wire format of each reply.
TelnetCommandResult RunTelnetCommand(std::string_view commandLine, TelnetCommandHost& host,
                                     const TelnetLaterReply& replyLater);

// The greeting and command summary, CP932 (1181 bytes): CR LF, then 21 lines each ended by
// CR LF. Sent after a successful login and for "?".
const std::string& HelpText();

}  // namespace tarnwick
