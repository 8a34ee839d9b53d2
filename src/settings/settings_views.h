#pragma once
// The parts of the settings that one service takes, built from the running Settings value, so a
// service depends on its own few fields and not on the whole table.
#include <array>
#include <string>

#include "acquire/feed_settings.h"
#include "companion/companion_address.h"
#include "intake/intake_settings.h"
#include "settings/settings.h"
#include "logbook/logbook_settings.h"
#include "logbook/transfer.h"
#include "patrol/patrol_list.h"
#include "notify/alert_settings.h"
#include "notify/mail_message.h"
#include "rig/rig_settings.h"

namespace tarnwick {

// The companion program that takes spots over UDP (Kelvane): where it listens and what it is sent.
struct CompanionSettings {
  std::string address;
  std::string port;
  bool sendCall = false;
  bool sendCode = false;
  bool sendQth = false;
  bool clearUnlessCw = false;
};

MailSettings MailSettingsOf(const Settings& settings);

// What a transfer to the logging program (and the companion) is set to.
TransferSettings TransferSettingsOf(const Settings& settings);

// What the patrol lists' placement, eligibility test and stepping read.
PatrolSettings PatrolSettingsOf(const Settings& settings);

// The three lists' logbook folders, list 1 first.
std::array<std::string, 3> LogbookFoldersOf(const Settings& settings);

AlertSettings AlertSettingsOf(const Settings& settings);

// `list` is 1..3; anything else throws std::out_of_range.
ListLogbookSettings LogbookSettingsOf(const Settings& settings, int list);

RigSettings RigSettingsOf(const Settings& settings);

CompanionSettings CompanionSettingsOf(const Settings& settings);

// `window` is 1..3; anything else throws std::out_of_range.
PatrolWindowSettings PatrolWindowSettingsOf(const Settings& settings, int window);

// The saved states of the three patrol windows, and the same written back.
PatrolWindowStates PatrolWindowStatesOf(const Settings& settings);
void SetPatrolWindowStates(Settings& settings, const PatrolWindowStates& states);

// What every spot pass reads, and the flood window.
IntakeSettings IntakeSettingsOf(const Settings& settings);

// The live feeds.
FeedsSettings FeedsSettingsOf(const Settings& settings);
// [Notify], the gaps at least a second.
NotifySettings NotifySettingsOf(const Settings& settings);

// Where the companion program listens.
CompanionAddress CompanionAddressOf(const Settings& settings);

}  // namespace tarnwick
