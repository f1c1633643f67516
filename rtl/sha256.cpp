#include "rtl/sha256.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TARVO_SHA256_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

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

#ifdef TARVO_SHA256_X86
bool ProcessorHasShaRounds() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  const bool sha = b & (1u << 29);
  return ssse3 && sse41 && sha;
}

// The state as the instructions want it: ABEF in one register, CDGH in the other; each
// block's sixteen message words in four registers, the schedule's later words computed
// four at a time in place, and two rounds per instruction.
__attribute__((target("sha,sse4.1,ssse3"))) void CompressShaRounds(uint32_t* state, const uint8_t* blocks,
                                                                   size_t count) {
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  const __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
  const __m128i hgfe = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
  __m128i abef = _mm_alignr_epi8(dcba, hgfe, 8);
  __m128i cdgh = _mm_blend_epi16(hgfe, dcba, 0xF0);
  for (; count > 0; --count, blocks += 64) {
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    __m128i w[4];
    for (size_t k = 0; k < 4; ++k)
      w[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * k)), byteSwap);
#pragma GCC unroll 16
    for (size_t i = 0; i < 16; ++i) {
      if (i >= 4) {
        // Words 4i..4i+3 from those sixteen to one before them.
        __m128i next = _mm_sha256msg1_epu32(w[i & 3], w[(i + 1) & 3]);
        next = _mm_add_epi32(next, _mm_alignr_epi8(w[(i + 3) & 3], w[(i + 2) & 3], 4));
        w[i & 3] = _mm_sha256msg2_epu32(next, w[(i + 3) & 3]);
      }
      const __m128i wk =
          _mm_add_epi32(w[i & 3], _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound.data() + 4 * i)));
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}
#endif

std::atomic<bool> portableRoundsOnly{false};

}  // namespace

bool TSha256::HardwareRounds() {
#ifdef TARVO_SHA256_X86
  static const bool has = ProcessorHasShaRounds();
  return has && !portableRoundsOnly.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

void TSha256::UsePortableRounds(bool portable) { portableRoundsOnly.store(portable, std::memory_order_relaxed); }

TSha256::TSha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// The rounds unrolled eight at a time, the eight working variables renamed instead of
// moved, and the message schedule kept in sixteen words that are rewritten as they are
// used: a sixth fewer instructions than the textbook loop, on the player's one pass
// over the staged archive where the processor has no SHA instructions.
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

void TSha256::CompressPortable(const uint8_t* block) {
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

void TSha256::Compress(const uint8_t* blocks, size_t count) {
#ifdef TARVO_SHA256_X86
  if (HardwareRounds()) {
    CompressShaRounds(state_.data(), blocks, count);
    return;
  }
#endif
  for (; count > 0; --count, blocks += 64) CompressPortable(blocks);
}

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
    Compress(pending_.data(), 1);
    pendingSize_ = 0;
  }
  const size_t blocks = size / 64;
  if (blocks > 0) Compress(p, blocks);
  p += 64 * blocks;
  size -= 64 * blocks;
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
