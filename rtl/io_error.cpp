#include "rtl/io_error.h"

#include "rtl/exceptions.h"
#include "rtl/format.h"

#include <iterator>

namespace rtl {

uint32_t WindowsErrorToIoCode(uint32_t windowsError) {
  switch (windowsError) {
    case 2:
    case 3:
    case 206: return 3;
    case 5:
    case 32:
    case 145:
    case 183: return 5;
    case 112: return 101;
    default: break;
  }
  // ERROR_WRITE_PROTECT .. ERROR_GEN_FAILURE: the run-time's critical-error range.
  if (windowsError >= 19 && windowsError <= 31) return windowsError + 131;
  return windowsError;
}

namespace {

// Null means no text here and sends IoErrorMessage on to the array.
const char* IoText(uint32_t code) {
  switch (code) {
    case 1: return "Out of memory";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "Access denied";
    case 6: return "Invalid file handle";
    case 15: return "Invalid drive specified";
    case 100: return "Read past end of file";
    case 101: return "Disk Full";
    case 102: return "File not assigned";
    case 103: return "File not open";
    case 104: return "File not open for input";
    case 105: return "File not open for output";
    case 106: return "Invalid input";
    default: return nullptr;
  }
}

// The run-time's own errors share the number space from 200 up.
constexpr const char* kRunTimeTexts[] = {
    "Division by zero",                   // 200
    "Range check error",                  // 201
    "Stack overflow",                     // 202
    "Heap overflow",                      // 203
    "Invalid pointer operation",          // 204
    "Floating point overflow",            // 205
    "Floating point underflow",           // 206
    "Invalid floating point operation",   // 207
    "Floating point stack check",         // 208
    "Floating point inexact result",      // 209
    "Object not initialized",             // 210
    "Call to abstract method",            // 211
    "Stream registration error",          // 212
    "Collection index out of range",      // 213
    "Collection overflow",                // 214
    "Arithmetic overflow",                // 215
    "Access violation",                   // 216
    "Control-C hit",                      // 217
    "Privileged instruction",             // 218
    "Invalid typecast",                   // 219
    "Invalid variant typecast",           // 220
    "Invalid variant operation",          // 221
    "No variant method call dispatcher",  // 222
    "Cannot create variant array",        // 223
    "Variant does not contain an array",  // 224
    "Variant array bounds error",         // 225
    "Thread-local storage not set up",    // 226
    "Assertion failed",                   // 227
    "Interface not supported",            // 228
    "Safecall error",                     // 229
    "Unhandled exception",                // 230
    "Exception stack corrupted",          // 231
    "Thread support missing",             // 232
    "Thread creation failed",             // 233
    "Wide string support missing",        // 234
};
// The code of entry 0. Texts are found by position, so one added or removed in the middle shifts
// the code of those after it.
constexpr uint32_t kFirstRunTimeCode = 200;
// Codes 200 to 234 make 35 entries, so a lost or extra text stops the build.
static_assert(std::size(kRunTimeTexts) == 35);

}  // namespace

std::string IoErrorMessage(uint32_t ioCode) {
  if (const char* text = IoText(ioCode)) return text;
  // The lower bound keeps the unsigned subtraction from wrapping: 216 gives index 16, "Access
  // violation", and 235 falls through.
  if (ioCode >= kFirstRunTimeCode && ioCode < kFirstRunTimeCode + std::size(kRunTimeTexts))
    return kRunTimeTexts[ioCode - kFirstRunTimeCode];
  // Windows code 19, for example, arrives as 150 and gives "Unknown Run-Time error : 150".
  return Format(kSUnknownRunTimeError, {ioCode});
}

void RaiseInOutError(uint32_t ioCode) { throw EInOutError(IoErrorMessage(ioCode)); }

}  // namespace rtl
