/*
 * Holds Base64 encoding and decoding to known pairs in both directions, then to bytes outside
 * ASCII and to input without its closing padding.
 */
#include "text/base64.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Test vectors of RFC 4648, section 10.
TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Base64Decode(encoded), plain);
  }
}

TEST(Base64, BinaryBytesAndShortLastGroup) {
  // The length is given because the first byte is zero, where a string built from the pointer
  // alone would end.
  std::string bytes("\x00\xFF\x80\x7F", 4);
  EXPECT_EQ(Base64Encode(bytes), "AP+Afw==");
  EXPECT_EQ(Base64Decode("AP+Afw"), bytes);  // missing padding is taken as "="
  EXPECT_EQ(Base64Decode("Zm9vYg"), "foob");
}

}  // namespace
}  // namespace tarnwick
