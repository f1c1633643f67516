#include "payload/zip_crc.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <vector>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TARVO_CRC32_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace payload {

namespace {

std::atomic<bool> portableOnly{false};

// zlib's crc32 counts its length in 32 bits.
uint32_t ZlibCrc32(uint32_t crc, const unsigned char* p, size_t size) {
  while (size > 0) {
    const uInt n = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    crc = static_cast<uint32_t>(crc32(crc, p, n));
    p += n;
    size -= n;
  }
  return crc;
}

#ifdef TARVO_CRC32_X86
bool ProcessorHasCarrylessMultiply() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  const bool pclmul = c & (1u << 1), sse41 = c & (1u << 19);
  return pclmul && sse41;
}

// Folding by carry-less multiplication (Gopal et al., "Fast CRC Computation for Generic
// Polynomials Using PCLMULQDQ Instruction", Intel, 2009), for the reflected polynomial
// 0x104C11DB7. Four 128-bit lanes are folded forward over 64 bytes at a time, then into
// one, then 16 bytes at a time; the last 128 bits are reduced to 64, to 32, and by
// Barrett's method to the remainder. Each constant is x^n mod P for the distance it
// folds over, bit-reflected and shifted left by one as the method gives them.
constexpr uint64_t kFold512Low = 0x154442bd4;   // x^(4*128+32) mod P
constexpr uint64_t kFold512High = 0x1c6e41596;  // x^(4*128-32) mod P
constexpr uint64_t kFold128Low = 0x1751997d0;   // x^(128+32) mod P
constexpr uint64_t kFold128High = 0x0ccaa009e;  // x^(128-32) mod P
constexpr uint64_t kFold64 = 0x163cd6124;       // x^64 mod P
constexpr uint64_t kPoly = 0x1db710641;         // P, reflected
constexpr uint64_t kBarrett = 0x1f7011641;      // floor(x^64 / P), reflected

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The raw remainder (no complement) of at least 64 bytes; whole 16-byte blocks only,
// the caller takes the rest. Unaligned loads: the blocks lie wherever the caller has them.
__attribute__((target("pclmul,sse4.1"))) uint32_t FoldBlocks(uint32_t crc, const unsigned char* p, size_t blocks) {
  auto load = [](const unsigned char* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
  __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = load(p + 16), x3 = load(p + 32), x4 = load(p + 48);
  p += 64;
  blocks -= 4;

  const __m128i k512 = _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
  for (; blocks >= 4; blocks -= 4, p += 64) {
    x1 = Fold(x1, k512, load(p));
    x2 = Fold(x2, k512, load(p + 16));
    x3 = Fold(x3, k512, load(p + 32));
    x4 = Fold(x4, k512, load(p + 48));
  }

  const __m128i k128 = _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
  x1 = Fold(x1, k128, x2);
  x1 = Fold(x1, k128, x3);
  x1 = Fold(x1, k128, x4);
  for (; blocks > 0; --blocks, p += 16) x1 = Fold(x1, k128, load(p));

  const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
  // 128 bits to 64: the low half moved up by 128 - 32 bits' worth of x.
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, k128, 0x10), _mm_srli_si128(x1, 8));
  // 64 bits to 32.
  const __m128i k64 = _mm_set_epi64x(0, static_cast<long long>(kFold64));
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k64, 0x00), _mm_srli_si128(x1, 4));
  // Barrett: the quotient from the low 32 bits, times P, cancels them.
  const __m128i barrett = _mm_set_epi64x(static_cast<long long>(kBarrett), static_cast<long long>(kPoly));
  __m128i q = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), barrett, 0x10);
  q = _mm_clmulepi64_si128(_mm_and_si128(q, mask32), barrett, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, q), 1));
}
#endif

}  // namespace

bool HardwareCrc32() {
#ifdef TARVO_CRC32_X86
  static const bool has = ProcessorHasCarrylessMultiply();
  return has && !portableOnly.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

void UsePortableCrc32(bool portable) { portableOnly.store(portable, std::memory_order_relaxed); }

uint32_t Crc32(uint32_t crc, const void* data, size_t size) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
#ifdef TARVO_CRC32_X86
  // Below 64 bytes the four lanes cannot start; zlib's tables are as quick there.
  if (size >= 64 && HardwareCrc32()) {
    const size_t blocks = size / 16;
    crc = ~FoldBlocks(~crc, p, blocks);
    p += 16 * blocks;
    size -= 16 * blocks;
  }
#endif
  return ZlibCrc32(crc, p, size);
}

std::optional<uint32_t> Crc32Of(rtl::TFileStream& in, uint64_t size) {
  std::vector<unsigned char> block(1 << 16);
  uint32_t crc = 0;
  while (size > 0) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(size, block.size()));
    if (in.Read(block.data(), want) != want) return std::nullopt;
    crc = Crc32(crc, block.data(), want);
    size -= want;
  }
  return crc;
}

}  // namespace payload
