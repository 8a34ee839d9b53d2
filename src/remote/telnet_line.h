#pragma once
// The byte-level input rules of the telnet command server: telnet option bytes filtered out,
// cursor-key sequences removed, control bytes dropped, backspace by character, the echo, and the
// assembly of typed text into command lines of at most 1000 bytes.
//
// Everything here is CP932 bytes, as on the wire: lengths count bytes, and character boundaries
// are found by scanning from the start of the text, so a trail byte (which may be "[", "\\" or an
// ASCII letter: "ゼ" is 83 5B, "ナ" is 83 69) is never taken for a character of its own.
//
// Plain data, no I/O; the server (telnet_server.h) owns one of each per listener and feeds them
// on the user-interface thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Telnet command bytes (RFC 854) and the two options the server takes over: echo (RFC 857)
// and suppress-go-ahead (RFC 858).
namespace telnet {
inline constexpr unsigned char kSe = 240;
inline constexpr unsigned char kSb = 250;
inline constexpr unsigned char kWill = 251;
inline constexpr unsigned char kWont = 252;
inline constexpr unsigned char kDo = 253;
inline constexpr unsigned char kDont = 254;
inline constexpr unsigned char kIac = 255;
inline constexpr unsigned char kOptionEcho = 1;
inline constexpr unsigned char kOptionSuppressGoAhead = 3;
}  // namespace telnet

// True for a byte that may follow a lead byte in a double-byte CP932 character.
constexpr bool IsCp932TrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// ASCII letters upper-cased, every double-byte character left as it is ("ナ" 83 69 does not
// become "オ" 83 49).
std::string Cp932AsciiUpper(std::string_view cp932);

// Removes every "[A", "[B", "[C" and "[D", left to right without rescanning what is left: a
// cursor key sends ESC followed by one of them (the ESC is dropped later as a control byte).
// `afterLoneLeadByte`: the text continues one whose last byte is a lead byte still waiting for
// its trail, so a first byte that can be a trail belongs to that character.
std::string RemoveCursorKeys(std::string_view cp932, bool afterLoneLeadByte = false);

// Takes the telnet protocol out of the received byte stream and answers the peer's option
// requests. The state is kept between reads, so a sequence split over two reads is still
// recognised.
//
// Wire format: IAC IAC is a data byte 255; IAC WILL/WONT/DO/DONT <option> is a negotiation;
// IAC SB ... IAC SE is a sub-negotiation, dropped whole; IAC with any other command byte (NOP,
// GA, AYT, IP, ...) is dropped. Answers follow RFC 854's rule that only a change of state is
// acknowledged, so two parties never answer each other in a loop: the server offers ECHO and
// SUPPRESS-GO-AHEAD (WILL), takes them back when the peer says DONT and offers them again on
// DO; it refuses every other option it is asked to do (WONT) and every option the peer offers
// (DONT); it never answers a WONT or a DONT of an option that is already off.
class TelnetOptionFilter {
 public:
  // IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD: sent on accept, so that the client stops echoing
  // locally (and shows no password) and sends each key as it is typed.
  std::string Offer();

  // The text bytes of `received`; the answers to send are appended to `answers`.
  std::string Filter(std::string_view received, std::string& answers);

  void Reset() { *this = TelnetOptionFilter(); }

 private:
  enum class State { Data, Command, Option, Subnegotiation, SubnegotiationCommand };
  void Negotiate(unsigned char verb, unsigned char option, std::string& answers);

  State state_ = State::Data;
  unsigned char verb_ = 0;
  bool echoOn_ = false;
  bool suppressGoAheadOn_ = false;
};

// The form in which a reply is sent: an empty reply sends nothing; any other gets CR LF appended
// and every TAB turned into a space.
std::string FrameTelnetReply(std::string_view reply);

// Bytes 255 doubled, so that the peer reads them as data and not as IAC. CP932 text has no such
// byte; only an echoed one can be.
std::string EscapeTelnetData(std::string_view bytes);

// The typed text of one connection: TelnetLine and the rules that turn each read into echo and,
// once a line end has arrived, into one command line.
class TelnetLineInput {
 public:
  // TelnetLine longer than this is discarded with the invalid-command reply.
  static constexpr size_t kLineLimit = 1000;

  struct Result {
    // The bytes to send back at once. Before login every byte but space, CR, LF and BS shows
    // as "*"; the line ends are made CR LF (see Receive).
    std::string echo;
    // A line grew past kLineLimit and was emptied (its place among `commandLines` is a nullopt,
    // to be answered there with the invalid-command reply).
    bool overflow = false;
    // Every line ended in this read, in order, each without its line end; a line too long is a
    // nullopt. A client that sends ahead ("password CR LF R CR LF" in one packet) gets each line
    // taken as its own command. What follows the last line end waits in TelnetLine.
    std::vector<std::optional<std::string>> commandLines;
  };

  // One read of text bytes (telnet protocol already filtered out):
  //   1. "[A", "[B", "[C", "[D" removed;
  //   2. bytes 0x20..0xFF, CR, LF and BS kept, DEL (0x7F, the backspace key of many terminals)
  //      taken as BS, every other control byte dropped;
  //   3. BS echoes BS SP BS and removes the last character typed, from this read or else from
  //      TelnetLine: both bytes of a double-byte character, one byte otherwise;
  //   4. the echo gets CR LF line ends: when it holds no CR LF pair, every LF, or when it has no
  //      LF every CR, becomes CR LF;
  //   5. each CR or LF ends a line; CR LF and LF CR are one line end, also when a read splits
  //      them. A line whose text and end come to more than kLineLimit bytes is discarded.
  Result Receive(std::string_view text, bool loggedIn);

  // TelnetLine: text typed but not yet taken as a command line.
  const std::string& Line() const { return line_; }
  void Clear();

 private:
  void Append(unsigned char byte, Result& result);
  void EndLine(Result& result);
  void EraseLastCharacter();
  bool EndsWithLoneLeadByte() const;

  std::string line_;
  // The CR or LF that ended the last line, until another byte comes: the other of the two right
  // after it belongs to the same line end.
  unsigned char lastLineEnd_ = 0;
  // Bytes of each character of line_, so that a backspace finds the last character without
  // scanning the whole line again.
  std::vector<unsigned char> characterLengths_;
};

}  // namespace tarnwick
