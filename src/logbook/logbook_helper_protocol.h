#pragma once
// What the program and its logbook helper (tarnwick-logbook) say to each other over the helper's
// standard input and output. The helper exists so that a 64-bit program can ask a 32-bit logbook
// library, and so that a library that crashes takes only the helper down.
//
// One request or answer per line, ending in LF; fields separated by TAB; every field is UTF-8 in
// which "%", TAB, CR and LF stand as %25, %09, %0D, %0A. A line longer than kHelperLineLimit bytes
// is refused. Requests:
//   HELLO                       -> "TARNWICK-LOGBOOK <version>"
//   CHECK list remarksSelection folder flags numLow numHigh modeFilters call frequency mode code
//       flags: six 0/1 for use, any, num, band, mode, code; modeFilters: seven 0/1 (SSB, CW, FM,
//       AM, PSK, RTTY, others)
//                               -> "YES", "NO" (worked before), "NONE" (the log could not be
//                                  asked) or "TOO_OLD" (the library is older than the check)
// A request the helper cannot read is answered "ERROR <why>".
#include <optional>
#include <string>
#include <string_view>

#include "logbook/first_qso.h"
#include "logbook/first_qso_check.h"

namespace tarnwick {

inline constexpr std::string_view kHelperGreeting = "TARNWICK-LOGBOOK 1";
inline constexpr size_t kHelperLineLimit = 64 * 1024;

// A first-QSO question that owns what it refers to, as the helper reads it.
struct OwnedFirstQsoQuery {
  int list = 0;
  int remarksSelection = 2;
  CurrentSpotFields spot;
  ListLogbookSettings settings;

  FirstQsoQuery View() const { return {list, spot, settings, remarksSelection}; }
};

// The request line for `query`, LF included.
std::string EncodeCheckRequest(const FirstQsoQuery& query);
// A CHECK line (without its LF) read back; nothing when it is not one.
std::optional<OwnedFirstQsoQuery> DecodeCheckRequest(std::string_view line);

std::string EncodeAnswer(FirstQsoAnswer answer);
// An answer line (without its LF); nothing when it is none of the three.
std::optional<FirstQsoAnswer> DecodeAnswer(std::string_view line);

// The field escape: "%", TAB, CR, LF as %XX; and back (nothing for a broken escape or for TAB,
// CR or LF standing unescaped).
std::string EscapeHelperField(std::string_view text);
std::optional<std::string> UnescapeHelperField(std::string_view text);

}  // namespace tarnwick
