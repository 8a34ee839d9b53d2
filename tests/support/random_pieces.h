#pragma once
// Texts made of random pieces, for the tests that compare a fast search with a plain one: a small
// fixed generator, so a failing text comes back the same on every machine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick::test {

class RandomPieces {
 public:
  RandomPieces(std::vector<std::string> pieces, uint32_t seed) : pieces_(std::move(pieces)), seed_(seed) {}

  // A number below `bound`.
  size_t Next(size_t bound) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<size_t>((seed_ >> 8) % bound);
  }
  // One to `maxPieces` pieces, joined.
  std::string Text(size_t maxPieces) {
    std::string text;
    for (size_t i = 0, n = 1 + Next(maxPieces); i < n; ++i) text += pieces_[Next(pieces_.size())];
    return text;
  }

 private:
  std::vector<std::string> pieces_;
  uint32_t seed_;
};

}  // namespace tarnwick::test
