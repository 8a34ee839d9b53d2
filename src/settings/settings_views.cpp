/*
 * Copies fields of one Settings value into the smaller structs that the services take. The views
 * are returned by value and must be built again after a change. SetPatrolWindowStates is the one
 * function here that goes the other way and writes into Settings. Lists and windows are numbered
 * from 1 by callers but stored from index 0, and IndexOfOneToThree converts between the two.
 */
#include "settings/settings_views.h"

#include <algorithm>
#include <stdexcept>

#include "text/text_utils.h"

namespace tarnwick {

namespace {

// Maps 1..3 to 0..2, so list 3 gives index 2. The test comes before the cast because 0 - 1 turned
// into size_t would be a huge index. `what` opens the exception text, as in "unworked list 4".
size_t IndexOfOneToThree(int number, const char* what) {
  if (number < 1 || number > 3) throw std::out_of_range(std::string(what) + " " + std::to_string(number));
  return static_cast<size_t>(number - 1);
}

}  // namespace

MailSettings MailSettingsOf(const Settings& settings) {
  MailSettings mail;
  mail.smtpHost = settings.smtpHost;
  mail.port = settings.mailPort;
  mail.user = settings.smtpUser;
  mail.password = settings.smtpPassword;
  mail.authenticate = settings.smtpAuth;
  mail.to = settings.mailTo;
  mail.from = settings.mailFrom;
  mail.fromName = settings.mailFromName;
  mail.subject = settings.subject;
  return mail;
}

AlertSettings AlertSettingsOf(const Settings& settings) {
  AlertSettings alerts;
  alerts.playSound = settings.alert;
  alerts.soundFile = settings.sound;
  alerts.sendMail = settings.mailOn;
  // Filled in even when sendMail is false, so the mail settings don't depend on the switch.
  alerts.mail = MailSettingsOf(settings);
  return alerts;
}

ListLogbookSettings LogbookSettingsOf(const Settings& settings, int list) {
  return settings.logbook[IndexOfOneToThree(list, "unworked list")];
}

RigSettings RigSettingsOf(const Settings& settings) {
  // Filled by position, so the order here must follow that of RigSettings.
  return {settings.rigUse, settings.rigMaker, settings.rigCom,     settings.rigBps,
          settings.rigId,  settings.pcId,     settings.rigKelvane, settings.rigDevice,
          settings.rigHost, settings.rigPort};
}

CompanionSettings CompanionSettingsOf(const Settings& settings) {
  // By position too: the last four are all bool, and swapping two of them would still compile
  // while sending the wrong items.
  return {settings.kelvaneIp,   settings.kelvanePort, settings.kelvaneCall,
          settings.kelvaneCode, settings.kelvaneQth,  settings.kelvaneClear};
}

TransferSettings TransferSettingsOf(const Settings& settings) {
  TransferSettings t;
  t.callColumn = settings.columns[kRoleCall];
  t.frequencyColumn = settings.columns[kRoleFreq];
  t.modeColumn = settings.columns[kRoleMode];
  t.codeColumn = settings.columns[kRoleCode];
  t.qthColumn = settings.columns[kRoleQth];
  t.remarksColumn = settings.columns[kRoleRmks];
  t.lists = settings.logbook;
  t.remarksField = settings.rmksSel;
  t.roadsideField = settings.michiWr;
  t.roadsidePrefix = settings.michiFuka;
  const auto& keys = KeyTable();
  // The sign is tested before the cast, since -1 as size_t would be a huge number. An index of -1,
  // or one equal to keys.size(), falls back to entry 0, which relies on the table having at least
  // one entry.
  t.rigKeyCode = keys[settings.keyIndex >= 0 && static_cast<size_t>(settings.keyIndex) < keys.size()
                          ? static_cast<size_t>(settings.keyIndex)
                          : 0]
                     .keyCode;
  t.rigKeyCtrl = settings.keyCtrl;
  t.rigKeyShift = settings.keyShift;
  t.rigKeyAlt = settings.keyAlt;
  t.focusToLogbook = settings.focusAfterTransfer;
  t.moveMouse = settings.moveMouseToo;
  t.directRig = settings.rigUse;
  // The same four switches that CompanionSettingsOf hands out; a change to their source has to be
  // made in both places.
  t.companionCall = settings.kelvaneCall;
  t.companionCode = settings.kelvaneCode;
  t.companionQth = settings.kelvaneQth;
  t.companionClear = settings.kelvaneClear;
  return t;
}

PatrolSettings PatrolSettingsOf(const Settings& settings) {
  PatrolSettings p;
  p.dateColumn = settings.columns[kRoleDate];
  p.timeColumn = settings.columns[kRoleTime];
  p.frequencyColumn = settings.columns[kRoleFreq];
  p.timeLimitOn = settings.timeoverChk;
  p.timeLimitMinutes = settings.timeoverMin;
  p.newStations = settings.newStations;
  // Mask k belongs to the list at logbook[k], the same order as the folders below.
  for (size_t k = 0; k < 3; ++k) p.bandMasks[k] = settings.logbook[k].rigFreq;
  p.folders = LogbookFoldersOf(settings);
  return p;
}

std::array<std::string, 3> LogbookFoldersOf(const Settings& settings) {
  return {settings.logbook[0].hamlogFolder, settings.logbook[1].hamlogFolder, settings.logbook[2].hamlogFolder};
}

PatrolWindowSettings PatrolWindowSettingsOf(const Settings& settings, int window) {
  return settings.patrolWindows[IndexOfOneToThree(window, "patrol list window")];
}

PatrolWindowStates PatrolWindowStatesOf(const Settings& settings) {
  PatrolWindowStates states;
  for (size_t k = 0; k < 3; ++k) {
    states.windows[k] = settings.patrolWindows[k];
    // The watch state is stored with the list's logbook block, not with the window, so one state
    // is gathered from two arrays.
    states.watch[k] = settings.logbook[k].interval;
  }
  return states;
}

// The inverse of PatrolWindowStatesOf: both must use the same two sources, or a saved state would
// not come back. Other logbook fields stay as they are, and nothing is announced from here.
void SetPatrolWindowStates(Settings& settings, const PatrolWindowStates& states) {
  for (size_t k = 0; k < 3; ++k) {
    settings.patrolWindows[k] = states.windows[k];
    settings.logbook[k].interval = states.watch[k];
  }
}

IntakeSettings IntakeSettingsOf(const Settings& settings) {
  IntakeSettings intake;
  intake.extractionTemplate = MemoLines(settings.extractionTemplate);
  intake.bodyTemplate = settings.bodyTemplate;
  const auto& roles = settings.httpRoles;
  // These come from httpRoles, not from the `columns` that the transfer and patrol views use,
  // though the kRole indexes are shared. The order is positional and must match the roles member
  // of IntakeSettings.
  intake.roles = {roles[kRoleDate], roles[kRoleTime], roles[kRoleCall], roles[kRoleFreq],
                  roles[kRoleMode], roles[kRoleCode], roles[kRoleQth],  roles[kRoleRmks]};
  intake.lists = settings.lists;
  intake.listEnabled = settings.listUrl;
  for (size_t k = 0; k < 3; ++k) {
    // Pairs the list's subj setting with its subject text, so entry k describes the same list as
    // logbooks[k].
    intake.subjectSuffixes[k] = {settings.logbook[k].subj, settings.logbook[k].subjectText};
  }
  intake.logbooks = settings.logbook;
  intake.remarksSelection = settings.rsSel;
  intake.repeatMinutes = settings.repeatMinutes;
  return intake;
}

FeedsSettings FeedsSettingsOf(const Settings& settings) { return {settings.feeds}; }

NotifySettings NotifySettingsOf(const Settings& settings) {
  // Works on a copy, so the stored gaps keep their values while the service gets bounded ones: 0
  // or -5 becomes 1, and 100000 becomes 86400, one day in seconds.
  NotifySettings notify = settings.notify;
  notify.desktopGapSeconds = std::clamp(notify.desktopGapSeconds, 1, 24 * 3600);
  notify.pushGapSeconds = std::clamp(notify.pushGapSeconds, 1, 24 * 3600);
  return notify;
}

// The same two fields that CompanionSettingsOf puts first, for callers that need only the
// destination.
CompanionAddress CompanionAddressOf(const Settings& settings) { return {settings.kelvaneIp, settings.kelvanePort}; }

}  // namespace tarnwick
