#pragma once
// What the spot window keeps between runs, in the settings file's [SpotList] section.
#include <string>

namespace tarnwick {

struct SpotListWindowState {
  int left = -1;  // -1: where the system places it
  int top = -1;
  int width = 960;
  int height = 460;
  std::string columns;  // the column widths in pixels, comma-separated; empty: the defaults
  std::string filter;   // the text filter
  std::string band;     // "" every band, else a band label ("7M")
  std::string mode;     // "" every mode
  int source = -1;      // -1 every source, else a SpotSource
  bool loggedOnly = false;

  bool operator==(const SpotListWindowState&) const = default;
};

}  // namespace tarnwick
