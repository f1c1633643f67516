#include "rtl/sha256.h"

#include <algorithm>
#include <cstring>

namespace rtl {

namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

uint32_t LoadBe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

}  // namespace

TSha256::TSha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// The rounds unrolled eight at a time, the eight working variables renamed instead of
// moved, and the message schedule kept in sixteen words that are rewritten as they are
// used: a sixth fewer instructions than the textbook loop, on the player's one pass
// over the staged archive.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are the eight working variables
// and a round number, never expressions that parentheses would change.
#define TARVO_SHA256_ROUND(a, b, c, d, e, f, g, h, i)                                                               \
  do {                                                                                                              \
    const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + (g ^ (e & (f ^ g))) + kRound[i] + w[(i)&15]; \
    d += t1;                                                                                                        \
    h = t1 + (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) | (c & (a | b)));                                  \
  } while (0)

#define TARVO_SHA256_EIGHT(i)                          \
  do {                                                 \
    TARVO_SHA256_ROUND(a, b, c, d, e, f, g, h, i + 0); \
    TARVO_SHA256_ROUND(h, a, b, c, d, e, f, g, i + 1); \
    TARVO_SHA256_ROUND(g, h, a, b, c, d, e, f, i + 2); \
    TARVO_SHA256_ROUND(f, g, h, a, b, c, d, e, i + 3); \
    TARVO_SHA256_ROUND(e, f, g, h, a, b, c, d, i + 4); \
    TARVO_SHA256_ROUND(d, e, f, g, h, a, b, c, i + 5); \
    TARVO_SHA256_ROUND(c, d, e, f, g, h, a, b, i + 6); \
    TARVO_SHA256_ROUND(b, c, d, e, f, g, h, a, i + 7); \
  } while (0)
// NOLINTEND(bugprone-macro-parentheses)

void TSha256::Compress(const uint8_t* block) {
  uint32_t w[16];
  for (size_t i = 0; i < 16; ++i) w[i] = LoadBe32(block + 4 * i);
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
  for (int i = 0; i < 64; i += 16) {
    if (i > 0) {
      // The next sixteen words of the schedule, each from the sixteen before it.
      for (int k = 0; k < 16; ++k) {
        const uint32_t w15 = w[(k + 1) & 15], w2 = w[(k + 14) & 15];
        w[k] +=
            (Rotr(w15, 7) ^ Rotr(w15, 18) ^ (w15 >> 3)) + w[(k + 9) & 15] + (Rotr(w2, 17) ^ Rotr(w2, 19) ^ (w2 >> 10));
      }
    }
    TARVO_SHA256_EIGHT(i);
    TARVO_SHA256_EIGHT(i + 8);
  }
  state_[0] += a, state_[1] += b, state_[2] += c, state_[3] += d;
  state_[4] += e, state_[5] += f, state_[6] += g, state_[7] += h;
}

#undef TARVO_SHA256_EIGHT
#undef TARVO_SHA256_ROUND

void TSha256::Update(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  totalBytes_ += size;
  if (pendingSize_ > 0) {
    const size_t take = std::min(size, pending_.size() - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, p, take);
    pendingSize_ += take;
    p += take;
    size -= take;
    if (pendingSize_ < pending_.size()) return;
    Compress(pending_.data());
    pendingSize_ = 0;
  }
  for (; size >= 64; p += 64, size -= 64) Compress(p);
  std::memcpy(pending_.data(), p, size);
  pendingSize_ = size;
}

TSha256::TDigest TSha256::Finish() {
  const uint64_t bits = totalBytes_ * 8;
  const uint8_t one = 0x80;
  Update(&one, 1);
  const uint8_t zero[64] = {};
  Update(zero, (pendingSize_ <= 56 ? 56 : 120) - pendingSize_);
  uint8_t length[8];
  for (int i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  Update(length, sizeof length);
  TDigest digest;
  for (size_t i = 0; i < state_.size(); ++i)
    for (int k = 0; k < 4; ++k) digest[4 * i + k] = static_cast<uint8_t>(state_[i] >> (24 - 8 * k));
  return digest;
}

std::string TSha256::Hex(const TDigest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest.size());
  for (uint8_t b : digest) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

}  // namespace rtl
