#pragma once
// The rig dialects as one table, a row per dialect (as Hamlib's rig_caps give a row per model):
// the number the settings file stores for it (RigDirect/Maker), its name in the settings dialog's
// maker list, the way to the radio, the serial line settings and the frame builder. The maker
// list shows the rows in the table's order and maps its items to stored numbers through the rows,
// so no stored number depends on the place of a dialect in the list. Plain data; thread-safe.
#include <span>
#include <string_view>

#include "rig/rig_command.h"

namespace tarnwick {

enum class RigDialect { Icom, Yaesu1, Yaesu2, Yaesu3, Kenwood1, Hamlib };

enum class RigRoute {
  SerialPort,  // the radio's own serial port
  Rigctld,     // Hamlib's rigctld over TCP, which drives the radio itself
};

enum class SerialParity { None, Even, Odd };

// The serial line beyond its speed (a setting of its own); no flow control for any dialect.
struct SerialLine {
  int dataBits = 8;
  SerialParity parity = SerialParity::None;
  int stopBits = 2;
};

struct RigDialectRow {
  RigDialect dialect;
  int storedMaker;        // RigDirect/Maker in the settings file: never renumbered
  std::string_view name;  // as the maker list shows it
  RigRoute route;
  SerialLine line;         // for the serial route
  bool civAddresses;       // the frames carry the radio's and the computer's CI-V addresses
  bool companionCanDrive;  // the companion program takes the frames in place of the port
  RigFrameBuilder buildCommands;
};

// Every dialect, in the order of the maker list.
std::span<const RigDialectRow> RigDialects();

// The row stored as `maker`; nullptr for a number no dialect has.
const RigDialectRow* FindDialectByMaker(int maker);

// The row of `dialect` (every dialect has one).
const RigDialectRow& DialectRow(RigDialect dialect);

}  // namespace tarnwick
