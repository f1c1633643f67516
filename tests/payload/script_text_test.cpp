// What the command interpreter needs of the post-install script: readable text, and the
// programs it calls by bare name, over tables and the shipped script.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "payload/script_text.h"

namespace {

using payload::TScriptTextProblem;

TEST(ScriptText, TellsWhatTheInterpreterCannotRead) {
  std::string wide;
  for (const char c : std::string("@echo off\r\ndel a.fsh\r\n")) wide += std::string(1, c) + '\0';
  const struct {
    const char* what;
    std::string text;
    TScriptTextProblem problem;
  } cases[] = {
      {"plain text", "@echo off\r\ndel a.fsh\r\n", TScriptTextProblem::kNone},
      {"empty", "", TScriptTextProblem::kNone},
      {"bytes above 127 (an OEM-page name)", "del \x8A\x9A.txt\r\n", TScriptTextProblem::kNone},
      {"UTF-16 with its mark", "\xFF\xFE" + wide, TScriptTextProblem::kUtf16},
      {"big-endian UTF-16 with its mark", "\xFE\xFF" + wide.substr(0, wide.size() - 1), TScriptTextProblem::kUtf16},
      {"UTF-16 without a mark", wide, TScriptTextProblem::kUtf16},
      {"one NUL byte", std::string("echo a\0b\r\n", 10), TScriptTextProblem::kNulBytes},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF@echo off\r\n", TScriptTextProblem::kByteOrderMark},
      {"half a mark", "\xEF\xBB@echo off\r\n", TScriptTextProblem::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(payload::ScriptTextProblem(c.text), c.problem) << c.what;
}

TEST(ScriptText, BareToolNamesLeaveOutTheInterpreterAndPaths) {
  const std::string script =
      "@ImpBIG /i a b c\r\nimpbig /r a\r\ngenbhnhl.exe x\r\necho.\r\nECHO off\r\ncd..\r\ncopy a b\r\n"
      "del /q a & Tool2 x\r\nrem ImpBIG\r\n:: genbhnhl\r\n:label\r\ntools\\ImpBIG /r a\r\n\"%~dp0x.exe\"\r\n"
      "C:\\x.exe\r\nif exist a del a\r\nset A=1\r\nerase a\r\n";
  EXPECT_EQ(payload::BareToolNames(script), (std::vector<std::string>{"ImpBIG", "genbhnhl.exe", "Tool2"}));
}

// The shipped script calls exactly the game's two tools, and is text cmd reads.
TEST(ScriptText, TheSampleScriptNeedsTheGamesTwoTools) {
  std::ifstream in(TARVO_SAMPLE_SCRIPT, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(text.empty()) << TARVO_SAMPLE_SCRIPT;
  EXPECT_EQ(payload::ScriptTextProblem(text), TScriptTextProblem::kNone);
  EXPECT_EQ(payload::BareToolNames(text), (std::vector<std::string>{"ImpBIG", "genbhnhl"}));
}

}  // namespace
