// A feed spot's UTC time stands in the machine's local time, whatever the TZ setting says: the
// caption clock, the log and the age limit of the patrol windows read that clock.
#include "acquire/feed_spot_runner.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <ctime>

namespace tarnwick {
namespace {

// Sets the process's time zone for one test and puts the old one back.
class LocalZone {
 public:
  explicit LocalZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    if (had_) {
      qputenv("TZ", old_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_;
  QByteArray old_;
};

TEST(FeedSpotFields, TheSpotTimeIsTheMachinesLocalTime) {
  struct Case {
    const char* zone;
    const char* time;
    std::int64_t now;
    const char* date;
    const char* local;
  };
  constexpr std::int64_t kDecember14At1240 = 1797252000;  // 2026-12-14 12:40 UTC
  constexpr std::int64_t kMarch29At0105 = 1774746300;     // 2026-03-29 01:05 UTC, summer time from 01:00
  const Case cases[] = {
      {"UTC0", "1234", kDecember14At1240, "26/12/14", "12:34"},
      {"JST-9", "1234", kDecember14At1240, "26/12/14", "21:34"},
      {"EST5EDT,M3.2.0,M11.1.0", "1234", kDecember14At1240, "26/12/14", "07:34"},
      {"IST-5:30", "2000", kDecember14At1240, "26/12/14", "01:30"},  // yesterday's 20:00 UTC
      // Made before the clocks went forward, heard after: the offset of its own moment.
      {"CET-1CEST,M3.5.0,M10.5.0/3", "0059", kMarch29At0105, "26/03/29", "01:59"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "0101", kMarch29At0105, "26/03/29", "03:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " " << c.time);
    LocalZone zone(c.zone);
    const ClusterSpot spot = *ParseClusterLine(std::string("DX de W3LPL: 14025.0 JA1ABC ") + c.time + "Z");
    const NamedSpotFields fields = FeedSpotFields(spot, c.now);
    EXPECT_EQ(fields.date, c.date);
    EXPECT_EQ(fields.time, c.local);
  }
}

}  // namespace
}  // namespace tarnwick
