// One connection from the prompt to the close, with every byte the server would send.
#include "remote/telnet_session.h"

#include <gtest/gtest.h>

#include <string>

#include "remote/fake_command_host.h"

namespace tarnwick {
namespace {

using test::FakeCommandHost;
using test::Sjis;

// IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD, then the prompt. The escape \x03 ends before the Q
// because Q is no hexadecimal digit.
const std::string kOfferAndPrompt = "\xFF\xFB\x01\xFF\xFB\x03QRZ?\r\n";

class Session : public ::testing::Test {
 protected:
  // Set with a capital S while LogIn types small letters, so each of its logins also depends on
  // letter case being ignored.
  Session() { session.SetTelnetPassword("Secret"); }

  // What was sent since the last call.
  std::string Sent() { return std::exchange(sent, {}); }

  // Can be called again for a next connection on the same session. It leaves `sent` empty, so a
  // test then sees only the bytes its own input causes.
  void LogIn() {
    session.Start();
    ASSERT_EQ(session.Receive("secret\r\n"), TelnetSession::Next::Serve);
    ASSERT_TRUE(session.TelnetLoggedIn());
    Sent();
  }

  FakeCommandHost host;
  // Declared before `session`, whose output function appends to it, so it is built first and
  // destroyed later.
  std::string sent;
  TelnetSession session{host, [this](std::string_view bytes) { sent += bytes; }};
};

TEST_F(Session, StartOffersEchoAndPromptsForThePassword) {
  session.Start();
  EXPECT_EQ(Sent(), kOfferAndPrompt);
  EXPECT_FALSE(session.TelnetLoggedIn());
}

TEST_F(Session, PasswordIgnoresLetterCaseIsMaskedAndAnsweredWithTheHelp) {
  session.Start();
  Sent();
  // Half a line is masked at once but decides nothing; the password is compared when the line end
  // arrives with the second read.
  EXPECT_EQ(session.Receive("sEc"), TelnetSession::Next::Serve);
  EXPECT_EQ(session.Receive("RET\r\n"), TelnetSession::Next::Serve);
  EXPECT_TRUE(session.TelnetLoggedIn());
  EXPECT_EQ(Sent(),
            "***"
            "***\r\n" +
                HelpText() + "\r\n");
}

TEST_F(Session, WrongOrMissingPasswordClosesWithoutAWord) {
  struct Case {
    const char* name;
    std::string password;  // UTF-8, from the command line
    std::string typed;     // CP932, from the wire
    bool logsIn;
  };
  const Case cases[] = {
      {"right, another letter case", "AbC", "aBc", true},
      {"a space too many", "AbC", "AbC ", false},
      {"a prefix", "AbC", "Ab", false},
      {"double-byte, right", "ナ1", Sjis("ナ1"), true},
      // 83 69 against 83 49: upper-casing the trail byte "i" would make them equal.
      {"ナ is not オ", "ナ1", Sjis("オ1"), false},
      {"no password configured, empty line", "", "", false},
      {"no password configured, any text", "", "secret", false},
      {"an empty line", "AbC", "", false},
      // Characters outside CP932 could only arrive as "?".
      {"a password CP932 cannot hold", "a😀", "a?", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    session.SetTelnetPassword(c.password);
    session.Start();
    Sent();
    const TelnetSession::Next next = session.Receive(c.typed + "\r\n");
    EXPECT_EQ(session.TelnetLoggedIn(), c.logsIn);
    EXPECT_EQ(next, c.logsIn ? TelnetSession::Next::Serve : TelnetSession::Next::Close);
    std::string echo;
    // One star for each byte, not each character: ナ1 is 83 69 31 in CP932 and shows three stars. A
    // space is echoed as itself.
    for (char typed : c.typed) echo.push_back(typed == ' ' ? ' ' : '*');
    echo += "\r\n";
    EXPECT_EQ(Sent(), c.logsIn ? echo + HelpText() + "\r\n" : echo);
    // Emptied after a refusal too: the next round calls Start on this same session without End.
    EXPECT_EQ(session.TelnetLine(), "");
  }
}

TEST_F(Session, TelnetOptionsAreTakenOutBeforeTheLogin) {
  session.Start();
  Sent();
  // DO ECHO, DO SGA (no answer), WILL NAWS (refused), its sub-negotiation, then the password
  // with a telnet client's CR NUL.
  const std::string bytes("\xFF\xFD\x01\xFF\xFD\x03\xFF\xFB\x1F\xFF\xFA\x1F\x00\x50\x00\x18\xFF\xF0secret\r\0", 25);
  EXPECT_EQ(session.Receive(bytes), TelnetSession::Next::Serve);
  EXPECT_TRUE(session.TelnetLoggedIn());
  // The only answer is DONT NAWS (FF FE 1F). The two DOs agree to what Start offered, and the
  // window size is swallowed, so none of it reaches the password or adds a star.
  EXPECT_EQ(Sent(), "\xFF\xFE\x1F******\r\n" + HelpText() + "\r\n");
}

TEST_F(Session, RepliesGetCrLfAndTabsBecomeSpaces) {
  LogIn();
  session.Receive("\r\n");
  EXPECT_EQ(Sent(), "\r\n\r\n\r\n");
  host.lists[0] = {"a\tb"};
  // A carriage return alone ends the line too, and is echoed as CR LF.
  session.Receive("d 1\r");
  EXPECT_EQ(Sent(), "d 1\r\n" + Sjis("    List1データ\r\n    List1   1: a b\r\n\r\n    データ    1件\r\n"
                                     "    List1: 有効  1件  無効  0件  (  1)\r\n\r\n"));
  session.Receive("m on\r\n");
  EXPECT_TRUE(host.mailAlert);
  EXPECT_EQ(session.Receive("q\r\n"), TelnetSession::Next::Close);
  EXPECT_EQ(Sent(), "m on\r\n" + Sjis("    メール転送を開始しました\r\n\r\n") + "q\r\n");
}

TEST_F(Session, OverlongLineGetsTheInvalidReplyAndServingGoesOn) {
  LogIn();
  // One byte past 1000, with no line end. The reply comes at once and the bytes are dropped;
  // otherwise they would stand in front of "v on" below and spoil it.
  EXPECT_EQ(session.Receive(std::string(1001, 'x')), TelnetSession::Next::Serve);
  EXPECT_EQ(Sent(), std::string(1001, 'x') + Sjis("\r\n    不正なコマンドです\r\n\r\n"));
  session.Receive("v on\r\n");
  EXPECT_TRUE(host.soundAlert);
}

TEST_F(Session, ByteTwoFiftyFiveIsEchoedAsIacIac) {
  LogIn();
  // A doubled FF is one data byte 255 in telnet. The echo doubles it again, or the client would
  // take it for the start of a command.
  session.Receive("\xFF\xFF");
  EXPECT_EQ(Sent(), "\xFF\xFF");
}

TEST_F(Session, LaterReplyGoesToItsConnectionAndKeepsWhatWasTypedMeanwhile) {
  LogIn();
  session.Receive("t u1\r\n");
  EXPECT_EQ(Sent(), "t u1\r\n");
  session.Receive("ab");
  Sent();
  host.FinishNext();
  EXPECT_EQ(Sent(), Sjis("    URL1巡回テストを実行しました\r\n\r\n"));
  EXPECT_EQ(session.TelnetLine(), "ab");
}

TEST_F(Session, LaterReplyOfAConnectionThatEndedIsDropped) {
  LogIn();
  session.Receive("t u1\r\n");
  session.Receive("t m\r\n");
  session.End();
  LogIn();  // the next client
  // Both cycles belong to the client that left. The session object is still alive and logged in,
  // so a reply has to be matched to its connection, not just to the session.
  host.FinishNext();
  host.FinishNext();
  EXPECT_EQ(Sent(), "");
  // Its own still arrive.
  session.Receive("t u2\r\n");
  Sent();
  host.FinishNext();
  EXPECT_EQ(Sent(), Sjis("    URL2巡回テストを実行しました\r\n\r\n"));
}

TEST_F(Session, LaterReplyAfterTheSessionIsGoneIsDropped) {
  std::string otherSent;
  {
    TelnetSession other(host, [&](std::string_view bytes) { otherSent += bytes; });
    other.SetTelnetPassword("x");
    other.Start();
    other.Receive("x\r\n");
    other.Receive("t u3\r\n");
    otherSent.clear();
  }
  // The cycle outlives `other`, so finishing it must neither touch that session nor call its
  // output function.
  host.FinishNext();
  EXPECT_EQ(otherSent, "");
}

TEST_F(Session, HalfLineOfAClosedConnectionDoesNotReachTheNextLogin) {
  LogIn();
  session.Receive("a 1 ab");
  session.End();
  session.Start();
  Sent();
  // If the half line were kept, this would read as "a 1 absecret", a wrong password, and the
  // answer would be Close.
  EXPECT_EQ(session.Receive("secret\r\n"), TelnetSession::Next::Serve);
  EXPECT_TRUE(session.TelnetLoggedIn());
  EXPECT_TRUE(host.lists[0].empty());
}

}  // namespace
}  // namespace tarnwick
