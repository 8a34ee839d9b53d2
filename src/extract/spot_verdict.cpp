/*
 * Turns the plain data of a verdict into text for the user, and names spot sources and bands. The
 * spot pass needs the band label already while it fills a record; the two verdict functions work
 * later, from the finished verdict alone. Both choose their wording by the outcome first and then
 * look at what each list recorded, so a new outcome needs a case in both. Nothing here changes a
 * verdict or keeps state between calls.
 */
#include "extract/spot_verdict.h"

#include <cmath>

#include "spot/band_plan.h"
#include "spot/frequency.h"
#include "text/shown_text.h"

namespace tarnwick {

// The labels stand in the order of SpotSource, since the enum value is the index. A value past the
// table, such as the 255 that UrlSource(0) wraps to, gives "?".
std::string_view SpotSourceLabel(SpotSource source) {
  static constexpr std::array<std::string_view, kSpotSourceCount> kLabels = {"URL1", "URL2", "URL3", "F1", "F2"};
  const auto index = static_cast<size_t>(source);
  return index < kLabels.size() ? kLabels[index] : std::string_view("?");
}

std::string BandLabel(std::string_view bandPlanLabel) {
  std::string label(bandPlanLabel);
  // Labels ending in K or G already carry their unit: "7" becomes "7M", "135K" stays. An empty
  // label stays empty.
  if (!label.empty() && label.back() != 'K' && label.back() != 'G') label += 'M';
  return label;
}

std::string BandLabelOfKilohertz(std::string_view kilohertz) {
  const double megahertz = ReadKilohertz(kilohertz) / 1000.0;
  // Zero, negative, infinite and NaN values belong to no band.
  if (!std::isfinite(megahertz) || megahertz <= 0) return {};
  for (const BandRow& row : BandPlan()) {
    // Rows are in MHz with both edges included, so "7,025.0" is looked up as 7.025; the first row
    // that fits wins.
    if (megahertz >= row.lower && megahertz <= row.upper) return BandLabel(row.label);
  }
  return {};
}

namespace {

std::string ListName(size_t k) { return UiFill(UiText("SpotVerdict", "リスト%1"), {std::to_string(k + 1)}); }

// "リスト1: 語句「JA6 CW」" or "リスト2: 1'st QSO".
std::string ClaimText(size_t k, const ListVerdict& list) {
  if (list.claim == ListClaim::Words) return UiFill(UiText("SpotVerdict", "%1: 語句「%2」"), {ListName(k), list.entry});
  if (list.claim == ListClaim::FirstQso) return UiFill(UiText("SpotVerdict", "%1: 1'st QSO"), {ListName(k)});
  return {};
}

}  // namespace

// The texts are made here, when the spot window asks for them, never at spot time: a verdict is
// plain data until it is shown.
std::string VerdictSummary(const SpotVerdict& v) {
  // There is no default case: a value without a case leaves the switch and gives an empty text.
  switch (v.outcome) {
    case SpotOutcome::Logged: {
      std::string text;
      for (size_t k = 0; k < 3; ++k) {
        if (v.lists[k].claim == ListClaim::None) continue;
        if (!text.empty()) text += " / ";
        text += ClaimText(k, v.lists[k]);
      }
      return text;
    }
    case SpotOutcome::NotWanted: {
      // Names only the first list that would have claimed the spot had it taken part;
      // VerdictExplanation names each of them. The spot pass fills such an entry only when it was
      // given a shared listIndex.
      for (size_t k = 0; k < 3; ++k) {
        if (!v.lists[k].takesPart && !v.lists[k].entry.empty()) {
          return UiFill(UiText("SpotVerdict", "対象外 (%1 は不参加)"), {ListName(k)});
        }
      }
      return UiText("SpotVerdict", "対象外");
    }
    case SpotOutcome::InLog: return UiText("SpotVerdict", "ログにあり");
    case SpotOutcome::Repeat:
      // A sighting may have been recorded without an origin; the brackets are then left out.
      if (v.seenBefore.empty()) return UiText("SpotVerdict", "重複");
      return UiFill(UiText("SpotVerdict", "重複 (%1)"), {v.seenBefore});
    case SpotOutcome::WorkedBefore: return UiText("SpotVerdict", "交信済み");
    case SpotOutcome::BelowSnrFloor: return UiText("SpotVerdict", "SNR 不足");
    case SpotOutcome::NoListTakesPart: return UiText("SpotVerdict", "参加リストなし");
    case SpotOutcome::LineTooLong: return UiText("SpotVerdict", "長すぎる行");
    case SpotOutcome::NoMarkedSlot: return UiText("SpotVerdict", "通知テンプレートに印なし");
  }
  return {};
}

// The sentence for the outcome comes first, then at most one line per list; a list with nothing to
// tell adds none.
std::string VerdictExplanation(const SpotVerdict& v) {
  std::string text;
  const auto line = [&text](const std::string& piece) {
    // The break goes before a piece, so the text never ends in one.
    if (!text.empty()) text += '\n';
    text += piece;
  };
  switch (v.outcome) {
    case SpotOutcome::Logged: line(UiText("SpotVerdict", "新しいスポットとしてログに載りました。")); break;
    case SpotOutcome::NotWanted:
      line(UiText("SpotVerdict", "どのリストにも該当しないため、ログに載りませんでした。"));
      break;
    case SpotOutcome::InLog:
      line(UiText("SpotVerdict", "同じ行がすでにログにあるため、新しいスポットではありません。"));
      break;
    case SpotOutcome::Repeat:
      // The 1 kHz is written out in the text, not taken from kMovedKilohertz, so the two must be
      // changed together.
      line(UiText("SpotVerdict",
                  "同じ局・バンド・モードを少し前に見たため (周波数の移動 1 kHz 未満)、新しいスポットではありません。"));
      if (!v.seenBefore.empty()) line(UiFill(UiText("SpotVerdict", "前に見た時刻と取得元: %1"), {v.seenBefore}));
      break;
    case SpotOutcome::WorkedBefore:
      line(UiText("SpotVerdict", "1'st QSO チェックの答えが「交信済み」のため、ログに載りませんでした。"));
      break;
    case SpotOutcome::BelowSnrFloor:
      line(UiFill(UiText("SpotVerdict",
                         "スキマーのスポットの SNR %1 dB が、フィードの下限 %2 dB より低いため、取り上げませんでした。"),
                  {std::to_string(v.snr), std::to_string(v.snrFloor)}));
      break;
    case SpotOutcome::NoListTakesPart:
      line(UiText("SpotVerdict", "この取得元にチェックの入ったリストがないため、どのリストも調べませんでした。"));
      break;
    case SpotOutcome::LineTooLong:
      line(UiText("SpotVerdict", "スポット行が長すぎる (64 KB 超) ため、読みませんでした。"));
      break;
    case SpotOutcome::NoMarkedSlot:
      line(UiText("SpotVerdict", "通知テンプレートに印 (!) の付いた項目がないため、ログには何も載りません。"));
      break;
  }
  for (size_t k = 0; k < 3; ++k) {
    // The order of the tests matters: a list can claim by its words although its first-QSO check
    // answered "worked", and the claim is then what is shown.
    const ListVerdict& list = v.lists[k];
    if (list.claim == ListClaim::Words) {
      line(UiFill(UiText("SpotVerdict", "%1: 語句「%2」に一致"), {ListName(k), list.entry}));
    } else if (list.claim == ListClaim::FirstQso) {
      line(UiFill(UiText("SpotVerdict", "%1: 1'st QSO (未交信) — %2"), {ListName(k), list.firstQsoLog}));
    } else if (!list.takesPart && !list.entry.empty()) {
      line(UiFill(UiText("SpotVerdict", "%1: 語句「%2」に一致しますが、この取得元には参加していません"),
                  {ListName(k), list.entry}));
    } else if (list.workedBefore) {
      line(UiFill(UiText("SpotVerdict", "%1: 交信済み — %2"), {ListName(k), list.firstQsoLog}));
    } else if (list.takesPart && !list.entry.empty()) {
      line(UiFill(UiText("SpotVerdict", "%1: 語句「%2」に一致"), {ListName(k), list.entry}));
    }
  }
  return text;
}

}  // namespace tarnwick
