/*
 * Turns the verdict on one spot into Japanese text for the user, and frequencies into band labels.
 * VerdictSummary gives a short phrase, VerdictExplanation a reason followed by a line for each
 * list with something to tell. Both only read the SpotVerdict, so entry, firstQsoLog and
 * seenBefore must be filled before they are called.
 */
#include "extract/spot_verdict.h"

#include <cmath>

#include "spot/band_plan.h"
#include "spot/frequency.h"

namespace tarnwick {

std::string_view SpotSourceLabel(SpotSource source) {
  // The order must follow the SpotSource values, as the enumerator's number is the index; a number
  // beyond the table gives "?".
  static constexpr std::array<std::string_view, kSpotSourceCount> kLabels = {"URL1", "URL2", "URL3", "F1", "F2"};
  const auto index = static_cast<size_t>(source);
  return index < kLabels.size() ? kLabels[index] : std::string_view("?");
}

std::string BandLabel(std::string_view bandPlanLabel) {
  std::string label(bandPlanLabel);
  // A label ending in K or G brings its own unit: "20" becomes "20M", while "1.2G" stays.
  if (!label.empty() && label.back() != 'K' && label.back() != 'G') label += 'M';
  return label;
}

std::string BandLabelOfKilohertz(std::string_view kilohertz) {
  const double megahertz = ReadKilohertz(kilohertz) / 1000.0;
  // Zero, negative and overflowing frequencies get an empty label; 7010 kHz becomes 7.01 MHz and
  // goes on to the rows.
  if (!std::isfinite(megahertz) || megahertz <= 0) return {};
  for (const BandRow& row : BandPlan()) {
    if (megahertz >= row.lower && megahertz <= row.upper) return BandLabel(row.label);
  }
  return {};
}

namespace {

std::string ListName(size_t k) { return "リスト" + std::to_string(k + 1); }

// "リスト1: 語句「JA6 CW」" or "リスト2: 1'st QSO (ADIF …)".
std::string ClaimText(size_t k, const ListVerdict& list) {
  if (list.claim == ListClaim::Words) return ListName(k) + ": 語句「" + list.entry + "」";
  if (list.claim == ListClaim::FirstQso) return ListName(k) + ": 1'st QSO";
  return {};
}

}  // namespace

std::string VerdictSummary(const SpotVerdict& v) {
  switch (v.outcome) {
    case SpotOutcome::Logged: {
      std::string text;
      for (size_t k = 0; k < 3; ++k) {
        // Skipping before the separator is added keeps " / " between claims only, so claims of
        // lists 1 and 3 are joined by a single one.
        if (v.lists[k].claim == ListClaim::None) continue;
        if (!text.empty()) text += " / ";
        text += ClaimText(k, v.lists[k]);
      }
      return text;
    }
    case SpotOutcome::NotWanted: {
      for (size_t k = 0; k < 3; ++k) {
        // ProcessSpotLines can fill entry for a list left out when it is given a shared index; the
        // first such list is named.
        if (!v.lists[k].takesPart && !v.lists[k].entry.empty()) return "対象外 (" + ListName(k) + " は不参加)";
      }
      return "対象外";
    }
    case SpotOutcome::InLog: return "ログにあり";
    case SpotOutcome::Repeat: return v.seenBefore.empty() ? "重複" : "重複 (" + v.seenBefore + ")";
    case SpotOutcome::WorkedBefore: return "交信済み";
    case SpotOutcome::BelowSnrFloor: return "SNR 不足";
    case SpotOutcome::NoListTakesPart: return "参加リストなし";
    case SpotOutcome::LineTooLong: return "長すぎる行";
    case SpotOutcome::NoMarkedSlot: return "通知テンプレートに印なし";
  }
  return {};
}

std::string VerdictExplanation(const SpotVerdict& v) {
  std::string text;
  const auto line = [&text](const std::string& piece) {
    if (!text.empty()) text += '\n';
    text += piece;
  };
  switch (v.outcome) {
    case SpotOutcome::Logged: line("新しいスポットとしてログに載りました。"); break;
    case SpotOutcome::NotWanted: line("どのリストにも該当しないため、ログに載りませんでした。"); break;
    case SpotOutcome::InLog: line("同じ行がすでにログにあるため、新しいスポットではありません。"); break;
    case SpotOutcome::Repeat:
      line("同じ局・バンド・モードを少し前に見たため (周波数の移動 1 kHz 未満)、新しいスポットではありません。");
      if (!v.seenBefore.empty()) line("前に見た時刻と取得元: " + v.seenBefore);
      break;
    case SpotOutcome::WorkedBefore: line("1'st QSO チェックの答えが「交信済み」のため、ログに載りませんでした。"); break;
    case SpotOutcome::BelowSnrFloor:
      line("スキマーのスポットの SNR " + std::to_string(v.snr) + " dB が、フィードの下限 " +
           std::to_string(v.snrFloor) + " dB より低いため、取り上げませんでした。");
      break;
    case SpotOutcome::NoListTakesPart: line("この取得元にチェックの入ったリストがないため、どのリストも調べませんでした。"); break;
    case SpotOutcome::LineTooLong: line("スポット行が長すぎる (64 KB 超) ため、読みませんでした。"); break;
    case SpotOutcome::NoMarkedSlot: line("通知テンプレートに印 (!) の付いた項目がないため、ログには何も載りません。"); break;
  }
  // Runs for every outcome, so a spot for which no list took part can still name the lists whose
  // words match it.
  for (size_t k = 0; k < 3; ++k) {
    const ListVerdict& list = v.lists[k];
    // Each list gets one line at most, its claim first: a first-QSO claim hides a matching entry,
    // and a list left out with a match is told as such before workedBefore is looked at.
    if (list.claim == ListClaim::Words) {
      line(ListName(k) + ": 語句「" + list.entry + "」に一致");
    } else if (list.claim == ListClaim::FirstQso) {
      line(ListName(k) + ": 1'st QSO (未交信) — " + list.firstQsoLog);
    } else if (!list.takesPart && !list.entry.empty()) {
      line(ListName(k) + ": 語句「" + list.entry + "」に一致しますが、この取得元には参加していません");
    } else if (list.workedBefore) {
      line(ListName(k) + ": 交信済み — " + list.firstQsoLog);
    } else if (list.takesPart && !list.entry.empty()) {
      line(ListName(k) + ": 語句「" + list.entry + "」に一致");
    }
  }
  return text;
}

}  // namespace tarnwick
