/*
 * Builds the fixed table that pairs key names with virtual-key codes, joining a list of names with
 * codes taken from small tables or computed from the position.
 */
#include "logbook/logbook_settings.h"

#include <cstddef>

namespace tarnwick {

const std::array<KeyTableEntry, 67>& KeyTable() {
  // Built on the first call and shared afterwards; the names are views of string literals, so they
  // stay valid for the whole run.
  static const std::array<KeyTableEntry, 67> table = [] {
    std::array<KeyTableEntry, 67> t{};
    static const std::array<std::string_view, 67> names = {
        "HOME", "ESC", "TAB", "LEFT", "RIGHT", "UP", "DOWN", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
        "F8",   "F9",  "F10", "F11",  "F12",   "A",  "B",    "C",  "D",  "E",  "F",  "G",  "H",  "I",
        "J",    "K",   "L",   "M",    "N",     "O",  "P",    "Q",  "R",  "S",  "T",  "U",  "V",  "W",
        "X",    "Y",   "Z",   "0",    "1",     "2",  "3",    "4",  "5",  "6",  "7",  "8",  "9",  ";",
        ",",    "-",   ".",   ":",    "/",     "@",  "[",    "\\", "]",  "^",  "_"};
    static const std::array<int, 12> punctuation = {0xBB, 0xBC, 0xBD, 0xBE, 0xBA, 0xBF,
                                                    0xC0, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
    static const std::array<int, 7> navigation = {0x24, 0x1B, 0x09, 0x25, 0x27, 0x26, 0x28};
    // The bounds follow the order of `names`: 7 navigation keys, 12 function keys, 26 letters, 10
    // digits, 12 signs. Index 20 is "B", giving 0x41 + 1 = 0x42. Inserting a name shifts every
    // later bound.
    for (size_t i = 0; i < t.size(); ++i) {
      int code = 0;
      if (i < 7)
        code = navigation[i];
      else if (i < 19)
        code = 0x70 + static_cast<int>(i - 7);
      else if (i < 45)
        code = 0x41 + static_cast<int>(i - 19);
      else if (i < 55)
        code = 0x30 + static_cast<int>(i - 45);
      else
        code = punctuation[i - 55];
      t[i] = {names[i], code};
    }
    return t;
  }();
  return table;
}

}  // namespace tarnwick
