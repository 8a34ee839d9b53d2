#pragma once
// An ADIF log (the .adi export every logging program writes) as a list's logbook: the reader of
// the format, the index of its contacts by call sign, and the first-QSO answer from that index.
// Plain data; an index, once built, is read-only and may be shared between threads.
//
// The format (ADIF 3, "ADI" files): a record is a run of fields `<NAME:LENGTH[:TYPE]>DATA`, closed
// by `<EOR>`. NAME is matched without regard to letter case, LENGTH counts the bytes of DATA (not
// its characters), and whatever stands between fields is ignored. Text before an `<EOH>` tag is the
// header (it may hold fields of its own, which are not contacts). The last record may lack its
// `<EOR>`. Fields the index does not use are skipped unread.
//   <CALL:6>JA1ABC<BAND:3>40m<MODE:2>CW<EOR>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logbook/first_qso_check.h"
#include "logbook/first_qso.h"

namespace tarnwick {

struct AdifField {
  std::string_view name;  // as written; compare with EqualsIgnoreAsciiCase
  std::string_view data;  // the raw bytes
};

// Hands every record of `file` to `onRecord` in file order (header fields are not a record).
void ReadAdifRecords(std::string_view file, const std::function<void(std::span<const AdifField>)>& onRecord);

// A field's data as UTF-8: kept when it is valid UTF-8, else read as CP932 (older Japanese
// logging programs write their exports in the system code page).
std::string AdifText(std::string_view data);

// The band of a frequency in MHz, as the index compares bands: the row of the program's band plan
// (0..13), else the ADIF band it lies in (100 and up), else kAdifNoBand, which equals no band.
inline constexpr uint8_t kAdifNoBand = 255;
uint8_t AdifBandOfMegahertz(double megahertz);
// The same for an ADIF band name ("40m", "70CM"); kAdifNoBand for a name ADIF does not define.
uint8_t AdifBandOfName(std::string_view name);

// The mode class the index compares, of an ADIF MODE or a spot's mode: SSB (also USB and LSB),
// CW, FM, AM, PSK (also PSK31, BPSK…), RTTY, or Other. Unlike ModeClassOf (which picks the list's mode filters) it
// reads a spot's "USB" as SSB, because ADIF writes sidebands as SSB with the sideband as submode.
ModeClass AdifModeClass(std::string_view mode);

class AdifLogIndex;

// The largest log read: about five million contacts of 100 bytes. A larger file is unreadable
// (said so), so a link to an endless device or a huge file never exhausts the memory.
inline constexpr std::uint64_t kAdifMaxFileBytes = 500ull * 1000 * 1000;

// Why a log gave no index.
enum class AdifUnreadable { None, NotFound, CannotOpen, NotRegularFile, TooLarge, ReadFailed, OutOfMemory, Stopped };

struct AdifLogReading {
  std::shared_ptr<const AdifLogIndex> index;  // null unless `why` is None
  AdifUnreadable why = AdifUnreadable::None;
};

// Reads and indexes the log at `path`: opened once without blocking, a regular file only, at
// most `maxBytes`. Never throws: every failure, running out of memory too, is an unreadable log.
// `stop`, when given, ends a reading early (as Stopped).
AdifLogReading ReadAdifLogFile(const std::filesystem::path& path, std::string_view codeField,
                               std::uint64_t maxBytes = kAdifMaxFileBytes, const std::atomic<bool>* stop = nullptr);

class AdifLogIndex {
 public:
  AdifLogIndex() = default;
  // Every record with a call sign; `codeField` names the field that holds the location code
  // (letter case ignored; "CNTY" by default in the settings).
  static AdifLogIndex Build(std::string_view file, std::string_view codeField);

  size_t ContactCount() const { return contactCount_; }
  size_t CallCount() const { return byCall_.size(); }

  // Has the operator never worked the spot under the list's conditions? The same question as the
  // logbook library's walk (first_qso.h), answered as far as ADIF carries the conditions: the
  // call sign cut before its portable suffix on both sides (JA1ABC/1 is JA1ABC), BAND by the band
  // (ADIF BAND, or FREQ through the band plan), MODE by the mode class (for the Other class also
  // the mode's name, so FT8 is not FT4), CODE by the code field's value. The number range does not
  // apply (ADIF numbers no contacts). With Any and CODE the code is looked up instead of the call.
  bool IsFirstQso(const FirstQsoQuery& query) const;
  FirstQsoReply Reply(const FirstQsoQuery& query) const;

 private:
  // What one contact says for the conditions: eight bytes, so 100,000 contacts keep under 1 MB
  // of facts beside the call signs themselves.
  struct Contact {
    uint8_t band = kAdifNoBand;
    uint8_t modeClass = 0;
    uint16_t modeName = 0;  // interned mode (or submode) name, for the Other class; see kNoModeId
    uint32_t code = 0;      // interned folded code; 0 is "none"
  };
  // Interned texts; id 0 is the empty text.
  struct Names {
    std::unordered_map<std::string, uint32_t> ids{{std::string(), 0}};
    uint32_t Intern(std::string text);
    uint32_t Find(const std::string& text) const;
  };
  // The mode names past the ids a Contact holds share this one, which equals no mode: such a
  // contact never counts as worked in the same mode, and no spot's mode is taken for another.
  static constexpr uint16_t kNoModeId = 0xFFFF;
  static uint16_t ModeId(uint32_t interned) {
    return interned < kNoModeId ? static_cast<uint16_t>(interned) : kNoModeId;
  }
  bool ContactHolds(const Contact& contact, const Contact& spot, const ListLogbookSettings& s, bool codeSearch) const;

  std::unordered_map<std::string, std::vector<Contact>> byCall_;
  std::unordered_map<uint32_t, std::vector<Contact>> byCode_;
  Names modes_;
  Names codes_;
  size_t contactCount_ = 0;
};

}  // namespace tarnwick
