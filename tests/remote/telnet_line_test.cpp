/*
 * Checks the way of telnet bytes in and out one stage at a time. The option filter takes the
 * protocol out of what was read, returns the text and adds its answers to a string; the line input
 * then edits that text, returns the echo and hands out finished lines; two small functions prepare
 * a reply for sending. Filter and line input keep state between calls, such as half a sequence or
 * an unfinished line, so many cases split their input over several reads of one object.
 * Double-byte characters come up throughout, because their second byte can look like a letter, a
 * bracket or another lead byte.
 */
#include "remote/telnet_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/cp932.h"

namespace tarnwick {
namespace {

using Reads = std::vector<std::string>;
// The lines a read ended, as TelnetLineInput gives them (none too long).
using Lines = std::vector<std::optional<std::string>>;

std::string Sjis(std::string_view utf8) {
  return Utf8ToCp932(utf8);
}

// IAC <verb> <option>
std::string Iac(unsigned char verb, unsigned char option) {
  return {static_cast<char>(telnet::kIac), static_cast<char>(verb), static_cast<char>(option)};
}

// Two options that the filter does not offer, used here as ones it has to refuse.
constexpr unsigned char kNaws = 31;
constexpr unsigned char kTerminalType = 24;
// The length is given because the third byte is followed by a zero, where a plain C string would
// end. The contents include a CR and a doubled FF; the filter must take FF FF as data and end the
// sequence only at FF F0.
const std::string kSbNaws = std::string("\xFF\xFA\x1F\x00\x50\x0D\xFF\xFF\x18\xFF\xF0", 11);

TEST(TelnetOptionFilter, OfferTakesOverEchoAndGoAhead) {
  TelnetOptionFilter filter;
  // IAC WILL ECHO, then IAC WILL SUPPRESS-GO-AHEAD.
  EXPECT_EQ(filter.Offer(), "\xFF\xFB\x01\xFF\xFB\x03");
}

TEST(TelnetOptionFilter, TakesTheProtocolOutAndAnswersOnlyChangesOfState) {
  using namespace telnet;
  struct Case {
    const char* name;
    Reads reads;
    std::string text;
    std::string answers;
  };
  // Answering only when a state changes keeps two sides from answering each other's answers
  // without end. In the DONT ECHO case four requests bring two answers: the first DONT switches
  // echo off and the first DO switches it on again, while the repeats change nothing.
  const Case cases[] = {
      {"plain text passes", {"abc\r\n"}, "abc\r\n", ""},
      {"IAC IAC is the data byte 255", {"a\xFF\xFFz"}, "a\xFFz", ""},
      {"the client's acceptance of the offer needs no answer",
       {Iac(kDo, kOptionEcho) + Iac(kDo, kOptionSuppressGoAhead)},
       "",
       ""},
      {"options the client offers are refused",
       {Iac(kWill, kNaws) + "x" + Iac(kWill, kTerminalType)},
       "x",
       Iac(kDont, kNaws) + Iac(kDont, kTerminalType)},
      {"options asked of the server are refused", {Iac(kDo, kTerminalType)}, "", Iac(kWont, kTerminalType)},
      {"WONT and DONT of options that are off get no answer", {Iac(kWont, kNaws) + Iac(kDont, kTerminalType)}, "", ""},
      {"DONT ECHO takes the echo back once; DO ECHO offers it again",
       {Iac(kDont, kOptionEcho) + Iac(kDont, kOptionEcho) + Iac(kDo, kOptionEcho) + Iac(kDo, kOptionEcho)},
       "",
       Iac(kWont, kOptionEcho) + Iac(kWill, kOptionEcho)},
      {"a sub-negotiation goes whole, CR and IAC IAC inside it included", {"a" + kSbNaws + "b"}, "ab", ""},
      {"other commands (NOP, AYT, GA, IP) are dropped", {"a\xFF\xF1\xFF\xF6\xFF\xF9\xFF\xF4z"}, "az", ""},
      {"a negotiation split over three reads", {"x\xFF", "\xFD", "\x01y"}, "xy", ""},
      {"a sub-negotiation split over reads", {"\xFF\xFA", std::string("\x18\x00", 2), "\xFF", "\xF0z"}, "z", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelnetOptionFilter filter;
    // The offer comes first because the cases start from there: a client's DO ECHO is then an
    // acceptance and gets no answer.
    filter.Offer();
    std::string text;
    std::string answers;
    // The texts of the reads are joined, so "x\xFF", "\xFD", "\x01y" gives "xy" only if the filter
    // remembers the half negotiation from call to call.
    for (const std::string& read : c.reads) text += filter.Filter(read, answers);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(answers, c.answers);
  }
}

TEST(TelnetOptionFilter, ResetForgetsAHalfSequence) {
  TelnetOptionFilter filter;
  std::string answers;
  // Opens a sub-negotiation and leaves it open. Without the reset, "abc" would be swallowed as its
  // contents.
  filter.Filter("\xFF\xFA\x18", answers);
  filter.Reset();
  EXPECT_EQ(filter.Filter("abc", answers), "abc");
}

// The full-width ｚ is a double-byte character and so stays small, unlike its ASCII counterpart.
TEST(Cp932AsciiUpper, FoldsAsciiLettersOnly) {
  // "ナ" is 83 69 and "オ" 83 49: folding the trail byte would make them equal.
  EXPECT_EQ(Cp932AsciiUpper(Sjis("abcナｱｚ")), Sjis("ABCナｱｚ"));
  EXPECT_NE(Cp932AsciiUpper(Sjis("ナ")), Cp932AsciiUpper(Sjis("オ")));
  // A lead byte at the end is a byte of its own; a letter after a lead byte is its trail byte.
  EXPECT_EQ(Cp932AsciiUpper("\x83"), "\x83");
  EXPECT_EQ(Cp932AsciiUpper("a\x83i"), "A\x83i");
}

TEST(RemoveCursorKeys, RemovesTheFourSequencesButNoTrailByte) {
  struct Case {
    const char* name;
    std::string input;
    bool afterLoneLeadByte;
    std::string expected;
  };
  // Only the bracket and the letter go; the ESC stays and is dropped later as a control byte by
  // the line input. In "[[AA" the inner pair is removed and the "[A" that then forms is left
  // alone. The flag says that the read before ended in a lone lead byte: a "[" in first place is
  // then its trail byte, but ESC cannot be one, so the key after it is still removed.
  const Case cases[] = {
      {"the four cursor keys", "\x1b[Aab\x1b[B\x1b[C\x1b[D", false,
       "\x1b"
       "ab\x1b\x1b\x1b"},
      {"other letters stay", "[E[a", false, "[E[a"},
      {"removed left to right without rescanning", "[[AA", false, "[A"},
      {"the trail byte of ゼ (83 5B) followed by A", Sjis("ゼA"), false, Sjis("ゼA")},
      {"ゼ followed by a real cursor key", Sjis("ゼ") + "[A", false, Sjis("ゼ")},
      {"a read that completes a lead byte of the one before", "[A", true, "[A"},
      {"a first byte that cannot be a trail", "\x1b[A", true, "\x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RemoveCursorKeys(c.input, c.afterLoneLeadByte), c.expected);
  }
}

TEST(TelnetLineInput, TypedCorrectionBecomesTheCommandAndEchoesBsSpBs) {
  TelnetLineInput input;
  std::string echo;
  for (const char* key : {"m", " ", "o", "\b", "o", "n"}) {
    // One key per read, as from a client that sends each key at once. The second argument chooses
    // the echo: true shows the text, false shows stars.
    TelnetLineInput::Result result = input.Receive(key, true);
    EXPECT_TRUE(result.commandLines.empty());
    echo += result.echo;
  }
  EXPECT_EQ(input.Line(), "m on");
  TelnetLineInput::Result result = input.Receive("\r", true);
  EXPECT_EQ(result.commandLines, Lines{"m on"});
  EXPECT_EQ(echo + result.echo, "m o\b \bon\r\n");
  EXPECT_EQ(input.Line(), "");
}

TEST(TelnetLineInput, PasswordEchoShowsAStarPerByte) {
  TelnetLineInput input;
  // Two ASCII bytes, one double-byte character, a space, a correction and the line end.
  TelnetLineInput::Result result = input.Receive(Sjis("ab") + Sjis("ぁ") + " c\b\r\n", false);
  // Four stars stand for "ab" and the two bytes of ぁ. The space is echoed as a space, and the star
  // for "c" is wiped out by the backspace.
  EXPECT_EQ(result.echo, "**** *\b \b\r\n");
  EXPECT_EQ(result.commandLines, Lines{Sjis("abぁ ")});
}

TEST(TelnetLineInput, BackspaceRemovesOneWholeCharacter) {
  struct Case {
    const char* name;
    Reads reads;
    std::string line;
  };
  // Where a character starts can only be told by going through the line from its beginning. In 82
  // 9F 41 the byte before "A" looks like a lead byte, and judging by it alone would remove two
  // bytes. For "abc" followed by "d\b\b\b", the first backspace takes the "d" and the other two
  // reach back into the stored line, leaving "a".
  const Case cases[] = {
      {"after ぁA (82 9F 41) only the A: 9F is a trail here, not a lead", {Sjis("ぁA") + "\b"}, Sjis("ぁ")},
      {"a double-byte character goes whole", {Sjis("aぁ") + "\b"}, "a"},
      {"ゼ (83 5B) goes whole", {Sjis("ゼ") + "\b"}, ""},
      {"half-width katakana is one byte", {Sjis("ｱｲ") + "\b"}, Sjis("ｱ")},
      {"a read of backspaces only works on TelnetLine", {"abc", "\b"}, "ab"},
      {"a read's own text first, then TelnetLine", {"abc", "d\b\b\b"}, "a"},
      {"DEL acts as backspace", {"ab\x7f"}, "a"},
      {"a double-byte character split over two reads", {"x\x82", "\x9f\b"}, "x"},
      {"backspaces on an empty line remove nothing", {"\b\b\x7f"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelnetLineInput input;
    for (const std::string& read : c.reads) input.Receive(read, true);
    EXPECT_EQ(input.Line(), c.line);
  }
}

TEST(TelnetLineInput, LineOfOnlyBackspacesEchoesEachAndTakesAnEmptyLine) {
  TelnetLineInput input;
  TelnetLineInput::Result result = input.Receive("\b\b\b\r\n", true);
  // The echo goes out for each backspace even though there was nothing to remove.
  EXPECT_EQ(result.echo, "\b \b\b \b\b \b\r\n");
  EXPECT_EQ(result.commandLines, Lines{""});
}

TEST(TelnetLineInput, ControlBytesAreDroppedAndLineEndsEchoAsCrLf) {
  struct Case {
    const char* name;
    std::string read;
    std::string echo;
    Lines lines;
  };
  // Strings with a NUL inside are given their length, since they would otherwise end there. In
  // "a\n\rb\n" the CR after the LF is echoed but ends no second line, so the lines are "a" and "b"
  // with no empty one between.
  const Case cases[] = {
      {"CR alone", "ab\r", "ab\r\n", {"ab"}},
      {"LF alone", "ab\n", "ab\r\n", {"ab"}},
      {"CR LF unchanged", "ab\r\n", "ab\r\n", {"ab"}},
      {"CR NUL of a telnet client", std::string("ab\r\0", 4), "ab\r\n", {"ab"}},
      {"without a CR LF pair every LF becomes CR LF; LF CR is one line end", "a\n\rb\n", "a\r\n\rb\r\n",
       {"a", "b"}},
      {"NUL, SOH, ESC, TAB and other controls dropped", std::string("a\0\x01\x1b\tb\x1f\r", 8), "ab\r\n", {"ab"}},
      {"bytes from 0x80 to 0xFF are text", "\x80\xA0\xFD\xFE\xFF\r", "\x80\xA0\xFD\xFE\xFF\r\n",
       {"\x80\xA0\xFD\xFE\xFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelnetLineInput input;
    TelnetLineInput::Result result = input.Receive(c.read, true);
    EXPECT_EQ(result.echo, c.echo);
    EXPECT_EQ(result.commandLines, c.lines);
  }
}

TEST(TelnetLineInput, EachLineOfOneReadIsACommandOfItsOwnAndATailWaits) {
  TelnetLineInput input;
  // The empty line in the middle is handed out as a command too. "D LO" has no line end yet and is
  // kept for the next read.
  TelnetLineInput::Result result = input.Receive("M ON\r\nV ON\r\n\r\nR\r\nD LO", true);
  EXPECT_EQ(result.commandLines, (Lines{"M ON", "V ON", "", "R"}));
  EXPECT_EQ(input.Line(), "D LO");
  // A CR LF split over two reads is one line end.
  result = input.Receive("G\r", true);
  EXPECT_EQ(result.commandLines, Lines{"D LOG"});
  EXPECT_TRUE(input.Receive("\n", true).commandLines.empty());
}

TEST(TelnetLineInput, TextLongerThan1000BytesIsDiscarded) {
  {
    TelnetLineInput input;
    // 999 bytes and the CR make exactly 1000, which still fits.
    TelnetLineInput::Result result = input.Receive(std::string(999, 'x') + "\r", true);
    EXPECT_FALSE(result.overflow);
    ASSERT_EQ(result.commandLines.size(), 1u);
    EXPECT_EQ(result.commandLines[0]->size(), 999u);
  }
  {
    // The limit is checked before the line end is looked for: the CR counts.
    TelnetLineInput input;
    TelnetLineInput::Result result = input.Receive(std::string(1000, 'x') + "\r", true);
    EXPECT_TRUE(result.overflow);
    // The line that was too long keeps its place in the result as an empty optional, so it cannot
    // be mistaken for an empty line.
    EXPECT_EQ(result.commandLines, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(input.Line(), "");
  }
  {
    TelnetLineInput input;
    // The limit covers the stored line and the new read together: 600 fits, and 600 + 401 = 1001
    // does not. The echo of the second read is still given, although the whole line is thrown
    // away.
    EXPECT_FALSE(input.Receive(std::string(600, 'x'), true).overflow);
    TelnetLineInput::Result result = input.Receive(std::string(401, 'y'), true);
    EXPECT_TRUE(result.overflow);
    EXPECT_EQ(result.echo, std::string(401, 'y'));
    EXPECT_EQ(input.Line(), "");
    // What follows starts a fresh line.
    result = input.Receive("r\r", true);
    EXPECT_EQ(result.commandLines, Lines{"r"});
  }
}

TEST(FrameTelnetReply, AppendsCrLfTurnsTabsIntoSpacesAndSendsNothingForNothing) {
  // The empty reply of a command that finishes later must put nothing on the wire, not even a line
  // end.
  EXPECT_EQ(FrameTelnetReply(""), "");
  EXPECT_EQ(FrameTelnetReply("\r\n"), "\r\n\r\n");
  EXPECT_EQ(FrameTelnetReply("a\tb\r\n"), "a b\r\n\r\n");
  // A data byte 255 is doubled on its way out, the reverse of what the option filter does with
  // incoming text.
  EXPECT_EQ(EscapeTelnetData("a\xFFz"), "a\xFF\xFFz");
}

}  // namespace
}  // namespace tarnwick
