/*
 * Packs bytes into a 24-bit group and reads it out as four 6-bit indexes, or the reverse. Both
 * directions work group by group with no state between them, and neither reports an error.
 */
#include "text/base64.h"

namespace tarnwick {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;
}
}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    // The cast keeps a signed char from 0x80 up from setting the higher bits, where the first byte
    // already lies. One byte 4D gives indexes 19 and 16, so "TQ==".
    if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(n > 1 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back(n > 2 ? kAlphabet[v & 63] : '=');
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    char group[4] = {'=', '=', '=', '='};
    for (size_t k = 0; k < 4 && i + k < text.size(); ++k) group[k] = text[i + k];
    unsigned v = 0;
    // "=" adds zero bits here; only the tests on group[2] and group[3] below shorten the output.
    for (char c : group) v = (v << 6) | static_cast<unsigned>(SextetOf(c));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    if (group[2] != '=') out.push_back(static_cast<char>((v >> 8) & 0xFF));
    if (group[3] != '=') out.push_back(static_cast<char>(v & 0xFF));
  }
  return out;
}

}  // namespace tarnwick
