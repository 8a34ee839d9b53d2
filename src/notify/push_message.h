#pragma once
// The request of one push: new wanted spots told over HTTP(S) to a phone or chat service, in one
// of two shapes that the user chooses ([Notify] PushFormat). Plain data and pure functions; the
// push sender (push_sender.h) posts it.
//
// ntfy, the convention of ntfy servers (self-hosted or public; POST to https://host/topic):
//   Content-Type: text/plain; charset=utf-8
//   Title: JA1ABC 7,025.0 CW List1 … ほか 1 件      AlertedSpotsSummary; see below for non-ASCII
//   Priority: high
//   Tags: radio
//   Click: https://example.jp/spots              only when there is a click address
//
//   JA1ABC 7,025.0 CW List1 09:41 URL1           one line per spot, newest first:
//   JH2XYZ 14,074.0 FT8 1'st QSO 09:40 F1        AlertedSpotWords, then time and source
//
// A Title that is not plain ASCII (or holds "=?", which a server would take for the start of an
// encoded word) goes as RFC 2047 encoded words "=?UTF-8?B?...?=" of at most 75 characters, joined
// by blanks; ntfy servers decode them (a reader drops the blanks between two encoded words), and
// HTTP allows only ASCII in header values. No word ends inside a character.
//
// JSON, for web hooks and chat bridges: one object per push,
//   Content-Type: application/json
//   {"app":"Tarnwick","text":"JA1ABC 7,025.0 CW List1 … ほか 1 件","count":2,"spots":[
//    {"date":"24/05/01","time":"09:41","call":"JA1ABC","frequency_khz":7025,"mode":"CW",
//     "code":"4101","remarks":"599 TU","source":"URL1","lists":["List1"]},
//    {"date":"24/05/01","time":"09:40","call":"JH2XYZ","frequency_khz":null,"mode":"FT8",
//     "code":"","remarks":"","source":"F1","lists":["1'st QSO"]}]}
// (written on one line). "text" is the summary, "spots" newest first, each field a string as the
// source gave it, "lists" what claimed the spot. "frequency_khz" is the source's text read as a
// number in kHz ("7,025.0" -> 7025, "14074.5" -> 14074.5), or null when it is not one ("7.0x",
// empty, "7025,0"). Strings are UTF-8 with quotes, backslashes, control characters and U+2028 /
// U+2029 escaped as JSON wants (\" \\ \u000a); an ill-formed UTF-8 sequence becomes U+FFFD, so
// the document is always valid.
//
// Spot fields come from outside (a fetched page, a cluster feed): no header value ever holds a
// control character (CR and LF above all, which would start a header of their own), and in the
// ntfy body every control character inside a field is a blank, so a spot stays one line.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "notify/alerted_spot.h"

namespace tarnwick {

enum class PushFormat { Ntfy, Json };

// The stored setting: "ntfy" or "JSON", letter case and blanks around ignored; anything else is
// ntfy, the default.
PushFormat ParsePushFormat(std::string_view text);
// "ntfy" or "JSON", as stored.
std::string PushFormatText(PushFormat format);

struct PushMessage {
  std::string contentType;
  // Names and values, in order; never a control character in either.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  bool operator==(const PushMessage&) const = default;
};

// `spots` newest first, as the alert dispatcher collects them. `clickUrl` is where a tap on the
// notification leads (ntfy only); empty for none.
PushMessage BuildPushMessage(PushFormat format, const std::vector<AlertedSpot>& spots, const std::string& clickUrl);

// The pieces, for their own tests.

// A frequency as a source writes it, in kHz: digits with an optional fraction, thousands grouped
// by commas or not ("7,025.0", "7025.0", "145,000", "1,296,000.5"). Nothing for anything else.
std::optional<double> FrequencyKilohertz(std::string_view text);
// `text` as the inside of a JSON string (without the quotes).
std::string JsonEscaped(std::string_view utf8);
// A header value: control characters removed; ASCII as it is, anything else as encoded words.
std::string HeaderValue(std::string_view utf8);

}  // namespace tarnwick
