#pragma once
// Run-time I/O error codes: how a Windows error code becomes one, and its message.
#include <cstdint>
#include <string>

namespace rtl {

// 2, 3, 206 give 3; 5, 32, 145, 183 give 5; 112 gives 101; 19..31 give code + 131;
// any other code passes unchanged.
uint32_t WindowsErrorToIoCode(uint32_t windowsError);
std::string IoErrorMessage(uint32_t ioCode);
[[noreturn]] void RaiseInOutError(uint32_t ioCode);

inline constexpr const char* kSUnknownRunTimeError = "Unknown Run-Time error : %3.3d";

}  // namespace rtl
