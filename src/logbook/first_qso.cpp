/*
 * Answers whether the log holds no contact that matches a spot under one list's conditions.
 * CheckFirstQso first settles what the settings and the spot alone decide, then loads the library,
 * checks its version, opens the database and seeks a key; NoRecordSatisfies walks on from the
 * record found. The record area is the cursor they share: Open, Seek and Skip take the same one,
 * and it is decoded afresh after each move. Spot texts are converted from UTF-8 to CP932 before
 * they meet record texts.
 */
#include "logbook/first_qso.h"

#include <array>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <optional>

#include "spot/band_plan.h"
#include "spot/frequency.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Length in bytes of the character at `at`, which must lie inside the text. A lead byte that ends
// the text counts as one byte, so stepping by this length never passes the end.
size_t Cp932CharacterLength(std::string_view text, size_t at) {
  return IsCp932LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// The first `count` characters of a CP932 text.
std::string_view FirstCharacters(std::string_view text, size_t count) {
  size_t at = 0;
  // Counts characters, not bytes: with a count of 6, "JA1ABCD" gives "JA1ABC", while six
  // double-byte characters give 12 bytes.
  for (; at < text.size() && count > 0; --count) at += Cp932CharacterLength(text, at);
  return text.substr(0, at);
}

// Folded for comparison: ASCII letters of single-byte characters upper-cased, double-byte
// characters kept whole.
std::string FoldCp932(std::string_view text) {
  std::string folded(text);
  for (size_t at = 0; at < folded.size();) {
    const size_t length = Cp932CharacterLength(folded, at);
    // The second byte of a double-byte character can have the value of a small letter: folding
    // 0x83 0x61 byte by byte would give 0x83 0x41, another character.
    if (length == 1) folded[at] = FoldAscii(folded[at]);
    at += length;
  }
  return folded;
}

// Walks the records of one key in index order and answers whether none of them satisfies the
// conditions. `key` and `codeSearch` as chosen by the check.
bool NoRecordSatisfies(LogbookDatabase& database, QsoRecordArea& area, const std::string& key, bool codeSearch,
                       const FirstQsoQuery& query, const std::string& spotCode, int32_t index) {
  const ListLogbookSettings& s = query.settings;
  const std::string foldedKey = FoldCp932(key);
  const int32_t numberLow = NumberRangeValue(s.numLow);
  const int32_t numberHigh = NumberRangeValue(s.numHigh);
  const std::string spotMode = Utf8ToCp932(Trim(query.spot.mode));
  // Filled by the first record that reaches the band test, so the library is asked for the spot's
  // band at most once in a walk, and not at all if no record gets there.
  std::optional<int32_t> spotBand;
  const auto conditionsHold = [&](const QsoRecord& record) {
    // Both limits belong to the range: "100" and "200" accept 100 and 200 but not 201.
    if (s.num && (record.number < numberLow || record.number > numberHigh)) return false;
    if (s.band) {
      if (!spotBand) spotBand = database.Band(SpotMegahertz(query.spot.frequency));
      if (database.Band(record.frequency) != *spotBand) return false;
    }
    if (s.mode && !EqualsCp932IgnoringAsciiCase(Trim(record.mode), spotMode)) return false;
    // In a code search the record's code has already matched as the key. Otherwise a code that
    // starts with a digit must equal the record's code, and another one is looked for in the
    // remarks. An empty code takes the remarks branch and passes, because an empty part occurs
    // everywhere.
    if (s.code && !codeSearch) {
      if (!spotCode.empty() && IsAsciiDigit(spotCode.front())) {
        if (!EqualsCp932IgnoringAsciiCase(Trim(record.code), spotCode)) return false;
      } else {
        switch (query.remarksSelection) {
          case 0:
            if (!ContainsCp932(record.remarks1, spotCode)) return false;
            break;
          case 1:
            if (!ContainsCp932(record.remarks2, spotCode)) return false;
            break;
          // No remarks are searched, so the code condition counts as met.
          case 3:
            break;
          default:
            // The space keeps the end of one text and the start of the other from forming a code
            // that neither contains.
            if (!ContainsCp932(record.remarks1 + " " + record.remarks2, spotCode)) return false;
            break;
        }
      }
    }
    return true;
  };

  // Starts on the record a successful Seek left in the area. One matching record settles the
  // question, so the walk stops there.
  for (;;) {
    const QsoRecord record = ReadQsoRecord(area, database);
    // The logged call is cut like the spot's, so a contact logged as "JA1ABC/1" is found for a
    // spot of "JA1ABC".
    const std::string_view recordKey = codeSearch ? Trim(record.code) : CallKey(Trim(record.call));
    const std::string foldedRecordKey = FoldCp932(recordKey);
    if (foldedRecordKey == foldedKey) {
      if (conditionsHold(record)) return false;
    } else {
      // The index has moved past the key unless one key is the beginning of the other (a longer
      // call sign that starts like this one stands among its records).
      const size_t shorter = std::min(foldedKey.size(), foldedRecordKey.size());
      // The keys differ here, so equal lengths mean the key has been passed. For "JA1ABC", a
      // record "JA1ABD" ends the walk and so does "JA1B", which differs in the fourth character;
      // "JA1ABCD" and "JA1" are only skipped.
      if (foldedKey.size() == foldedRecordKey.size() ||
          foldedKey.compare(0, shorter, foldedRecordKey, 0, shorter) != 0) {
        return true;
      }
    }
    if (database.Skip(area, index) != 0) return true;
  }
}

}  // namespace

ModeClass ModeClassOf(std::string_view mode) {
  static constexpr std::array<std::pair<std::string_view, ModeClass>, 6> kNamed = {{
      {"SSB", ModeClass::Ssb},
      {"CW", ModeClass::Cw},
      {"FM", ModeClass::Fm},
      {"AM", ModeClass::Am},
      {"PSK", ModeClass::Psk},
      {"RTTY", ModeClass::Rtty},
  }};
  const std::string_view trimmed = Trim(mode);
  for (const auto& [name, modeClass] : kNamed) {
    if (trimmed == name) return modeClass;
  }
  return ModeClass::Other;
}

std::string SpotMegahertz(std::string_view kilohertz) {
  const double value = ReadKilohertz(kilohertz);
  char formatted[64];
  // Rounds to whole kilohertz: 14074.6 gives "14.075".
  std::snprintf(formatted, sizeof formatted, "%.3f", value / 1000.0);
  return formatted;
}

int32_t NumberRangeValue(std::string_view text) {
  text = Trim(text);
  size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  const size_t firstDigit = end;
  while (end < text.size() && IsAsciiDigit(text[end])) ++end;
  if (end == firstDigit) return 0;
  const bool negative = text.front() == '-';
  int64_t value = 0;
  for (size_t at = firstDigit; at < end; ++at) {
    value = value * 10 + (text[at] - '0');
    // Stopping here keeps a long row of digits from overflowing the 64-bit value. 2147483648
    // itself is let through, as it is valid after a minus sign; without one, the test below turns
    // it into 2147483647.
    if (value > std::numeric_limits<int32_t>::max() + int64_t{1}) return std::numeric_limits<int32_t>::max();
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}

std::string_view CallKey(std::string_view call) {
  size_t end = 0;
  while (end < call.size() && IsAsciiLetterOrDigit(call[end])) ++end;
  // The result points into the caller's text, which must outlive it. It is empty when the first
  // character is neither letter nor digit.
  return call.substr(0, end);
}

bool ContainsCp932(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  // `part` is not empty here, so `at` is still inside the text when the length of its character is
  // taken.
  for (size_t at = 0; at + part.size() <= text.size(); at += Cp932CharacterLength(text, at)) {
    if (text.compare(at, part.size(), part) == 0) return true;
  }
  return false;
}

bool EqualsCp932IgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Folding keeps the length, so texts of different sizes are told apart without making folded
  // copies.
  return a.size() == b.size() && FoldCp932(a) == FoldCp932(b);
}

FirstQsoAnswer CheckFirstQso(const FirstQsoQuery& query, LogbookLibraryLoader& loader) {
  const ListLogbookSettings& s = query.settings;
  if (query.list < 1 || query.list > 3 || !s.use) return FirstQsoAnswer::Unanswered;
  // The ModeClass value is the index into the filters, so the order of the enum and of modeFilters
  // must stay the same.
  if (!s.modeFilters[static_cast<size_t>(ModeClassOf(query.spot.mode))]) return FirstQsoAnswer::Unanswered;

  const bool codeSearch = s.code && s.any;
  const std::string spotCode = Utf8ToCp932(query.spot.code);
  // Roadside-station codes are never searched by code.
  if (codeSearch && (spotCode.empty() || !IsAsciiDigit(spotCode.front()))) return FirstQsoAnswer::Unanswered;
  const std::string spotCall = Utf8ToCp932(query.spot.call);
  // In a call search the code's length matters only if the code condition is on.
  if (codeSearch ? spotCode.size() > kSpotKeyLimit
                 : spotCall.size() > kSpotKeyLimit || (s.code && spotCode.size() > kSpotKeyLimit)) {
    return FirstQsoAnswer::Unanswered;
  }
  const std::string key(codeSearch ? std::string_view(spotCode) : CallKey(spotCall));
  // An empty key would seek the first record of the index and walk every record of the database.
  if (key.empty()) return FirstQsoAnswer::Unanswered;
  // The folder must end in a separator, as the name is simply appended. Its 6 bytes leave 253 of
  // the 259 for the folder.
  const std::string name = s.hamlogFolder + "HAMLOG";
  if (s.hamlogFolder.empty() || name.size() > kDatabaseNameLimit) return FirstQsoAnswer::Unanswered;

  const std::unique_ptr<LogbookDatabase> database = loader.Load(s.hamlogFolder);
  if (!database) return FirstQsoAnswer::Unanswered;
  QsoRecordArea area;
  area.Clear();
  // Asked before anything is opened, so this return has no database to close.
  if (database->Version() < kLowestLogbookLibraryVersion) return FirstQsoAnswer::LibraryTooOld;
  database->SetShare(1);
  if (database->Open(area, name) != 0) return FirstQsoAnswer::Unanswered;

  // Closed on every path out of the walk; the library goes with `database` after it.
  struct Closer {
    LogbookDatabase& database;
    QsoRecordArea& area;
    ~Closer() { database.Close(area); }
  } closer{*database, area};

  const int32_t index = codeSearch ? LogbookDatabase::kCodeIndex : LogbookDatabase::kCallIndex;
  // Nothing found under the key is already a yes. On 0 the area holds the record the walk reads
  // first.
  if (database->Seek(area, std::string(FirstCharacters(key, 6)), index) != 0) return FirstQsoAnswer::Yes;
  return NoRecordSatisfies(*database, area, key, codeSearch, query, spotCode, index) ? FirstQsoAnswer::Yes
                                                                                     : FirstQsoAnswer::No;
}

}  // namespace tarnwick
