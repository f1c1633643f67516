#pragma once
// The CRC-32 of ZIP entries: the value zlib's crc32 computes (APPNOTE's polynomial,
// reflected, starting from all ones and complemented at the end), continued over
// pieces as crc32 is: Crc32(Crc32(0, a), b) is the CRC of a followed by b.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "rtl/file_stream.h"

namespace payload {

uint32_t Crc32(uint32_t crc, const void* data, size_t size);
// The CRC-32 of the next size bytes of a file, read from where it stands; nothing where
// the file ends first.
std::optional<uint32_t> Crc32Of(rtl::TFileStream& in, uint64_t size);

// True where the processor's carry-less multiply does the work (x86-64 with PCLMULQDQ
// and SSE4.1), several times faster than zlib's tables; the value is the same.
bool HardwareCrc32();
// For the tests: zlib's tables even where the processor has its own multiply.
void UsePortableCrc32(bool portable);

}  // namespace payload
