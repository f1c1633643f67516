// The maker's resource writer on a small program: every resource once with its bytes,
// the payload streamed from its file, the sections after the resources moved, the
// signature off, the checksum right, and the same bytes from every run. (The test under
// Wine compares real installers with the system's resource update functions.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/temp_folder.h"
#include "tests/tools/test_pe.h"
#include "tools/maker/installer_image.h"
#include "tools/maker/pe_image_writer.h"
#include "tools/shared/pe_image.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

uint32_t U32(const std::string& s, size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
         static_cast<unsigned char>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

std::string Noise(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  std::mt19937 random(seed);
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

const std::vector<TTestResource> kTemplate = {
    {10, "MENU", 0, 0, "PK old neutral payload"},
    {10, "MENU", 0, 0x0409, "PK old English payload"},
    {10, "TFORM1", 0, 0, "object Form1: TForm1\nend\n"},
    {10, "TOADDONECHFORM", 0, 0, "object OAddonechForm: TOAddonechForm\nend\n"},
    {16, "", 1, 0, std::string("\x34\x00\x34\x00", 4)},
    {14, "MAINICON", 0, 0x0405, "icon group"},
};

class PeImageWriter : public ::testing::Test {
protected:
  std::string Make(const std::string& name, const std::string& payload, const TTestPeOptions& options) {
    std::string templatePath = folder_ / "template.exe";
    testsupport::WriteFile(templatePath, MakePeImage(kTemplate, options));
    testsupport::WriteFile(folder_ / "menu.zip", payload);
    std::string part = folder_ / (name + ".unfinished");
    testsupport::WriteFile(part, "");
    tools::TTemplateInfo info = tools::InspectTemplate(templatePath);
    std::vector<tools::TResourceEntry> entries = {
        tools::TResourceEntry::FromFile(10, "MENU", folder_ / "menu.zip", payload.size(), "the payload"),
        tools::TResourceEntry::Named(10, "TFORM1", "object Form1: TForm1\n  Caption = 'New'\nend\n", "the main window"),
    };
    tools::WriteInstaller(templatePath, info, part, folder_ / name, entries);
    return folder_ / name;
  }
  testsupport::TTempFolder folder_;
};

TEST_F(PeImageWriter, WritesEveryResourceOnceAndMovesWhatFollows) {
  const std::string payload = Noise(300000, 1);  // far larger than the template's section
  const std::string relocations = Noise(700, 2);
  TTestPeOptions options;
  options.after = relocations;
  options.certificate = std::string(64, 'C');
  std::string path = Make("new.exe", payload, options);
  std::string bytes = Slurp(path);

  tools::TToolFile file = tools::TToolFile::OpenRead(path);
  std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(file);
  ASSERT_TRUE(layout);
  std::vector<tools::TPeResource> all = tools::ListResources(file, *layout);
  ASSERT_EQ(all.size(), 5u);  // the English payload went with the old one
  std::vector<tools::TPeResource> menu = tools::FindResources(all, 10, "MENU");
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu.front().language, 0);
  EXPECT_EQ(tools::ReadResource(file, menu.front()), payload);
  EXPECT_EQ(tools::ReadResource(file, tools::FindResources(all, 10, "TFORM1").front()),
            "object Form1: TForm1\n  Caption = 'New'\nend\n");
  EXPECT_EQ(tools::ReadResource(file, tools::FindResources(all, 10, "TOADDONECHFORM").front()), kTemplate[3].bytes);
  std::vector<tools::TPeResource> icon = tools::FindResources(all, 14, "MAINICON");
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_EQ(icon.front().language, 0x0405);
  EXPECT_EQ(tools::ReadResource(file, icon.front()), "icon group");
  // In the directory's order: named before numbered, names by their code units.
  EXPECT_EQ(all[0].name, "MENU");
  EXPECT_EQ(all[1].name, "TFORM1");
  EXPECT_EQ(all[2].name, "TOADDONECHFORM");
  EXPECT_EQ(all[3].type, 14);
  EXPECT_EQ(all[4].type, 16);

  // The relocations follow the grown section, in the file and in the image.
  ASSERT_EQ(layout->sections.size(), 2u);
  const tools::TPeSection& rsrc = layout->sections[0];
  const tools::TPeSection& reloc = layout->sections[1];
  EXPECT_EQ(rsrc.rawSize % 0x200, 0u);
  EXPECT_EQ(rsrc.virtualSize % 0x1000, 0u);
  EXPECT_GE(rsrc.rawSize, layout->resourceSize);
  EXPECT_EQ(reloc.rawOffset, rsrc.rawOffset + rsrc.rawSize);
  EXPECT_EQ(reloc.virtualAddress, rsrc.virtualAddress + rsrc.virtualSize);
  EXPECT_EQ(bytes.substr(reloc.rawOffset, relocations.size()), relocations);
  EXPECT_EQ(U32(bytes, layout->directoriesOffset + 8 * 5), reloc.virtualAddress);
  EXPECT_EQ(U32(bytes, layout->optionalOffset + 56), reloc.virtualAddress + 0x1000);  // size of image
  EXPECT_EQ(bytes.size(), uint64_t{reloc.rawOffset} + reloc.rawSize);                 // the signature is off
  EXPECT_EQ(layout->securitySize, 0u);
  EXPECT_EQ(U32(bytes, layout->checksumOffset), tools::PeChecksum(file, *layout));
  // The gaps carry the resource functions' filler, never stale bytes.
  EXPECT_THAT(bytes.substr(rsrc.rawOffset + layout->resourceSize, 16), HasSubstr("PADDINGXX"));

  // The same bytes again, and from a template that had no signature.
  EXPECT_EQ(Slurp(Make("again.exe", payload, options)), bytes);
  options.certificate.clear();
  EXPECT_EQ(Slurp(Make("unsigned.exe", payload, options)), bytes);
}

TEST_F(PeImageWriter, WritesBothHeaderForms) {
  for (bool plus : {true, false}) {
    SCOPED_TRACE(plus ? "PE32+" : "PE32");
    TTestPeOptions options;
    options.pe32Plus = plus;
    options.after = Noise(100, 3);
    std::string path = Make(plus ? "plus.exe" : "pe32.exe", "PK", options);
    tools::TToolFile file = tools::TToolFile::OpenRead(path);
    std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(file);
    ASSERT_TRUE(layout);
    EXPECT_EQ(tools::ReadResource(file, tools::FindResources(tools::ListResources(file, *layout), 10, "MENU").front()),
              "PK");
    EXPECT_EQ(layout->sections[1].virtualAddress, layout->sections[0].virtualAddress + 0x1000);
  }
}

// Sections the program addresses at run time cannot move; such a template is refused
// with the output's name, and nothing takes that name.
TEST_F(PeImageWriter, RefusesATemplateWhoseResourcesAreNotLast) {
  TTestPeOptions options;
  options.after = "data the program reads";
  options.afterCharacteristics = 0xC0000040;  // initialised, readable, writable: not discardable
  try {
    Make("new.exe", Noise(5000, 4), options);
    FAIL() << "no refusal";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.what(), HasSubstr("new.exe"));
    EXPECT_THAT(e.what(), HasSubstr("not its last section"));
  }
  EXPECT_FALSE(fs::exists(folder_.Path() / "new.exe"));
}

}  // namespace
}  // namespace tools_test
