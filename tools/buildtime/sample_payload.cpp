#include "tools/buildtime/sample_payload.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>

#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "rtl/utf_path.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Team codes and custom slots (CUS_nn) by group, in the order the script takes them.
const char* const kTeamGroups[] = {
    "ALB BNG BRI CHW GRP HAM HER HFD HOU IOW LAK LOW MCH MIL MTB NFK PEO PHL POR PRO "
    "QCF RFK ROC SAN SPR SYR TOM WBS WOC CUS_31 CUS_32 CUS_33",
    "AUG DEG EBB HAN HHF IEC ING KEC KEV MAN SIT STT",
    "HCA HCB HCC HCD HCE HCH HCL HCM HCO HCP HCR HCS HCU HCV HCZ",
    "AUS BEL CAN CZE DEN FIN FRA GBR GER ITA JPN KAZ LAT NOR POL RUS SLV SWE SWI UKR "
    "USA CUS_46 CUS_47 CUS_48",
    "ABK AMK AVG CKV CSK CYK DYN KHM MAG MVD NIZ NOV NVG SIB SKA SPK SVL SVT TOG YAR "
    "MIF CUS_04 CUS_05 NA WOR",
    "ASS BLU HPK IFK ILV JOK JYP KAL KAR LUK PEL SAI TAP TPS WOF",
    "ANA ATL BOS BUF CAL CAR CHI CMB COL DAL DET EDM FLA LA MIN MTL NAS NJD NYI NYR "
    "OTT PHI PHO PIT SJ STL TB TOR VAN WSH CUS_29 CUS_30 EAS WES MON",
    "BIF DIF FBK HV LHC LHF MOD ROG SKF SSK TIK VF EVD FRL",
    "CUS_10 CUS_11 CUS_12 CUS_13 CUS_14 CUS_15 CUS_16 CUS_17",
};
const char* const kLeaguesLargeMedium = "AHL ASG DEL ES EXT NHL RSL SML";
const char* const kLeaguesSmall = "AHL DEL ES EXT NAT NHL RSL SML";
const char* const kNations = "CZE ENG FIN FRE GER POL SWE";

// Container and texture sizes of the logos. A few containers differ by a few bytes
// (their inner directories hold longer names) and the Swedish league's large textures
// carry an extra mip level; which codes these are is the sample's own choice, made so
// that the pack adds up to its real unpacked size.
constexpr uint64_t kLargeBig = 67'540, kLargeFsh = 65'664, kLargeFshMipped = 86'144;
constexpr uint64_t kMediumBig = 411'732, kMediumBigShort = 411'604, kMediumFsh = 409'728;
constexpr uint64_t kCustomLargeBig = 67'572, kCustomLargeBigLong = 67'712;
constexpr uint64_t kCustomMediumBig = 411'636, kCustomMediumBigLong = 411'776;
constexpr uint64_t kSmallFsh = 16'512;

std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool Among(const std::string& code, const char* list) {
  for (const std::string& w : Words(list)) {
    if (w == code) return true;
  }
  return false;
}

uint64_t LargeBigSize(const std::string& code) {
  if (code == "TOR") return 67'668;
  if (code == "MTL") return 67'456;
  if (Among(code, "CUS_10 CUS_11 CUS_12 CUS_13 CUS_14")) return kCustomLargeBigLong;
  return code.starts_with("CUS_") ? kCustomLargeBig : kLargeBig;
}

uint64_t LargeFshSize(const std::string& code) { return Among(code, kTeamGroups[7]) ? kLargeFshMipped : kLargeFsh; }

uint64_t MediumBigSize(const std::string& code) {
  if (Among(code, "NA WOR EAS WES")) return kMediumBigShort;
  if (Among(code, "CUS_10 CUS_11 CUS_12 CUS_13")) return kCustomMediumBigLong;
  return code.starts_with("CUS_") ? kCustomMediumBig : kMediumBig;
}

// splitmix64: small, fast and the same on every platform.
struct TRandom {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

uint64_t NameHash(const std::string& name) {
  uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

void SetFixedTime(const fs::path& path) {
  // 2009-09-11 18:00:00 UTC, the season the pack was made for.
  auto when = std::chrono::sys_seconds{std::chrono::seconds{1'252'692'000}};
  fs::last_write_time(path, std::chrono::file_clock::from_sys(when));
}

}  // namespace

std::vector<TSampleFile> SampleGameFiles() {
  std::vector<TSampleFile> files;
  auto add = [&](std::string name, uint64_t size) { files.push_back({std::move(name), size}); };
  for (const char* group : kTeamGroups) {
    for (const std::string& code : Words(group)) {
      add("LOGO_LRG_" + code + ".big", LargeBigSize(code));
      add("LOGO_LRG_" + code + ".fsh", LargeFshSize(code));
      add("LOGO_MED_" + code + ".big", MediumBigSize(code));
      add("LOGO_MED_" + code + ".fsh", kMediumFsh);
    }
  }
  for (const std::string& league : Words(kLeaguesSmall)) add("LOGO_CS_" + league + ".fsh", kSmallFsh);
  for (const std::string& league : Words(kLeaguesLargeMedium)) {
    add("LOGO_LRG_" + league + ".fsh", kLargeFsh);
    add("LOGO_MED_" + league + ".fsh", kSmallFsh);
  }
  add("LOGO_LRG_WCP.fsh", kLargeFsh);
  for (const std::string& nation : Words(kNations)) add("LOGO_LRG_WCP_" + nation + ".fsh", kLargeFsh);
  add("menu.fsh", 5'518'320);
  add("PC_title.fsh", 3'539'616);
  add("bootscreen.fsh", 1'048'656);
  add("trns.fsh", 1'310'800);
  add("ScoreClockAptSetVar.big", 404'699);
  add("aidata.viv", 44'199);
  add("frontEnglish.bin", 176'522);
  add("frontCzech.bin", 192'827);
  add("gameEnglish.bin", 58'822);
  add("gameCzech.bin", 65'058);
  return files;
}

std::vector<unsigned char> SampleContent(const std::string& name, uint64_t size) {
  // Runs of a few flat pixel values (transparent margins, plain fields) broken by short
  // stretches of noise (anti-aliased edges, detail). The noise sets the deflated size:
  // about one byte in twelve, some 16.5 MB for the whole pack at zlib's default level.
  std::vector<unsigned char> data(static_cast<size_t>(size));
  TRandom random{NameHash(name)};
  uint32_t palette[8];
  for (uint32_t& pixel : palette) pixel = static_cast<uint32_t>(random.Next());
  palette[0] = 0;  // transparent
  size_t pos = 0;
  while (pos < data.size()) {
    uint64_t r = random.Next();
    size_t noise = 8 + (r & 0x7F);
    size_t flat = (noise * 11 + (r >> 8) % 80) & ~size_t{3};
    for (size_t i = 0; i < noise && pos < data.size(); i += 8) {
      uint64_t bits = random.Next();
      for (int b = 0; b < 8 && pos < data.size() && i + b < noise; ++b) {
        data[pos++] = static_cast<unsigned char>(bits >> (8 * b));
      }
    }
    uint32_t pixel = palette[(r >> 16) & 7];
    for (size_t i = 0; i < flat && pos < data.size(); ++i) {
      data[pos++] = static_cast<unsigned char>(pixel >> (8 * (i & 3)));
    }
  }
  return data;
}

void WriteSamplePayload(const std::string& folder, const std::vector<std::string>& extraFiles) {
  fs::path dir = rtl::PathFromUtf8(folder);
  fs::create_directories(dir);
  std::set<fs::path> wanted;
  for (const TSampleFile& file : SampleGameFiles()) {
    fs::path path = dir / rtl::PathFromUtf8(file.name);
    wanted.insert(path.filename());
    std::vector<unsigned char> content = SampleContent(file.name, file.size);
    rtl::TFileStream out = rtl::TFileStream::Create(rtl::Utf8FromPath(path));
    out.WriteBuffer(content.data(), content.size());
    out.Close();
    SetFixedTime(path);
  }
  for (const std::string& extra : extraFiles) {
    fs::path source = rtl::PathFromUtf8(extra);
    fs::path path = dir / source.filename();
    if (!fs::is_regular_file(source)) {
      throw rtl::EFOpenError(rtl::Format(rtl::kSFOpenError, {extra}));
    }
    fs::copy_file(source, path, fs::copy_options::overwrite_existing);
    wanted.insert(path.filename());
    SetFixedTime(path);
  }
  // Leftovers of an earlier sample would otherwise end up in the archive.
  for (const fs::directory_entry& item : fs::directory_iterator(dir)) {
    if (!wanted.count(item.path().filename())) fs::remove_all(item.path());
  }
}

}  // namespace tools
