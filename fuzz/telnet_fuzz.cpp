// The telnet command server's byte handling and command set, as one connection sees them: the
// option filter, the line assembly, the login and the interpreter, fed read by read.
//  - Every byte 255 that goes out is a telnet command (IAC IAC, or IAC WILL/WONT/DO/DONT and an
//    option); no control byte but CR, LF and BS goes out as text, even when the lists and the log
//    hold ESC and other controls (they may come from a spot page).
//  - The password never goes out before the login, and TelnetLine stays within its limit.
// Input: the log's text, then reads, each a length-prefixed string; a control byte before each
// read may log in first or finish an action the host holds (a test mail, a patrol cycle).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "remote/fake_command_host.h"
#include "remote/telnet_line.h"
#include "remote/telnet_session.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

bool WellFormedOutput(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == telnet::kIac) {
      if (i + 1 >= bytes.size()) return false;
      const auto command = static_cast<unsigned char>(bytes[i + 1]);
      if (command == telnet::kIac) {
        ++i;
      } else if (command >= telnet::kWill && command <= telnet::kDont && i + 2 < bytes.size()) {
        i += 2;
      } else {
        return false;
      }
    } else if (byte < 0x20 && byte != '\r' && byte != '\n' && byte != '\b') {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  test::FakeCommandHost host;
  const std::string logText = provider.ConsumeRandomLengthString(200);
  host.alignedLog = MemoLines(logText);
  host.lists[0] = {logText, "JA1ABC", "*JA2"};
  host.lists[2] = host.alignedLog;

  std::string sent;
  bool loggedIn = false;
  TelnetSession session(host, [&](std::string_view bytes) {
    FUZZ_CHECK(loggedIn || bytes.find("secret") == std::string_view::npos);
    sent.append(bytes);
  });
  session.SetTelnetPassword("secret");
  session.Start();
  for (int read = 0; read < 64 && provider.remaining_bytes() > 0; ++read) {
    const uint8_t control = provider.ConsumeIntegral<uint8_t>();
    if ((control & 3) == 0 && !session.TelnetLoggedIn()) {
      session.Receive("secret\r\n");
    }
    if ((control & 12) == 0 && !host.pendingFinishes.empty()) host.FinishNext();
    loggedIn = session.TelnetLoggedIn();
    if (session.Receive(provider.ConsumeRandomLengthString(64)) == TelnetSession::Next::Close) {
      session.End();
      session.Start();
    }
    loggedIn = session.TelnetLoggedIn();
    FUZZ_CHECK(session.TelnetLine().size() <= TelnetLineInput::kLineLimit);
  }
  while (!host.pendingFinishes.empty()) host.FinishNext();
  FUZZ_CHECK(WellFormedOutput(sent));

  // The line rules on their own, over the whole input as one read.
  const std::string all(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(Cp932AsciiUpper(all).size() == all.size());
  FUZZ_CHECK(RemoveCursorKeys(all).size() <= all.size());
  FUZZ_CHECK(RemoveCursorKeys(all, true).size() <= all.size());
  return 0;
}
