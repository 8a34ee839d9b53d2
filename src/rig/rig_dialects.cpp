#include "rig/rig_dialects.h"

#include <stdexcept>

#include "rig/cat_frames.h"
#include "rig/rigctld_commands.h"

namespace tarnwick {

namespace {

// ICOM radios take CI-V at one stop bit; the others' CAT ports want two.
constexpr SerialLine kOneStopBit{.dataBits = 8, .parity = SerialParity::None, .stopBits = 1};
constexpr SerialLine kTwoStopBits{.dataBits = 8, .parity = SerialParity::None, .stopBits = 2};

// A new serial dialect is one row here (with a new RigDialect name as its key and a stored number
// no row had before) and one frame builder in cat_frames; nothing else knows a dialect. The order
// of the rows is the order of the maker list; the stored numbers of existing rows never change,
// since settings files keep them.
constexpr RigDialectRow kDialects[] = {
    {.dialect = RigDialect::Icom,
     .storedMaker = 0,
     .name = "ICOM",
     .route = RigRoute::SerialPort,
     .line = kOneStopBit,
     .civAddresses = true,
     .companionCanDrive = true,
     .buildCommands = IcomCommands},
    {.dialect = RigDialect::Yaesu1,
     .storedMaker = 1,
     .name = "YAESU1",
     .route = RigRoute::SerialPort,
     .line = kTwoStopBits,
     .civAddresses = false,
     .companionCanDrive = false,
     .buildCommands = Yaesu1Commands},
    {.dialect = RigDialect::Yaesu2,
     .storedMaker = 2,
     .name = "YAESU2",
     .route = RigRoute::SerialPort,
     .line = kTwoStopBits,
     .civAddresses = false,
     .companionCanDrive = false,
     .buildCommands = Yaesu2Commands},
    {.dialect = RigDialect::Yaesu3,
     .storedMaker = 3,
     .name = "YAESU3",
     .route = RigRoute::SerialPort,
     .line = kTwoStopBits,
     .civAddresses = false,
     .companionCanDrive = false,
     .buildCommands = Yaesu3Commands},
    {.dialect = RigDialect::Kenwood1,
     .storedMaker = 4,
     .name = "KENWOOD1",
     .route = RigRoute::SerialPort,
     .line = kTwoStopBits,
     .civAddresses = false,
     .companionCanDrive = false,
     .buildCommands = Kenwood1Commands},
    {.dialect = RigDialect::Hamlib,
     .storedMaker = 5,
     .name = "Hamlib",
     .route = RigRoute::Rigctld,
     .line = {},
     .civAddresses = false,
     .companionCanDrive = false,
     .buildCommands = RigctldCommands},
};

}  // namespace

std::span<const RigDialectRow> RigDialects() {
  return kDialects;
}

const RigDialectRow* FindDialectByMaker(int maker) {
  for (const RigDialectRow& row : kDialects) {
    if (row.storedMaker == maker) return &row;
  }
  return nullptr;
}

const RigDialectRow& DialectRow(RigDialect dialect) {
  for (const RigDialectRow& row : kDialects) {
    if (row.dialect == dialect) return row;
  }
  throw std::logic_error("a rig dialect without its row");
}

}  // namespace tarnwick
