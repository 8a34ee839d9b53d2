// The dialect table: the stored Maker numbers settings files already hold, each dialect's name,
// line settings and way to the radio, and that the numbers lead to their rows and nowhere else.
#include "rig/rig_dialects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnwick {
namespace {

TEST(RigDialects, EachRowAsSettingsFilesAndRadiosKnowIt) {
  struct Expected {
    RigDialect dialect;
    int storedMaker;
    const char* name;
    RigRoute route;
    int stopBits;
    bool civAddresses;
  };
  // The numbers are those the maker list's items always stored; they must never move.
  const Expected expected[] = {
      {RigDialect::Icom, 0, "ICOM", RigRoute::SerialPort, 1, true},
      {RigDialect::Yaesu1, 1, "YAESU1", RigRoute::SerialPort, 2, false},
      {RigDialect::Yaesu2, 2, "YAESU2", RigRoute::SerialPort, 2, false},
      {RigDialect::Yaesu3, 3, "YAESU3", RigRoute::SerialPort, 2, false},
      {RigDialect::Kenwood1, 4, "KENWOOD1", RigRoute::SerialPort, 2, false},
      {RigDialect::Hamlib, 5, "Hamlib", RigRoute::Rigctld, 2, false},
  };
  ASSERT_EQ(RigDialects().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const RigDialectRow& row = RigDialects()[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(row.dialect, e.dialect);
    EXPECT_EQ(&DialectRow(e.dialect), &row);
    EXPECT_EQ(row.storedMaker, e.storedMaker);
    EXPECT_EQ(row.name, e.name);
    EXPECT_EQ(row.route, e.route);
    if (row.route == RigRoute::SerialPort) {
      EXPECT_EQ(row.line.dataBits, 8);
      EXPECT_EQ(row.line.parity, SerialParity::None);
      EXPECT_EQ(row.line.stopBits, e.stopBits);
    }
    EXPECT_EQ(row.civAddresses, e.civAddresses);
    // Only ICOM frames are what the companion program takes.
    EXPECT_EQ(row.companionCanDrive, e.dialect == RigDialect::Icom);
    ASSERT_NE(row.buildCommands, nullptr);
    EXPECT_EQ(row.buildCommands(7.025, "CW", 0x6E, 0x50).size(), 2u);
  }
}

TEST(RigDialects, EveryStoredNumberLeadsToItsRowAndNoOtherNumberToAny) {
  std::set<int> numbers;
  std::set<std::string> names;
  for (const RigDialectRow& row : RigDialects()) {
    EXPECT_EQ(FindDialectByMaker(row.storedMaker), &row) << row.name;
    EXPECT_TRUE(numbers.insert(row.storedMaker).second) << "two rows stored as " << row.storedMaker;
    EXPECT_TRUE(names.insert(std::string(row.name)).second) << "two rows named " << row.name;
  }
  for (const int unknown : {-1, 6, 7, 255, 1000}) EXPECT_EQ(FindDialectByMaker(unknown), nullptr) << unknown;
}

}  // namespace
}  // namespace tarnwick
