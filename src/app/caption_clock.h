#pragma once
// The clock the main window's caption shows after its base text, refreshed by Timer1 every second.
#include <ctime>
#include <string>

namespace tarnwick {

// "yy/mm/dd hh:nn:ss" of the given local time, after six ideographic spaces.
std::string CaptionClock(const std::tm& localTime);

}  // namespace tarnwick
