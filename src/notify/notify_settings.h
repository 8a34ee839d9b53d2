#pragma once
// The alert channels beside sound and mail, section [Notify] of the settings file (older files
// lack it and load with both channels off):
//   Desktop=0|1      a desktop notification of new wanted spots
//   DesktopGap=10    at most one notification every that many seconds
//   Push=0|1         a push over HTTP
//   PushUrl=         where to (http or https)
//   PushFormat=ntfy  "ntfy" (the text as body, Title/Priority/Tags/Click headers) or "JSON"
//   PushToken=       an optional bearer token, stored protected like the SMTP password
//   PushGap=10       at most one push every that many seconds
// A view of the running settings (NotifySettingsOf); gaps below 1 s count as 1 s.
#include <string>

namespace tarnwick {

struct NotifySettings {
  bool desktop = false;
  int desktopGapSeconds = 10;
  bool push = false;
  std::string pushUrl;
  std::string pushFormat = "ntfy";
  std::string pushToken;
  int pushGapSeconds = 10;

  bool operator==(const NotifySettings&) const = default;
};

}  // namespace tarnwick
