#pragma once
// What the logbook side of one unworked list is set to (first-QSO check, transfer, rig), and
// the names of the keys that ask the logbook program for the rig frequency.
#include <array>
#include <string>
#include <string_view>

namespace tarnwick {

// First-QSO, transfer and rig settings of one unworked list (sections First_1..First_3).
struct ListLogbookSettings {
  bool use = false;
  bool any = false;
  bool num = false;
  std::string numLow = "1";
  std::string numHigh = "9999999999";
  bool band = false;
  bool mode = false;
  bool code = false;
  bool subj = false;
  std::string subjectText;  // " 1'st(A)" / " 1'st(B)" / " 1'st(C)"
  bool trans = true;
  bool rig = true;
  int rigFreq = 32767;
  std::string modeConv = "PSK=SSB,RTTY=SSB,SSTV=SSB";
  // SSB, CW, FM, AM, PSK, RTTY, others.
  std::array<bool, 7> modeFilters = {true, true, true, true, true, true, true};
  std::string hamlogFolder;  // ends with a path separator once chosen
  int interval = 2;          // item of the patrol list window's interval list
  // An ADIF log that answers the first-QSO check in place of the folder's library, when set.
  std::string adifFile;
  std::string adifCodeField = "CNTY";  // the ADIF field that holds the location code

  bool operator==(const ListLogbookSettings&) const = default;
};

// The 67 names of the rig-frequency key of the logbook program, and their virtual-key codes.
struct KeyTableEntry {
  std::string_view name;
  int keyCode;
};
const std::array<KeyTableEntry, 67>& KeyTable();

}  // namespace tarnwick
