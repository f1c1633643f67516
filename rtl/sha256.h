#pragma once
// SHA-256 (FIPS 180-4), for the digest that tells a damaged payload from the one its
// maker packed. Fed in pieces of any size; the digest is also given as 64 lowercase
// hexadecimal digits, the form sha256sum prints.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rtl {

class TSha256 {
public:
  static constexpr size_t kDigestSize = 32;
  using TDigest = std::array<uint8_t, kDigestSize>;

  TSha256();
  void Update(const void* data, size_t size);
  // Ends the message; the object must not be fed afterwards.
  TDigest Finish();

  static std::string Hex(const TDigest& digest);

  // True where the processor's own SHA instructions do the rounds (x86-64 with the SHA
  // extensions, SSSE3 and SSE4.1), several times faster; the digest is the same.
  static bool HardwareRounds();
  // For the tests: the portable rounds even where the processor has its own.
  static void UsePortableRounds(bool portable);

private:
  // Whole 64-byte blocks, in order.
  void Compress(const uint8_t* blocks, size_t count);
  void CompressPortable(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> pending_{};
  size_t pendingSize_ = 0;
  uint64_t totalBytes_ = 0;
};

}  // namespace rtl
