/*
 * Turns one line of a spot list into an ordered plan of steps for the logging program, the rig and
 * a companion program; the steps are only returned, not carried out. PlanTransfer splits the
 * trimmed line into columns, checks the configured column numbers against them, walks lists 1 to 3
 * and then adds the companion commands. The smaller functions shape single values such as the
 * frequency, mode and place name. TransferMemory is read as well as written, so values from one
 * call can appear in the steps of a later one.
 */
#include "logbook/transfer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "spot/band_plan.h"
#include "spot/frequency.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view part) { return text.find(part) != text.npos; });
}

// Column numbers count from 1 and must have passed UsableColumn for these same columns, as there
// is no bounds check here. No number gives empty text.
std::string Column(const std::vector<TransferColumn>& columns, std::optional<size_t> number) {
  return number ? columns[*number - 1].text : std::string();
}

std::string TimeText(const char* format, const std::tm& time) {
  char text[32];
  // strftime returns 0 when the result does not fit, which makes the text empty.
  const size_t length = std::strftime(text, sizeof text, format, &time);
  return std::string(text, length);
}

// The comment of the line for the remarks fields.
std::string Remarks(std::string_view line, const std::vector<TransferColumn>& columns, size_t column) {
  static constexpr std::string_view kAt = "＠";
  const size_t at = line.find(kAt);
  // The column number is checked only against 1..20 by the caller, so a short line can lack that
  // column.
  if (column > columns.size()) return {};
  if (at == std::string_view::npos) return columns[column - 1].text;
  // Without the distance column ("5km ") the comment starts one column earlier.
  if (line.find("km ") == std::string_view::npos && column > 1) --column;
  // The comment runs from the start of its column to the end of the last column that closes before
  // the "＠". A column that contains the sign ends after it and is left out whole. The text is cut
  // from the line itself, so runs of blanks inside the comment survive.
  const size_t start = columns[column - 1].start;
  size_t last = start;
  for (const TransferColumn& c : columns) {
    if (c.end > start && c.end < at) last = std::max(last, c.end);
  }
  if (last == start) return {};
  return std::string(Trim(line.substr(start, last - start)));
}

}  // namespace

// Cuts at runs of blanks and keeps each column's offsets in `line`, end exclusive: "ab  cd" gives
// 0..2 and 4..6. A leading blank would produce an empty first column, so the line should be
// trimmed first, as PlanTransfer does. Text beyond kTransferColumnLimit columns is dropped.
std::vector<TransferColumn> SplitTransferColumns(std::string_view line) {
  std::vector<TransferColumn> columns;
  size_t at = 0;
  while (at < line.size() && columns.size() < kTransferColumnLimit) {
    const size_t blank = std::min(line.find(' ', at), line.size());
    columns.push_back({std::string(Trim(line.substr(at, blank - at))), at, blank});
    at = line.find_first_not_of(' ', blank);
    if (at == std::string_view::npos) break;
  }
  return columns;
}

// Reads a column setting typed as text. Blank, non-numeric, zero or too large settings all mean
// "no such column", so callers need just one test.
std::optional<size_t> UsableColumn(std::string_view setting, size_t columnCount) {
  setting = Trim(setting);
  // Nine digits fit an unsigned long even where it has 32 bits, so stoul cannot throw for range.
  if (setting.empty() || setting.size() > 9 || !std::all_of(setting.begin(), setting.end(), IsAsciiDigit)) {
    return std::nullopt;
  }
  const size_t number = static_cast<size_t>(std::stoul(std::string(setting)));
  if (number < 1 || number > 20 || number > columnCount) return std::nullopt;
  return number;
}

TransferFrequency ReadTransferFrequency(std::string_view kilohertz) {
  const double f = ReadKilohertz(kilohertz);
  // Each tenfold rise in frequency costs one decimal in the megahertz text. For 7010.5 kHz, below
  // 1e4, five decimals are used and the text is "7.01050"; from 1e8 kHz upwards there are none.
  const int decimals = f < 1e3 ? 6 : f < 1e4 ? 5 : f < 1e5 ? 4 : f < 1e6 ? 3 : f < 1e7 ? 2 : f < 1e8 ? 1 : 0;
  // The largest finite double divided by 1000 has 306 digits before the point, so it fits this
  // buffer.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, f / 1000);
  TransferFrequency frequency;
  frequency.text = std::string(Trim(text));
  // The number the text shows: rounded as printed. A text of "inf" (a column of hundreds of
  // digits) shows no number: it stays infinite, which every frame builder refuses, so the rig is
  // sent no frequency rather than 0 Hz.
  const double scale = std::pow(10.0, decimals);
  frequency.megahertz =
      std::isfinite(f) ? std::round(f / 1000 * scale) / scale : std::numeric_limits<double>::infinity();
  return frequency;
}

std::string TransferFrequencyText(std::string_view kilohertz) { return ReadTransferFrequency(kilohertz).text; }

// Looks the mode up in a user-written list of "from=to" entries. The comparison is exact,
// including letter case, and the first matching entry wins. A mode without an entry comes back
// trimmed but otherwise unchanged, and "PSK=" turns PSK into empty text.
std::string ConvertMode(std::string_view mode, std::string_view conversion) {
  mode = Trim(mode);
  if (mode.empty()) return {};
  // Entries are separated by commas or blanks, as users write them: "PSK=SSB,RTTY=SSB" or
  // "PSK=SSB RTTY=SSB". An entry holds no blank, so its replacement ends at the next separator.
  static constexpr std::string_view kSeparators = ", \t";
  for (size_t at = conversion.find_first_not_of(kSeparators); at != std::string_view::npos;) {
    const size_t end = std::min(conversion.find_first_of(kSeparators, at), conversion.size());
    const std::string_view entry = conversion.substr(at, end - at);
    const size_t equals = entry.find('=');
    if (equals != std::string_view::npos && entry.substr(0, equals) == mode) {
      return std::string(entry.substr(equals + 1));
    }
    at = conversion.find_first_not_of(kSeparators, end);
  }
  return std::string(mode);
}

// Lets a place name through only if it does not begin with an ASCII letter or digit and contains
// one of the five characters below. Otherwise the result is empty, and PlanTransfer still sends
// that empty text to the field.
std::string TransferQth(std::string_view qth) {
  qth = Trim(qth);
  if (qth.empty() || IsAsciiLetterOrDigit(qth.front())) return {};
  if (!ContainsAny(qth, {"都", "道", "府", "県", "市"})) return {};
  return std::string(qth);
}

bool IsRoadsideCode(std::string_view code) {
  // A hyphen right after the prefecture name marks a roadside code, as in "岡山県-01"; the last three
  // entries cover names written without "県".
  return ContainsAny(code, {"都-", "道-", "府-", "県-", "神奈川-", "和歌山-", "鹿児島-"});
}

// The order of the steps is part of the result. Steps for the lists come first, each closed by a
// FinishListStep, and the companion's field commands follow; a blank line gives no steps and
// leaves the memory alone.
std::vector<TransferStep> PlanTransfer(const TransferInput& input, TransferMemory& memory) {
  std::vector<TransferStep> steps;
  const std::string_view line = Trim(input.line);
  if (line.empty()) return steps;
  const TransferSettings& s = input.settings;
  const std::vector<TransferColumn> columns = SplitTransferColumns(line);
  const std::optional<size_t> callColumn = UsableColumn(s.callColumn, columns.size());
  const std::optional<size_t> frequencyColumn = UsableColumn(s.frequencyColumn, columns.size());
  const std::optional<size_t> modeColumn = UsableColumn(s.modeColumn, columns.size());
  const std::optional<size_t> codeColumn = UsableColumn(s.codeColumn, columns.size());
  const std::optional<size_t> qthColumn = UsableColumn(s.qthColumn, columns.size());
  const bool anyCompanionField = s.companionCall || s.companionCode || s.companionQth;
  const bool patrol = input.patrolWindowVisible;
  // With the patrol window visible the bits of kFieldCodeBase are cleared from the code, so every
  // field code below has to go through this function.
  const auto fieldCode = [&](uint32_t code) { return patrol ? code & ~kFieldCodeBase : code; };

  const std::string mode = Column(columns, modeColumn);
  // An unusable mode column gives empty text, which is not CW: cleared like any other mode, as the
  // later steps for the same mode expect.
  if (mode != "CW" && s.companionClear) steps.push_back(CompanionStep{"CLR \r"});

  // The roadside texts waiting to be joined to the comment belong to this line only.
  std::string pending1;
  std::string pending2;
  std::array<bool, 3> transferred = {};
  bool windowsFound = false;
  for (int list = 1; list <= 3; ++list) {
    const size_t k = static_cast<size_t>(list - 1);
    const ListLogbookSettings& book = s.lists[k];
    // Character k of the line is the digit k when the line belongs to list k.
    if (line.size() < static_cast<size_t>(list) || line[k] != static_cast<char>('0' + list) || !book.trans) continue;
    // Lists that share a folder get the line once, through the first of them that was transferred.
    // Unset folders are not treated as equal, so two such lists are both served.
    bool sameProgram = false;
    for (size_t earlier = 0; earlier < k; ++earlier) {
      sameProgram = sameProgram || (transferred[earlier] && !book.hamlogFolder.empty() &&
                                    s.lists[earlier].hamlogFolder == book.hamlogFolder);
    }
    if (sameProgram) continue;
    // The window search is planned once, before the first list that is really served, and names
    // all three folders.
    if (!windowsFound) {
      steps.push_back(FindWindowsStep{{s.lists[0].hamlogFolder, s.lists[1].hamlogFolder, s.lists[2].hamlogFolder}});
      windowsFound = true;
    }
    transferred[k] = true;

    // Field 16 goes once, before the first of the call sign, frequency, mode and code steps (also
    // for a list whose folder is unset, which would otherwise send it before each of them).
    bool opened = false;
    const auto field = [&](uint32_t code, std::string text) { steps.push_back(FieldStep{list, code, std::move(text)}); };
    const auto beforeStep = [&] {
      if (!opened) field(fieldCode(kFieldCodeBase + 16), "");
    };
    const auto afterStep = [&] { opened = true; };

    if (callColumn) {
      beforeStep();
      const std::string call = columns[*callColumn - 1].text;
      field(fieldCode(kCallAnnouncementCode), call);
      field(fieldCode(kFieldCodeBase + 0), call);
      afterStep();
    }
    if (frequencyColumn) {
      beforeStep();
      const TransferFrequency frequency = ReadTransferFrequency(columns[*frequencyColumn - 1].text);
      // These values stay in the memory after the call. Without a usable frequency column, the
      // FinishListStep below carries whatever they held on entry.
      memory.rigFrequencyText = frequency.text;
      memory.rigMegahertz = frequency.megahertz;
      memory.rigBandBlocked = IsRigBandBlocked(memory.rigMegahertz, book.rigFreq);
      field(fieldCode(kFieldCodeBase + 6), memory.rigFrequencyText);
      afterStep();
    }
    if (modeColumn) {
      beforeStep();
      // The memory keeps the mode as the line has it, while the field receives the converted one.
      memory.rigModeText = mode;
      field(fieldCode(kFieldCodeBase + 7), ConvertMode(mode, book.modeConv));
      afterStep();
    }
    if (codeColumn) {
      beforeStep();
      std::string code = columns[*codeColumn - 1].text;
      if (!IsRoadsideCode(code)) {
        // An ordinary code has to begin with a digit; other text is replaced by an empty field.
        if (code.empty() || !IsAsciiDigit(code.front())) code.clear();
        field(fieldCode(kFieldCodeBase + 8), code);
        pending1.clear();
        pending2.clear();
      } else {
        const RoadsideStation station = input.roadside.Lookup(code, list);
        // Lookup falls back to the code itself as station text, so a station not found in the
        // table still gets this step, with an empty code.
        if (!station.stationText.empty()) field(fieldCode(kFieldCodeBase + 8), station.hamlogCode);
        const std::string text = (s.roadsidePrefix ? "道の駅 " : "") + station.stationText;
        if (s.roadsideField == 1) {
          // The station text is sent now and also remembered: if the comment goes to the same
          // remarks field, it is sent again below as station text, wide blank and comment.
          pending1 = text;
          pending2.clear();
          field(fieldCode(kFieldCodeBase + 13), text);
        } else if (s.roadsideField == 2) {
          pending2 = text;
          pending1.clear();
          field(fieldCode(kFieldCodeBase + 14), text);
        } else {
          pending1.clear();
          pending2.clear();
        }
      }
      afterStep();
    }
    if (qthColumn) field(fieldCode(kFieldCodeBase + 12), TransferQth(columns[*qthColumn - 1].text));
    // Checked against 20 rather than the real column count, so a line too short for the setting
    // still sends the field, with an empty comment.
    const std::optional<size_t> remarksColumn = UsableColumn(s.remarksColumn, 20);
    if (s.remarksField != 0 && remarksColumn && *remarksColumn >= 2) {
      const std::string comment = Remarks(line, columns, *remarksColumn);
      if (s.remarksField == 1) {
        field(fieldCode(kFieldCodeBase + 13), pending1.empty() ? comment : pending1 + "　" + comment);
        // The companion gets the comment without the station text. It waits in the memory until
        // the end of the plan, where the last list served decides its value.
        memory.companionRemarks = "RMK1 " + comment;
      } else {
        field(fieldCode(kFieldCodeBase + 14), pending2.empty() ? comment : pending2 + "　" + comment);
        memory.companionRemarks = "RMK2 " + comment;
      }
    }
    if (callColumn) {
      field(fieldCode(kFieldCodeBase + 26), "");
      field(fieldCode(kFieldCodeBase + 2), TimeText("%y/%m/%d", input.now));
      // Hours and minutes are followed by a "J", as in "09:07J".
      field(fieldCode(kFieldCodeBase + 3), TimeText("%H:%M", input.now) + "J");
    }
    // The key press for the rig is requested only if the list wants it, its band is not blocked
    // and direct control is off, so direct control and the key exclude each other.
    steps.push_back(FinishListStep{list, s.directRig, memory.rigMegahertz, memory.rigModeText,
                                   book.rig && !memory.rigBandBlocked && !s.directRig, s.rigKeyCode, s.rigKeyCtrl,
                                   s.rigKeyShift, s.rigKeyAlt, s.focusToLogbook, s.moveMouse, patrol});
  }

  // The companion program.
  if (mode != "CW" && s.companionClear) {
    // Here the focus step comes before the companion's fields, while for CW it follows them at the
    // end. Another mode without companionClear gets no focus step.
    if (anyCompanionField) steps.push_back(FocusCompanionStep{s.focusToLogbook, s.moveMouse, patrol});
    if (!patrol) steps.push_back(SettleAfterClearStep{s.focusToLogbook, s.moveMouse});
  }
  if (s.companionQth) {
    std::string qth = Column(columns, qthColumn);
    // A leading "?" marks a value that is not passed on; the command still goes out, with nothing
    // after its name.
    if (qth.starts_with('?')) qth.clear();
    steps.push_back(CompanionStep{"QTH " + qth + "\r"});
  }
  if (s.companionCode) {
    std::string code = Column(columns, codeColumn);
    if (!IsRoadsideCode(code)) {
      if (code.empty() || !IsAsciiDigit(code.front())) code.clear();
    } else {
      for (int list = 1; list <= 3; ++list) {
        // The first list whose digit stands in the line supplies the table, whether or not that
        // list is set to transfer.
        if (line.size() >= static_cast<size_t>(list) && line[static_cast<size_t>(list - 1)] == '0' + list) {
          code = input.roadside.Lookup(code, list).hamlogCode;
          break;
        }
      }
    }
    if (code.starts_with('?')) code.clear();
    steps.push_back(CompanionStep{"CODE " + code + "\r"});
  }
  if (s.companionCall) steps.push_back(CompanionStep{"CALL " + Column(columns, callColumn) + "\r"});
  // Sent along with any companion field, after the others. When no remarks were built for this
  // line, the text is the one the memory already held.
  if (anyCompanionField) steps.push_back(CompanionStep{memory.companionRemarks + "\r"});
  if (mode == "CW" && anyCompanionField) steps.push_back(FocusCompanionStep{s.focusToLogbook, s.moveMouse, patrol});
  return steps;
}

}  // namespace tarnwick
