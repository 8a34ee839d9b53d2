#pragma once
// Standard base64 (RFC 4648 alphabet A-Z a-z 0-9 + /, padded with "=") on bytes.
#include <string>
#include <string_view>

namespace tarnwick {

std::string Base64Encode(std::string_view bytes);

// Decodes groups of four; a last incomplete group is taken as if padded with "=". Characters
// outside the alphabet count as zero bits, as the older stored-password reader did.
std::string Base64Decode(std::string_view text);

}  // namespace tarnwick
