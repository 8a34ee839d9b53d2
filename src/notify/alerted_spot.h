#pragma once
// A new wanted spot as the alert channels beside sound and mail (desktop notification, push) tell
// it: its fields, where it came from, which lists claimed it, and the log line a transfer is
// handed. The intake makes one for each line it logs; plain data.
#include <string>
#include <vector>

namespace tarnwick {

struct AlertedSpot {
  std::string date;       // "yy/mm/dd" as the source gave it; may be empty
  std::string time;       // "hh:mm"
  std::string call;
  std::string frequency;  // kHz as the source gave it ("7,025.0")
  std::string mode;
  std::string code;       // the location code; may be empty
  std::string remarks;
  std::string source;     // "URL1".."URL3", "F1", "F2"
  // What claimed it, in list order: "List1".."List3" for a list's words, "1'st QSO" for a list's
  // first-QSO check (once, whichever lists it was).
  std::vector<std::string> claimedBy;
  std::string logLine;

  bool operator==(const AlertedSpot&) const = default;
};

// "JA1ABC 7,025.0 CW List1" — one spot in a few words.
std::string AlertedSpotWords(const AlertedSpot& spot);

// The spots of one notification in one line, the newest (first) spot in full:
//   "JA1ABC 7,025.0 CW List1", "JA1ABC 7,025.0 CW List1 … ほか 3 件" (English "… and 3 more").
// `total` counts spots left out of `spots` too (0: just these).
std::string AlertedSpotsSummary(const std::vector<AlertedSpot>& spots, size_t total = 0);

}  // namespace tarnwick
