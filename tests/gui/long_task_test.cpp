// A long task on the GUI thread (the install's writes), in-process: for its lifetime the
// pointer is the wait cursor and the program's windows refuse the end of the session;
// after it, on every way out, the arrow and the session's end are back.
#include "gui/long_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/application.h"

namespace {

HCURSOR Shape(const wchar_t* name) { return LoadCursorW(nullptr, name); }

// What the system asks the application window before a sign-out.
LRESULT SessionAnswer() { return SendMessageW(gui::Application.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF); }

TEST(LongTask, WaitCursorAndRefusedSessionEndOnlyWhileItRuns) {
  gui::Application.Initialize();
  ASSERT_NE(gui::Application.Handle(), nullptr);
  SetCursor(Shape(IDC_ARROW));
  EXPECT_EQ(SessionAnswer(), TRUE);
  {
    gui::TLongTask task("Installing the add-ons");
    EXPECT_EQ(GetCursor(), Shape(IDC_WAIT));
    EXPECT_EQ(SessionAnswer(), FALSE);
    task.Progress(1, 3);
    task.Progress(3, 3);
    EXPECT_EQ(SessionAnswer(), FALSE);
  }
  EXPECT_EQ(GetCursor(), Shape(IDC_ARROW));
  EXPECT_EQ(SessionAnswer(), TRUE);

  // A write that fails ends the task on its way out as well.
  try {
    gui::TLongTask task("Installing the add-ons");
    throw std::runtime_error("disk full");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(GetCursor(), Shape(IDC_ARROW));
  EXPECT_EQ(SessionAnswer(), TRUE);
}

}  // namespace
