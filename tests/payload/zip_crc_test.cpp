// The entries' CRC-32 against zlib's crc32, on the processor's multiply and on the
// portable path, over every length around the folding's block sizes, every alignment
// of a block, and pieces that split the data anywhere.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "payload/zip_crc.h"

namespace payload {
namespace {

std::vector<unsigned char> Noise(size_t size, uint32_t seed) {
  std::vector<unsigned char> bytes(size);
  for (unsigned char& b : bytes) {
    seed = seed * 1103515245 + 12345;
    b = static_cast<unsigned char>(seed >> 16);
  }
  return bytes;
}

uint32_t Zlib(uint32_t crc, const unsigned char* p, size_t n) {
  return static_cast<uint32_t>(crc32(crc, p, static_cast<uInt>(n)));
}

class ZipCrc : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    UsePortableCrc32(GetParam());
    if (!GetParam() && !HardwareCrc32()) GTEST_SKIP() << "this processor has no carry-less multiply";
  }
  void TearDown() override { UsePortableCrc32(false); }
};

TEST_P(ZipCrc, IsZlibsOnEveryLengthAndAlignment) {
  const std::vector<unsigned char> data = Noise(4096 + 64, 7);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (size_t n : {511u, 512u, 513u, 1023u, 1024u, 1025u, 4095u, 4096u}) lengths.push_back(n);
  for (size_t offset = 0; offset < 16; ++offset)
    for (size_t n : lengths) {
      const unsigned char* p = data.data() + offset;
      ASSERT_EQ(Crc32(0, p, n), Zlib(0, p, n)) << "offset " << offset << ", " << n << " bytes";
      ASSERT_EQ(Crc32(0x12345678, p, n), Zlib(0x12345678, p, n)) << "offset " << offset << ", " << n << " bytes";
    }
}

TEST_P(ZipCrc, ContinuesOverPiecesAsZlibDoes) {
  const std::vector<unsigned char> data = Noise(131072 + 17, 99);
  const uint32_t whole = Zlib(0, data.data(), data.size());
  EXPECT_EQ(Crc32(0, data.data(), data.size()), whole);
  for (size_t piece : {1u, 15u, 63u, 64u, 100u, 16384u, 65537u}) {
    uint32_t crc = 0;
    for (size_t at = 0; at < data.size(); at += piece)
      crc = Crc32(crc, data.data() + at, std::min(piece, data.size() - at));
    EXPECT_EQ(crc, whole) << "pieces of " << piece;
  }
}

// Runs of one byte value, where a wrong constant in a folding step would still show.
TEST_P(ZipCrc, IsZlibsOnUniformData) {
  for (unsigned char value : {0x00, 0xFF, 0x80, 0x01}) {
    const std::vector<unsigned char> data(1000, value);
    EXPECT_EQ(Crc32(0, data.data(), data.size()), Zlib(0, data.data(), data.size())) << int{value};
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, ZipCrc, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool>& p) {
  return p.param ? "Portable" : "ProcessorMultiply";
});

}  // namespace
}  // namespace payload
