/*
 * Turns received telnet bytes into command lines with their echo, and prepares replies for the
 * wire. TelnetOptionFilter takes the protocol commands out of the stream and collects the answers
 * to them, while TelnetLineInput edits plain text into lines. Both keep state between calls,
 * because a command, a double-byte character or a CR LF pair can be split between two receptions.
 * In TelnetLineInput the sum of characterLengths_ equals line_.size(), so both must change
 * together.
 */
#include "remote/telnet_line.h"

#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';

unsigned char ByteAt(std::string_view text, size_t pos) {
  return static_cast<unsigned char>(text[pos]);
}

// Bytes of the character that starts at `pos`: a lead byte with its trail is one character.
size_t CharacterLengthAt(std::string_view text, size_t pos) {
  // A lead byte at the end of the text, or without a valid trail, counts as one byte, so a scan
  // still advances.
  return IsCp932LeadByte(ByteAt(text, pos)) && pos + 1 < text.size() && IsCp932TrailByte(ByteAt(text, pos + 1)) ? 2 : 1;
}

}  // namespace

// Steps by character because a trail byte can look like a letter: 0x83 0x61 stays as it is, while
// a lone 0x61 becomes 0x41. The length never changes, so RunTelnetCommand can use the same offsets
// in the typed and the upper-cased line.
std::string Cp932AsciiUpper(std::string_view cp932) {
  std::string out(cp932);
  for (size_t pos = 0; pos < out.size();) {
    size_t length = CharacterLengthAt(out, pos);
    if (length == 1 && out[pos] >= 'a' && out[pos] <= 'z') out[pos] = static_cast<char>(out[pos] - 'a' + 'A');
    pos += length;
  }
  return out;
}

std::string RemoveCursorKeys(std::string_view cp932, bool afterLoneLeadByte) {
  std::string out;
  out.reserve(cp932.size());
  size_t pos = 0;
  // The first byte completes a character begun in the previous reception; a trail of 0x5B would
  // otherwise be taken for '['.
  if (afterLoneLeadByte && !cp932.empty() && IsCp932TrailByte(ByteAt(cp932, 0))) out.push_back(cp932[pos++]);
  while (pos < cp932.size()) {
    // Only the "[A" to "[D" of a cursor key goes here; its ESC is dropped by Receive as a control
    // byte.
    if (cp932[pos] == '[' && pos + 1 < cp932.size() && cp932[pos + 1] >= 'A' && cp932[pos + 1] <= 'D') {
      pos += 2;
      continue;
    }
    size_t length = CharacterLengthAt(cp932, pos);
    out.append(cp932, pos, length);
    pos += length;
  }
  return out;
}

std::string TelnetOptionFilter::Offer() {
  using namespace telnet;
  // Marked on before the peer agrees, so its confirming DO finds nothing to change and gets no
  // answer, which would risk a negotiation loop.
  echoOn_ = true;
  suppressGoAheadOn_ = true;
  return std::string{static_cast<char>(kIac), static_cast<char>(kWill), static_cast<char>(kOptionEcho),
                     static_cast<char>(kIac), static_cast<char>(kWill), static_cast<char>(kOptionSuppressGoAhead)};
}

std::string TelnetOptionFilter::Filter(std::string_view received, std::string& answers) {
  using namespace telnet;
  std::string text;
  text.reserve(received.size());
  for (char c : received) {
    const auto byte = static_cast<unsigned char>(c);
    switch (state_) {
      case State::Data:
        if (byte == kIac) {
          state_ = State::Command;
        } else {
          text.push_back(c);
        }
        break;
      case State::Command:
        if (byte == kIac) {
          // A doubled IAC stands for one data byte 0xFF.
          text.push_back(c);
          state_ = State::Data;
        } else if (byte >= kWill && byte <= kDont) {
          // Kept in a member, since the option byte may come only with the next call.
          verb_ = byte;
          state_ = State::Option;
        } else if (byte == kSb) {
          state_ = State::Subnegotiation;
        } else {
          // Any other command has no option byte and is dropped.
          state_ = State::Data;
        }
        break;
      case State::Option:
        Negotiate(verb_, byte, answers);
        state_ = State::Data;
        break;
      case State::Subnegotiation:
        if (byte == kIac) state_ = State::SubnegotiationCommand;
        break;
      case State::SubnegotiationCommand:
        // IAC SE ends it; IAC IAC is a data byte of the sub-negotiation.
        state_ = byte == kSe ? State::Data : State::Subnegotiation;
        break;
    }
  }
  return text;
}

void TelnetOptionFilter::Negotiate(unsigned char verb, unsigned char option, std::string& answers) {
  using namespace telnet;
  auto answer = [&](unsigned char reply) {
    answers.push_back(static_cast<char>(kIac));
    answers.push_back(static_cast<char>(reply));
    answers.push_back(static_cast<char>(option));
  };
  // Null for every option but the two offered; DO is then refused with WONT and DONT needs no
  // answer.
  bool* ours = option == kOptionEcho ? &echoOn_ : option == kOptionSuppressGoAhead ? &suppressGoAheadOn_ : nullptr;
  switch (verb) {
    case kDo:
      if (!ours) {
        answer(kWont);
      } else if (!*ours) {
        *ours = true;
        answer(kWill);
      }
      break;
    case kDont:
      if (ours && *ours) {
        *ours = false;
        answer(kWont);
      }
      break;
    case kWill:
      // No option is accepted on the peer's side.
      answer(kDont);
      break;
    default:  // WONT: the peer's options are off already
      break;
  }
}

std::string FrameTelnetReply(std::string_view reply) {
  // An empty reply means nothing to send now, so it must not become a blank line.
  if (reply.empty()) return {};
  std::string framed(reply);
  framed += "\r\n";
  return ReplaceAll(framed, "\t", " ");
}

// The counterpart of Filter's IAC IAC case. For data only: the IAC that opens a negotiation must
// stay single.
std::string EscapeTelnetData(std::string_view bytes) {
  if (bytes.find('\xFF') == std::string_view::npos) return std::string(bytes);
  return ReplaceAll(bytes, "\xFF", "\xFF\xFF");
}

TelnetLineInput::Result TelnetLineInput::Receive(std::string_view received, bool loggedIn) {
  Result result;
  const std::string text = RemoveCursorKeys(received, EndsWithLoneLeadByte());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == kDelete) byte = kBackspace;
    if (byte == kBackspace) {
      result.echo += "\b \b";
      EraseLastCharacter();
      lastLineEnd_ = 0;
      continue;
    }
    // Skipped without touching lastLineEnd_, so the NUL of a CR NUL neither enters the line nor
    // ends another.
    if (byte < 0x20 && byte != kCr && byte != kLf) continue;
    const bool shown = loggedIn || byte == ' ' || byte == kCr || byte == kLf;
    result.echo.push_back(shown ? static_cast<char>(byte) : '*');
    if (byte == kCr || byte == kLf) {
      // CR LF CR LF gives two lines, each LF being swallowed, while CR CR also gives two because
      // the bytes are equal.
      if (lastLineEnd_ != 0 && lastLineEnd_ != byte) {
        lastLineEnd_ = 0;  // the second half of CR LF or LF CR
        continue;
      }
      lastLineEnd_ = byte;
      EndLine(result);
      continue;
    }
    lastLineEnd_ = 0;
    Append(byte, result);
  }
  // A terminal needs both bytes to start a new line: an echo of "R\r" goes out as "R\r\n".
  if (result.echo.find("\r\n") == std::string::npos) {
    if (result.echo.find('\n') != std::string::npos) {
      result.echo = ReplaceAll(result.echo, "\n", "\r\n");
    } else if (result.echo.find('\r') != std::string::npos) {
      result.echo = ReplaceAll(result.echo, "\r", "\r\n");
    }
  }
  return result;
}

void TelnetLineInput::Clear() {
  line_.clear();
  characterLengths_.clear();
  // EndLine leaves this alone, as Receive still needs it to recognise the second half of a pair.
  lastLineEnd_ = 0;
}

// The line is taken out now, not when its reply is sent: a reply that comes after a patrol cycle
// must not discard what the user typed meanwhile. The line end counts against the limit.
void TelnetLineInput::EndLine(Result& result) {
  // A line of kLineLimit - 1 bytes passes and one of kLineLimit is refused; nullopt holds its
  // place among the commands.
  if (line_.size() + 1 > kLineLimit) {
    result.overflow = true;
    result.commandLines.emplace_back(std::nullopt);
  } else {
    result.commandLines.emplace_back(line_);
  }
  line_.clear();
  characterLengths_.clear();
}

void TelnetLineInput::Append(unsigned char byte, Result& result) {
  // Tested before the push, as it looks at the last byte of line_: 0x83 0x41 makes the lengths
  // {1}, then {2}.
  if (EndsWithLoneLeadByte() && IsCp932TrailByte(byte)) {
    characterLengths_.back() = 2;
  } else {
    characterLengths_.push_back(1);
  }
  line_.push_back(static_cast<char>(byte));
  if (line_.size() > kLineLimit) {
    // Discarded at once: what follows starts a fresh line.
    result.overflow = true;
    result.commandLines.emplace_back(std::nullopt);
    line_.clear();
    characterLengths_.clear();
  }
}

void TelnetLineInput::EraseLastCharacter() {
  if (characterLengths_.empty()) return;
  // Takes both bytes of a double-byte character, so no lone lead byte stays behind.
  line_.resize(line_.size() - characterLengths_.back());
  characterLengths_.pop_back();
}

bool TelnetLineInput::EndsWithLoneLeadByte() const {
  // The length must be tested too, because a trail byte can lie in the lead range: after 0x83 0x83
  // the length is 2 and the character is complete.
  return !characterLengths_.empty() && characterLengths_.back() == 1 &&
         IsCp932LeadByte(static_cast<unsigned char>(line_.back()));
}

}  // namespace tarnwick
