#pragma once
// The first-QSO check: has the operator never worked the spotted station under list k's
// conditions? The spot's call sign (or, call-free with the CODE condition, its location code) is
// looked up in the logbook program's QSO database of the list's folder, and the contacts logged
// under that key are tested against the list's conditions (number range, band, mode, code).
//
// The library is loaded for each check and released before it returns, on every path; the
// database is closed on every path once it was opened. Texts are compared on their CP932 form, as
// the database keeps them; letter case is folded for ASCII letters only, never in the second byte
// of a double-byte character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logbook/first_qso_check.h"
#include "logbook/logbook_database.h"
#include "logbook/logbook_settings.h"

namespace tarnwick {

// The oldest library version that is used (compared as a signed 32-bit number).
inline constexpr int32_t kLowestLogbookLibraryVersion = 0x50300;
// A spot's call sign or code of more bytes than this (CP932) is no call sign or code: the check
// answers no without opening the database. A database name longer than kDatabaseNameLimit
// likewise.
inline constexpr size_t kSpotKeyLimit = 255;
inline constexpr size_t kDatabaseNameLimit = 259;

// The classes of the seven mode filters, in the order of ListLogbookSettings::modeFilters.
enum class ModeClass { Ssb, Cw, Fm, Am, Psk, Rtty, Other };
// Of a mode text, trimmed: exactly "SSB", "CW", "FM", "AM", "PSK" or "RTTY" (letter case counts),
// otherwise Other.
ModeClass ModeClassOf(std::string_view mode);

// A spot frequency in kHz ("14,025.0") as the MHz text of the band test ("14.025"): commas
// removed, the leading decimal number (none reads as 0) divided by 1000, three decimals.
std::string SpotMegahertz(std::string_view kilohertz);

// A number-range text as a signed 32-bit number: the leading decimal number, 0 when there is none,
// 2147483647 when it lies beyond the 32-bit range.
int32_t NumberRangeValue(std::string_view text);

// A call sign cut before its first character that is not an ASCII letter or digit ("JA1ABC/1"
// gives "JA1ABC").
std::string_view CallKey(std::string_view call);

// Whether `part` occurs in `text` starting at a character boundary of CP932 (a match may not
// begin in the second byte of a double-byte character). An empty part occurs everywhere.
bool ContainsCp932(std::string_view text, std::string_view part);

// CP932 texts equal when ASCII letters are folded to one case.
bool EqualsCp932IgnoringAsciiCase(std::string_view a, std::string_view b);

// The answer. No: the log holds a contact under the list's conditions (worked before). Unanswered:
// the log was not asked or could not be (the list does not ask it, the mode is filtered out, no
// key, no library, no database). LibraryTooOld is a "no" for which the user is told to use a newer
// library. Only Yes claims a spot; the others tell the spot window why not.
enum class FirstQsoAnswer { No, Yes, LibraryTooOld, Unanswered };

FirstQsoAnswer CheckFirstQso(const FirstQsoQuery& query, LogbookLibraryLoader& loader);

}  // namespace tarnwick
