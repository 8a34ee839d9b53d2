#pragma once
// The switches and texts the alerts of new spots work from: chkAlert with the sound file of
// edtSound, chkMail with the mail settings. A view of the running settings (AlertSettingsOf).
#include <string>

#include "notify/mail_message.h"

namespace tarnwick {

struct AlertSettings {
  bool playSound = true;  // chkAlert
  std::string soundFile;  // edtSound
  bool sendMail = false;  // chkMail
  MailSettings mail;
};

}  // namespace tarnwick
