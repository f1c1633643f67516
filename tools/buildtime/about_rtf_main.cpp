// about_rtf SOURCE PICTURE_DIR OUT_RTF [OUT_LINES]: writes the About document as RTF,
// with the pictures of PICTURE_DIR inlined, and optionally its plain-text copy.
// On failure one line "ClassName: message" on standard error and exit code 1.
#include <cstdio>
#include <string>

#include "rtl/command_line.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "tools/buildtime/about_rtf_source.h"
#include "tools/buildtime/about_rtf_writer.h"
#include "tools/shared/report_errors.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
  rtl::TFileStream stream = rtl::TFileStream::OpenRead(path);
  std::string data(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(data.data(), data.size());
  return data;
}

void WriteWholeFile(const std::string& path, const std::string& data) {
  rtl::TFileStream stream = rtl::TFileStream::Create(path);
  stream.WriteBuffer(data.data(), data.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  if (args.size() != 4 && args.size() != 5) {
    std::fprintf(stderr, "usage: about_rtf SOURCE PICTURE_DIR OUT_RTF [OUT_LINES]\n");
    return 2;
  }
  return tools::ReportErrors([&] {
    const std::string& sourcePath = args[1];
    const std::string pictureDir = args[2];
    std::vector<about_rtf::TParagraph> paragraphs = about_rtf::ParseAboutSource(ReadWholeFile(sourcePath), sourcePath);
    std::string rtf = about_rtf::WriteRtf(
        paragraphs, [&](const std::string& fileName) { return ReadWholeFile(pictureDir + "/" + fileName); });
    WriteWholeFile(args[3], rtf);
    if (args.size() == 5) WriteWholeFile(args[4], about_rtf::WritePlainLines(paragraphs));
  });
}
