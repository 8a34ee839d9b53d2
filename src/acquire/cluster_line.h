#pragma once
// Spot lines of a DX cluster and of the skimmer network, as their telnet feeds send them:
//
//   DX de W3LPL:     14025.0  JA1ABC       up 2                          1234Z FN20
//   DX de EA5WU-#:   14025.0  JA1ABC       CW    23 dB  25 WPM  CQ      1234Z
//
// "DX de", the spotter up to the colon ("-#" ends a skimmer's name), the frequency in kHz, the
// call, a free comment, the UTC time as four digits and "Z", and optionally a locator. A skimmer's
// comment carries the mode, the signal-to-noise ratio ("dB"), the speed ("WPM" or "BPS") and the
// kind of transmission ("CQ", "BEACON", "NCDXF B", "DX").
//
// A parsed spot becomes the slot texts a page spot gets from its template, so the notification
// line, the lists, the first-QSO check and the log treat it exactly as one from a page. Plain data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extract/template_extraction.h"

namespace tarnwick {

struct ClusterSpot {
  std::string spotter;       // "W3LPL", "EA5WU-#"
  double kilohertz = 0;      // > 0
  std::string call;          // upper-cased
  std::string comment;       // between the call and the time, blanks at either end removed
  std::string time;          // "1234" (UTC)
  std::string locator;       // "FN20" or empty
  bool skimmer = false;      // the spotter's name ends in "-#"
  std::string mode;          // a skimmer's mode ("CW", "RTTY", "FT8"), else empty
  std::optional<int> snr;    // a skimmer's "23 dB"
  std::string speed;         // a skimmer's "25 WPM" / "45 BPS"
  std::string kind;          // a skimmer's "CQ", "BEACON", "NCDXF B", "DX"
};

// The spot a line holds, or nothing for any other line (announcements, "WWV", talk, the login
// dialogue) and for a spot line that does not parse: no frequency or one of 0 or beyond 300 GHz,
// no call, no "HHMMZ" time or an impossible one. Control characters and blanks at the end are
// ignored.
std::optional<ClusterSpot> ParseClusterLine(std::string_view line);

// The mode a spot is given when its line names none: "CW" inside the CW segment of a band (the
// table in cluster_line.cpp), else empty.
std::string ModeFromBandSegments(double kilohertz);

// The frequency as pages show it: kHz with a thousands comma and one decimal ("14,025.0").
std::string PageKilohertzText(double kilohertz);

// When the spot was made, in seconds since 1970 (UTC): its "HHMMZ" on the day of
// `utcNowSeconds`, or the day before when that time is more than an hour ahead of now.
std::int64_t ClusterSpotUtcSeconds(const ClusterSpot& spot, std::int64_t utcNowSeconds);

// The fields of a spot by name: the date ("yy/mm/dd") and time ("hh:mm") in local time as pages
// show theirs (ClusterSpotUtcSeconds moved by `localSecondsAhead`, the local time zone's offset
// from UTC at that moment, which the runtime asks the machine for), the call, the frequency (as
// pages show it), the mode (the skimmer's, else ModeFromBandSegments), the comment as the
// remarks, and the spotter as the reporter.
NamedSpotFields ClusterNamedFields(const ClusterSpot& spot, std::int64_t utcNowSeconds,
                                   std::int64_t localSecondsAhead);
// The same, placed into slots by `roles` (PlaceByRoles: the spotter in slot 11).
SpotFields ClusterSpotFields(const ClusterSpot& spot, const FieldRoles& roles, std::int64_t utcNowSeconds,
                             std::int64_t localSecondsAhead);

}  // namespace tarnwick
