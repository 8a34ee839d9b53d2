#include "logbook/adif_log.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <system_error>

#include "platform/regular_file.h"
#include "spot/band_plan.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

// The bands ADIF 3 enumerates, with their edges in MHz.
struct AdifBand {
  std::string_view name;
  double lower;
  double upper;
};
constexpr std::array<AdifBand, 33> kAdifBands = {{
    {"2190m", 0.1357, 0.1378},   {"630m", 0.472, 0.479},      {"560m", 0.501, 0.504},
    {"160m", 1.8, 2.0},          {"80m", 3.5, 4.0},           {"60m", 5.06, 5.45},
    {"40m", 7.0, 7.3},           {"30m", 10.1, 10.15},        {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168},     {"15m", 21.0, 21.45},        {"12m", 24.89, 24.99},
    {"10m", 28.0, 29.7},         {"8m", 40.0, 45.0},          {"6m", 50.0, 54.0},
    {"5m", 54.000001, 69.9},     {"4m", 70.0, 71.0},          {"2m", 144.0, 148.0},
    {"1.25m", 222.0, 225.0},     {"70cm", 420.0, 450.0},      {"33cm", 902.0, 928.0},
    {"23cm", 1240.0, 1300.0},    {"13cm", 2300.0, 2450.0},    {"9cm", 3300.0, 3500.0},
    {"6cm", 5650.0, 5925.0},     {"3cm", 10000.0, 10500.0},   {"1.25cm", 24000.0, 24250.0},
    {"6mm", 47000.0, 47200.0},   {"4mm", 75500.0, 81000.0},   {"2.5mm", 119980.0, 123000.0},
    {"2mm", 134000.0, 149000.0}, {"1mm", 241000.0, 250000.0}, {"submm", 300000.0, 7500000.0},
}};

constexpr uint8_t kAdifBandBase = 100;

bool IsValidUtf8(std::string_view data) {
  for (size_t pos = 0; pos < data.size();) {
    if (static_cast<unsigned char>(data[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const size_t start = pos;
    // NextCodePoint gives U+FFFD for every ill-formed part; a real U+FFFD is the three bytes EF BF BD.
    if (NextCodePoint(data, pos) == 0xFFFD && data.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

// A call sign or code as the index keys it: trimmed, ASCII letters upper-cased.
std::string Folded(std::string_view text) {
  return AsciiUpper(Trim(text));
}

// The call sign before its portable suffix, folded: " ja1abc/p" gives "JA1ABC".
std::string CallIndexKey(std::string_view call) {
  return AsciiUpper(CallKey(Trim(call)));
}

// The spot's or contact's mode name kept for the Other class: the submode when there is one
// (ADIF writes FT4 as MODE MFSK, SUBMODE FT4), else the mode.
std::string ModeName(std::string_view mode, std::string_view submode) {
  return Folded(Trim(submode).empty() ? mode : submode);
}

}  // namespace

void ReadAdifRecords(std::string_view file, const std::function<void(std::span<const AdifField>)>& onRecord) {
  std::vector<AdifField> fields;
  size_t pos = 0;
  for (;;) {
    size_t open = file.find('<', pos);
    if (open == std::string_view::npos) break;
    const size_t close = file.find('>', open + 1);
    if (close == std::string_view::npos) break;
    // A "<" of header text before a real tag: the tag is the last "<" before the ">".
    open = file.rfind('<', close);
    const std::string_view tagText = file.substr(open + 1, close - open - 1);
    const size_t colon = tagText.find(':');
    if (colon == std::string_view::npos) {
      const std::string_view tag = Trim(tagText);
      if (EqualsIgnoreAsciiCase(tag, "EOR")) {
        if (!fields.empty()) onRecord(fields);
        fields.clear();
      } else if (EqualsIgnoreAsciiCase(tag, "EOH")) {
        fields.clear();  // the header's own fields (ADIF_VER, PROGRAMID) are no contact
      }
      pos = close + 1;
      continue;
    }
    // LENGTH, then an optional ":TYPE" that the reader does not need.
    const std::string_view lengthText = tagText.substr(colon + 1, tagText.find(':', colon + 1) - colon - 1);
    size_t length = 0;
    bool digits = !lengthText.empty();
    for (const char c : lengthText) {
      if (c < '0' || c > '9' || length > file.size()) {
        digits = false;
        break;
      }
      length = length * 10 + static_cast<size_t>(c - '0');
    }
    pos = close + 1;
    if (!digits) continue;  // not a field: text that happens to hold "<" and ">"
    length = std::min(length, file.size() - pos);
    fields.push_back({tagText.substr(0, colon), file.substr(pos, length)});
    pos += length;
  }
  if (!fields.empty()) onRecord(fields);  // the last record without its <EOR>
}

std::string AdifText(std::string_view data) {
  return IsValidUtf8(data) ? std::string(data) : Cp932ToUtf8(data);
}

uint8_t AdifBandOfMegahertz(double megahertz) {
  const auto& plan = BandPlan();
  for (size_t row = 0; row < plan.size(); ++row) {
    if (plan[row].lower <= megahertz && megahertz <= plan[row].upper) return static_cast<uint8_t>(row);
  }
  for (size_t band = 0; band < kAdifBands.size(); ++band) {
    if (kAdifBands[band].lower <= megahertz && megahertz <= kAdifBands[band].upper) {
      return static_cast<uint8_t>(kAdifBandBase + band);
    }
  }
  return kAdifNoBand;
}

uint8_t AdifBandOfName(std::string_view name) {
  name = Trim(name);
  for (const AdifBand& band : kAdifBands) {
    // The middle of the band: 70cm (420-450 MHz) is the plan's 430 MHz row, which starts above 420.
    if (EqualsIgnoreAsciiCase(band.name, name)) return AdifBandOfMegahertz((band.lower + band.upper) / 2);
  }
  return kAdifNoBand;
}

ModeClass AdifModeClass(std::string_view mode) {
  const std::string m = Folded(mode);
  if (m == "SSB" || m == "USB" || m == "LSB") return ModeClass::Ssb;
  if (m == "CW") return ModeClass::Cw;
  if (m == "FM") return ModeClass::Fm;
  if (m == "AM") return ModeClass::Am;
  if (m == "RTTY") return ModeClass::Rtty;
  // ADIF's PSK mode (submodes PSK31, BPSK63…) and a spot that names the submode itself.
  if (m.starts_with("PSK") || m.starts_with("BPSK") || m.starts_with("QPSK")) return ModeClass::Psk;
  return ModeClass::Other;
}

AdifLogReading ReadAdifLogFile(const std::filesystem::path& path, std::string_view codeField, std::uint64_t maxBytes,
                               const std::atomic<bool>* stop) {
  try {
    std::string bytes;
    switch (platform::ReadRegularFile(path, maxBytes, bytes, stop)) {
      case platform::RegularFileRead::Read:
        break;
      case platform::RegularFileRead::CannotOpen: {
        // A path that names nothing is the usual mistake (a log moved or renamed): say so.
        std::error_code failed;
        const bool missing = std::filesystem::symlink_status(path, failed).type() == std::filesystem::file_type::not_found;
        return {nullptr, missing ? AdifUnreadable::NotFound : AdifUnreadable::CannotOpen};
      }
      case platform::RegularFileRead::NotRegularFile:
        return {nullptr, AdifUnreadable::NotRegularFile};
      case platform::RegularFileRead::TooLarge:
        return {nullptr, AdifUnreadable::TooLarge};
      case platform::RegularFileRead::ReadFailed:
        return {nullptr, AdifUnreadable::ReadFailed};
      case platform::RegularFileRead::Stopped:
        return {nullptr, AdifUnreadable::Stopped};
    }
    auto index = std::make_shared<const AdifLogIndex>(AdifLogIndex::Build(bytes, codeField));
    return {std::move(index), AdifUnreadable::None};
  } catch (const std::bad_alloc&) {
    return {nullptr, AdifUnreadable::OutOfMemory};
  } catch (...) {
    return {nullptr, AdifUnreadable::ReadFailed};
  }
}

uint32_t AdifLogIndex::Names::Intern(std::string text) {
  const auto [at, added] = ids.try_emplace(std::move(text), static_cast<uint32_t>(ids.size()));
  return at->second;
}

uint32_t AdifLogIndex::Names::Find(const std::string& text) const {
  const auto at = ids.find(text);
  return at == ids.end() ? std::numeric_limits<uint32_t>::max() : at->second;
}

AdifLogIndex AdifLogIndex::Build(std::string_view file, std::string_view codeField) {
  AdifLogIndex index;
  ReadAdifRecords(file, [&](std::span<const AdifField> fields) {
    std::string_view call, band, frequency, mode, submode, code;
    const std::array<std::pair<std::string_view, std::string_view*>, 6> wanted = {{
        {"CALL", &call},
        {"BAND", &band},
        {"FREQ", &frequency},
        {"MODE", &mode},
        {"SUBMODE", &submode},
        {codeField, &code},
    }};
    for (const AdifField& field : fields) {
      for (const auto& [name, value] : wanted) {
        if (!name.empty() && EqualsIgnoreAsciiCase(field.name, name)) *value = field.data;
      }
    }
    std::string key = CallIndexKey(call);
    if (key.empty()) return;
    Contact contact;
    contact.band = AdifBandOfName(band);
    if (contact.band == kAdifNoBand && !Trim(frequency).empty()) {
      contact.band = AdifBandOfMegahertz(LeadingMegahertz(frequency));
    }
    contact.modeClass = static_cast<uint8_t>(AdifModeClass(mode));
    if (contact.modeClass == static_cast<uint8_t>(ModeClass::Other)) {
      // Past the last id a contact holds a new name is no longer kept: it could not be told apart.
      std::string name = ModeName(mode, submode);
      uint32_t id = index.modes_.Find(name);
      if (id == std::numeric_limits<uint32_t>::max() && index.modes_.ids.size() < kNoModeId) {
        id = index.modes_.Intern(std::move(name));
      }
      contact.modeName = ModeId(id);
    }
    contact.code = code.empty() ? 0 : index.codes_.Intern(Folded(AdifText(code)));
    index.byCall_[std::move(key)].push_back(contact);
    if (contact.code != 0) index.byCode_[contact.code].push_back(contact);
    ++index.contactCount_;
  });
  for (auto& [key, contacts] : index.byCall_) contacts.shrink_to_fit();
  for (auto& [key, contacts] : index.byCode_) contacts.shrink_to_fit();
  return index;
}

bool AdifLogIndex::ContactHolds(const Contact& contact, const Contact& spot, const ListLogbookSettings& s,
                                bool codeSearch) const {
  if (s.band && (spot.band == kAdifNoBand || contact.band != spot.band)) return false;
  if (s.mode &&
      (contact.modeClass != spot.modeClass || contact.modeName != spot.modeName || contact.modeName == kNoModeId)) {
    return false;
  }
  // A spot without a code is worked by any contact, as in the library's walk.
  if (s.code && !codeSearch && spot.code != 0 && contact.code != spot.code) return false;
  return true;
}

bool AdifLogIndex::IsFirstQso(const FirstQsoQuery& query) const { return Reply(query) == FirstQsoReply::FirstQso; }

FirstQsoReply AdifLogIndex::Reply(const FirstQsoQuery& query) const {
  const ListLogbookSettings& s = query.settings;
  if (query.list < 1 || query.list > 3 || !s.use) return FirstQsoReply::NoAnswer;
  if (!s.modeFilters[static_cast<size_t>(ModeClassOf(query.spot.mode))]) return FirstQsoReply::NoAnswer;

  const bool codeSearch = s.code && s.any;
  const std::string spotCodeText = Folded(query.spot.code);
  // Roadside-station codes are never searched by code, as in the library's walk.
  if (codeSearch && (spotCodeText.empty() || spotCodeText.front() < '0' || spotCodeText.front() > '9')) return FirstQsoReply::NoAnswer;
  // Id 0 is "no code"; a code no contact has gets an id no contact holds.
  const uint32_t spotCode = spotCodeText.empty() ? 0 : codes_.Find(spotCodeText);

  const std::vector<Contact>* contacts = nullptr;
  if (codeSearch) {
    const auto at = byCode_.find(spotCode);
    if (at != byCode_.end()) contacts = &at->second;
  } else {
    const std::string key = CallIndexKey(query.spot.call);
    if (key.empty()) return FirstQsoReply::NoAnswer;
    const auto at = byCall_.find(key);
    if (at != byCall_.end()) contacts = &at->second;
  }
  if (contacts == nullptr) return FirstQsoReply::FirstQso;
  // The spot's facts as a contact's, so each contact is tested by comparing small numbers.
  Contact spot;
  spot.band = AdifBandOfMegahertz(LeadingMegahertz(SpotMegahertz(query.spot.frequency)));
  spot.modeClass = static_cast<uint8_t>(AdifModeClass(query.spot.mode));
  if (spot.modeClass == static_cast<uint8_t>(ModeClass::Other)) {
    // A mode no contact has matches none.
    spot.modeName = ModeId(modes_.Find(Folded(query.spot.mode)));
  }
  spot.code = spotCode;
  return std::none_of(contacts->begin(), contacts->end(),
                      [&](const Contact& contact) { return ContactHolds(contact, spot, s, codeSearch); })
             ? FirstQsoReply::FirstQso
             : FirstQsoReply::Worked;
}

}  // namespace tarnwick
