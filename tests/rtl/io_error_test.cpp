// Windows error codes of a failed directory change, as I/O codes and messages.
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"

namespace {

TEST(IoError, WindowsCodeToIoCode) {
  const struct {
    uint32_t windows;
    uint32_t io;
  } cases[] = {
      {2, 3},    {3, 3},  {206, 3}, {5, 5}, {32, 5}, {145, 5}, {183, 5}, {112, 101}, {18, 18}, {19, 150},  {21, 152},
      {31, 162}, {32, 5}, {33, 33}, {0, 0}, {1, 1},  {4, 4},   {6, 6},   {15, 15},   {53, 53}, {123, 123}, {267, 267},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::WindowsErrorToIoCode(c.windows), c.io) << c.windows;
}

TEST(IoError, Messages) {
  const struct {
    uint32_t code;
    const char* message;
  } cases[] = {
      {1, "Out of memory"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "Access denied"},
      {6, "Invalid file handle"},
      {15, "Invalid drive specified"},
      {100, "Read past end of file"},
      {101, "Disk Full"},
      {102, "File not assigned"},
      {103, "File not open"},
      {104, "File not open for input"},
      {105, "File not open for output"},
      {106, "Invalid input"},
      {0, "Unknown Run-Time error : 000"},
      {2, "Unknown Run-Time error : 002"},
      {53, "Unknown Run-Time error : 053"},
      {123, "Unknown Run-Time error : 123"},
      {152, "Unknown Run-Time error : 152"},
      {199, "Unknown Run-Time error : 199"},
      {200, "Division by zero"},
      {201, "Range check error"},
      {216, "Access violation"},
      {234, "Wide string support missing"},
      {235, "Unknown Run-Time error : 235"},
      {1234, "Unknown Run-Time error : 1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::IoErrorMessage(c.code), c.message) << c.code;
}

TEST(IoError, EveryRunTimeCodeHasItsOwnText) {
  for (uint32_t code = 200; code <= 234; ++code) {
    const std::string text = rtl::IoErrorMessage(code);
    EXPECT_EQ(text.find("Unknown"), std::string::npos) << code;
    EXPECT_NE(text, rtl::IoErrorMessage(code + 1)) << code;
  }
}

TEST(IoError, RaisesEInOutError) {
  try {
    rtl::RaiseInOutError(rtl::WindowsErrorToIoCode(21));
    FAIL();
  } catch (const rtl::EInOutError& e) {
    EXPECT_EQ(e.Message(), "Unknown Run-Time error : 152");
  }
}

}  // namespace
