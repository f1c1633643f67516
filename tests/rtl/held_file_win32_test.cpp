// A file that another program holds open without sharing: an antivirus scanner or the
// search indexer for a moment, or a program that keeps it for good.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/utf.h"
#include "tests/support/temp_folder.h"

namespace {

HANDLE HoldUnshared(const std::string& path) {
  const std::u16string wide = rtl::Utf8ToUtf16(path);
  return ::CreateFileW(reinterpret_cast<const wchar_t*>(wide.c_str()), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(HeldFile, CreateWaitsOutABriefHoldAndRefusesALastingOne) {
  testsupport::TTempFolder dir;
  const std::string brief = dir / "LOGO_LRG_ALB.fsh";
  testsupport::WriteFile(brief, "scanned");
  HANDLE scanner = HoldUnshared(brief);
  ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
  // Closes the handle from a second thread while Create below is still trying, so Create has to
  // keep at it for about 300 ms.
  std::thread release([scanner] {
    ::Sleep(300);
    ::CloseHandle(scanner);
  });
  // Catching here lets control reach the join; destroying a thread that is still joinable would
  // end the whole test program.
  try {
    rtl::TFileStream out = rtl::TFileStream::Create(brief);
    out.WriteBuffer("new", 3);
  } catch (const rtl::Exception& e) {
    ADD_FAILURE() << e.Message();
  }
  release.join();
  EXPECT_EQ(testsupport::ReadFile(brief), "new");

  const std::string kept = dir / "!READ ME!.txt";
  testsupport::WriteFile(kept, "open in an editor");
  HANDLE editor = HoldUnshared(kept);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  try {
    // Nothing closes this handle during the call, so Create has to give up by itself.
    rtl::TFileStream::Create(kept);
    ADD_FAILURE() << "created while held";
  } catch (const rtl::EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Unable to create file \"" + kept + "\"");
  }
  ::CloseHandle(editor);
  // A refused Create must not have truncated the file.
  EXPECT_EQ(testsupport::ReadFile(kept), "open in an editor");
}

}  // namespace
