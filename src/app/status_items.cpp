/*
 * Turns plain data about the URL checks, the mail, the rig and the first-QSO sources into status
 * items. Each builder works from its arguments alone and keeps no state, so the same input gives
 * the same words. The short text is cut down to the essentials while the full text carries the
 * address, path or whole message. An item counts as failed only where a branch says so, and states
 * that merely wait or are switched off do not.
 */
#include "app/status_items.h"

#include <cstdio>
#include <vector>

namespace tarnwick {

namespace {

// Pads both parts to two digits, so 9 hours 5 minutes gives "09:05". The buffer holds those five
// characters and the closing zero with room to spare, and snprintf cuts anything longer.
std::string Clock(const std::tm& at) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", at.tm_hour, at.tm_min);
  return text;
}

std::string Numbered(const char* name, int number) {
  return name + std::to_string(number);
}

// Without a default label a compiler can warn when a new reason is added. The return after the
// switch serves the two reasons that break out of it and also any value outside the enumeration.
const char* UnreadableText(AdifUnreadable why) {
  switch (why) {
    case AdifUnreadable::None:
      return "read";
    case AdifUnreadable::NotFound:
      return "file not found";
    case AdifUnreadable::CannotOpen:
      return "cannot open";
    case AdifUnreadable::NotRegularFile:
      return "not a file";
    case AdifUnreadable::TooLarge:
      return "too large";
    case AdifUnreadable::OutOfMemory:
      return "out of memory";
    case AdifUnreadable::ReadFailed:
    case AdifUnreadable::Stopped:
      break;
  }
  return "read failed";
}

}  // namespace

std::string FirstWords(const std::string& text, size_t maxCharacters) {
  // Without a ": " find gives npos, and substr then keeps the whole text.
  std::string words = text.substr(0, text.find(": "));
  size_t characters = 0;
  for (size_t at = 0; at < words.size(); ++at) {
    // A UTF-8 continuation byte belongs to the character before it.
    if ((static_cast<unsigned char>(words[at]) & 0xC0) == 0x80) continue;
    // Tested before counting, so a text of exactly the limit comes back uncut. With a limit of 40
    // the cut falls at the first byte of the 41st character, and the "…" is added on top of the 40
    // kept.
    if (characters == maxCharacters) return words.substr(0, at) + "…";
    ++characters;
  }
  return words;
}

std::string GroupedNumber(std::uint64_t number) {
  std::string digits = std::to_string(number);
  // Works from the right, so a comma already placed never shifts the positions still to come. For
  // 1234567, `at` is 7 and gives "1234,567", then 4 and gives "1,234,567", then 1 and stops. Three
  // digits or fewer get no comma.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

StatusItem UrlStatusItem(int url, const std::string& address, const std::optional<CycleReport>& report,
                         const std::tm& reportedAt) {
  StatusItem item;
  item.name = Numbered("URL", url);
  const std::string where = item.name + (address.empty() ? std::string(" (no address)") : " " + address);
  // `reportedAt` is read only past this point, so its value does not matter before the first
  // check.
  if (!report) {
    item.shortText = "not checked";
    item.fullText = where + "\nnot checked since the start";
    return item;
  }
  item.shortText = Clock(reportedAt) + " " + CycleReportShortText(*report);
  item.fullText = where + "\n" + CycleReportText(*report, reportedAt);
  item.failed = CycleReportFailed(*report);
  return item;
}

StatusItem MailStatusItem(const std::optional<MailAttempt>& last) {
  StatusItem item;
  item.name = "mail";
  const std::string hint = "\n(click: the mail status window)";
  if (!last) {
    item.shortText = "none sent yet";
    item.fullText = "No mail sent since the start" + hint;
  } else if (last->sent) {
    item.shortText = "sent " + Clock(last->at);
    item.fullText = "Mail sent at " + Clock(last->at) + hint;
  } else {
    // Only the start of the reason goes on the line, since the short text is shown whole; the
    // tooltip gets the full reason.
    item.shortText = "failed " + Clock(last->at) + ": " + FirstWords(last->reason);
    item.fullText = "Mail not sent at " + Clock(last->at) + ": " + last->reason + hint;
    item.failed = true;
  }
  return item;
}

StatusItem RigStatusItem(const RigStatus& status) {
  StatusItem item;
  item.name = "rig";
  // Counts only for the serial port and rigctld. The other ways return from inside the switch, so
  // a failure text left in the status does not mark a rig that is off or driven by the companion
  // as failed.
  const bool failed = !status.failure.empty();
  switch (status.way) {
    case RigStatus::Way::Off:
      item.shortText = "off";
      item.fullText = "Rig control is off";
      return item;
    case RigStatus::Way::Companion:
      item.shortText = "via companion";
      item.fullText = "The rig is driven through the companion program";
      return item;
    case RigStatus::Way::UnknownDialect:
      item.shortText = "no such maker";
      item.fullText = "The stored rig maker is not one this program knows";
      item.failed = true;
      return item;
    case RigStatus::Way::SerialPort:
      // A failure outranks the open state: "COM3" with the failure "cannot open" gives "COM3:
      // cannot open", whatever `portOpen` says.
      item.shortText = status.where + (failed ? ": " + status.failure : status.portOpen ? " open" : " closed");
      item.fullText =
          failed ? status.failureText : "Serial port " + status.where + (status.portOpen ? " open" : " closed");
      break;
    case RigStatus::Way::Rigctld:
      item.shortText = failed ? "rigctld: " + status.failure : "rigctld " + status.where;
      item.fullText = failed ? status.failureText : "Hamlib rigctld at " + status.where;
      break;
  }
  item.failed = failed;
  return item;
}

StatusItem FirstQsoStatusItem(int list, const FirstQsoSourceStatus& status) {
  StatusItem item;
  item.name = Numbered("List", list);
  if (status.adif) {
    const std::string log = "First-QSO check of list " + std::to_string(list) + ": ADIF log " + status.where + "\n";
    // Must come before the test of `why`, which starts out as None: a first reading still under
    // way would otherwise show as a finished log with 0 QSOs.
    if (!status.readEnded) {
      item.shortText = "ADIF reading…";
      item.fullText = log + "being read";
    } else if (status.why == AdifUnreadable::None) {
      item.shortText = "ADIF " + GroupedNumber(status.contacts) + " QSOs, " + Clock(status.readAt);
      item.fullText = log + GroupedNumber(status.contacts) + " QSOs, read at " + Clock(status.readAt);
    } else {
      item.shortText = std::string("ADIF: ") + UnreadableText(status.why);
      item.fullText = log + "unreadable (" + UnreadableText(status.why) + ") at " + Clock(status.readAt) +
                      "; the list's words alone decide";
      item.failed = true;
    }
    return item;
  }
  const std::string folder = "First-QSO check of list " + std::to_string(list) + ": HAMLOG folder ";
  // Settled before the files are looked at, so a list with no folder says "not chosen" and does
  // not name three missing files.
  if (status.where.empty()) {
    item.shortText = "HAMLOG folder: not chosen";
    item.fullText = folder + "not chosen";
    item.failed = true;
    return item;
  }
  std::vector<const char*> missing;
  if (!status.folderFiles.database) missing.push_back("Hamlog.hdb");
  if (!status.folderFiles.master) missing.push_back("Hamlog.mst");
  if (!status.folderFiles.library) missing.push_back("hamlog50.dll");
  if (missing.empty()) {
    item.shortText = "HAMLOG folder OK";
    item.fullText = folder + status.where;
    return item;
  }
  std::string names;
  // The comma goes before every name but the first: without the database and the library this
  // gives "Hamlog.hdb, hamlog50.dll".
  for (const char* name : missing) names += (names.empty() ? "" : ", ") + std::string(name);
  item.shortText = "HAMLOG folder: " + names + " missing";
  item.fullText = folder + status.where + "\nmissing: " + names;
  item.failed = true;
  return item;
}

}  // namespace tarnwick
