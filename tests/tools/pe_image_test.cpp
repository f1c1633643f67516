// The maker's tools read program files themselves: resources, signature, checksum.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tests/tools/test_pe.h"
#include "tools/shared/pe_image.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The checksum as other tools compute it: 32-bit words with carry, folded at the end.
uint32_t OtherChecksum(std::string bytes, size_t checksumAt) {
  size_t length = bytes.size();
  bytes.replace(checksumAt, 4, 4, '\0');
  bytes.append((4 - bytes.size() % 4) % 4, '\0');
  uint64_t sum = 0;
  for (size_t i = 0; i < bytes.size(); i += 4) {
    uint32_t word = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                    static_cast<unsigned char>(bytes[i + 2]) << 16 |
                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 3])) << 24;
    sum = (sum & 0xFFFFFFFF) + word + (sum >> 32);
    if (sum > 0xFFFFFFFFull) sum = (sum & 0xFFFFFFFF) + (sum >> 32);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  sum = sum + (sum >> 16);
  return static_cast<uint32_t>((sum & 0xFFFF) + length);
}

class PeImage : public ::testing::Test {
protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    testsupport::WriteFile(folder_ / name, bytes);
    return folder_ / name;
  }
  testsupport::TTempFolder folder_;
};

const std::vector<TTestResource> kInstallerLike = {
    {10, "MENU", 0, 0, "PK neutral payload"},
    {10, "MENU", 0, 0x0409, "PK English payload"},
    {10, "TFORM1", 0, 0, "object Form1: TForm1\nend\n"},
    {16, "", 1, 0, std::string("\x34\x00\x34\x00", 4)},
    {14, "MAINICON", 0, 0x0405, "icon group"},
};

TEST_F(PeImage, ListsEveryResourceWithItsLanguageInBothHeaderForms) {
  for (bool plus : {true, false}) {
    SCOPED_TRACE(plus ? "PE32+" : "PE32");
    std::string path = Write("program.exe", MakePeImage(kInstallerLike, {.pe32Plus = plus}));
    tools::TToolFile file = tools::TToolFile::OpenRead(path);
    std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(file);
    ASSERT_TRUE(layout);
    std::vector<tools::TPeResource> all = tools::ListResources(file, *layout);
    ASSERT_EQ(all.size(), kInstallerLike.size());

    std::vector<tools::TPeResource> menu = tools::FindResources(all, tools::kRtRcData, "menu");  // case ignored
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].language, 0);
    EXPECT_EQ(menu[1].language, 0x0409);
    EXPECT_EQ(tools::ReadResource(file, menu[0]), "PK neutral payload");
    EXPECT_EQ(tools::ReadResource(file, menu[1]), "PK English payload");
    std::vector<tools::TPeResource> version = tools::FindResources(all, tools::kRtVersion, uint16_t{1});
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(tools::ReadResource(file, version[0]), kInstallerLike[3].bytes);
    EXPECT_TRUE(tools::FindResources(all, tools::kRtRcData, "TOADDONECHFORM").empty());
    EXPECT_TRUE(tools::FindResources(all, tools::kRtRcData, uint16_t{1}).empty());  // a number is no name
  }
}

TEST_F(PeImage, TellsInstallersFromOtherFiles) {
  std::string looping = MakePeImage({{10, "TOOL", 0, 0, "x"}});
  // The root directory's first entry points back at the root: a loop.
  looping[0x200 + 16 + 4] = '\0';
  looping[0x200 + 16 + 7] = '\x80';
  struct {
    const char* what;
    std::string bytes;
    bool installer;
  } cases[] = {
      {"a payload", MakePeImage({{10, "MENU", 0, 0x0409, "PK"}}), true},
      {"a template without payload", MakePeImage({{10, "TFORM1", 0, 0, "object"}}), true},
      {"a game tool", MakePeImage({{10, "TOOLDATA", 0, 0, "x"}, {16, "", 1, 0, "v"}}), false},
      {"MENU of another type", MakePeImage({{4, "MENU", 0, 0, "a menu bar"}}), false},
      {"a texture that starts with MZ", std::string("MZ") + std::string(200, 'x'), false},
      {"text", "@echo off\r\n", false},
      {"an empty file", "", false},
      {"resources that loop", looping, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::IsAddonInstaller(Write("file.bin", c.bytes)), c.installer) << c.what;
  }
  tools::TToolFile file = tools::TToolFile::OpenRead(Write("loop.exe", looping));
  std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(file);
  ASSERT_TRUE(layout);
  try {
    tools::ListResources(file, *layout);
    ADD_FAILURE() << "a loop was followed";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("are damaged"));
  }
}

TEST_F(PeImage, RemovesASignatureFromTheEndAndLeavesAnUnsignedFileAlone) {
  std::string unsignedImage = MakePeImage(kInstallerLike);
  std::string certificate(1000, '\x5A');
  std::string path = Write("signed.exe", MakePeImage(kInstallerLike, {.certificate = certificate}));
  {
    tools::TToolFile file = tools::TToolFile::OpenUpdate(path);
    std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(file);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->securitySize, 1000u);
    EXPECT_TRUE(tools::RemoveSignature(file, *layout));
    file.Close();
  }
  EXPECT_EQ(Slurp(path), unsignedImage);  // the entry cleared, the table cut off

  std::string plain = Write("plain.exe", unsignedImage);
  tools::TToolFile file = tools::TToolFile::OpenUpdate(plain);
  EXPECT_FALSE(tools::RemoveSignature(file, *tools::ReadPeLayout(file)));
  file.Close();
  EXPECT_EQ(Slurp(plain), unsignedImage);
}

TEST_F(PeImage, ChecksumAgreesWithTheOtherWayOfAddingAndIsWrittenInPlace) {
  for (size_t extra : {0u, 1u, 2u, 3u}) {  // odd lengths pad with a zero byte
    SCOPED_TRACE(extra);
    std::string bytes = MakePeImage(kInstallerLike) + std::string(extra, '\xFF');
    bytes[0x40 + 24 + 64] = '\x77';  // a stale checksum does not count
    std::string path = Write("sum.exe", bytes);
    tools::TToolFile file = tools::TToolFile::OpenUpdate(path);
    tools::TPeLayout layout = *tools::ReadPeLayout(file);
    ASSERT_EQ(layout.checksumOffset, 0x40u + 24 + 64);
    uint32_t sum = tools::PeChecksum(file, layout);
    EXPECT_EQ(sum, OtherChecksum(bytes, layout.checksumOffset));
    tools::WritePeChecksum(file, layout);
    file.Close();
    std::string written = Slurp(path);
    EXPECT_EQ(written.substr(0, layout.checksumOffset), bytes.substr(0, layout.checksumOffset));
    EXPECT_EQ(static_cast<unsigned char>(written[layout.checksumOffset]), sum & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(written[layout.checksumOffset + 1]), (sum >> 8) & 0xFF);
  }
}

}  // namespace
}  // namespace tools_test
