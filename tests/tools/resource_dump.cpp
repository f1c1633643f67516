// resource_dump TEMPLATE.exe INSTALLER.exe MENU_OUT: compares the resources of two
// program files through the system's own resource functions. Every resource but the
// language-neutral RCDATA MENU and its digest MENU_SHA256 must be in both with the same
// bytes; INSTALLER's MENU is written to MENU_OUT, its digest to MENU_OUT.sha256. Prints
// one line per difference and a last line "same N" or "FAIL"; exit code 0 only when
// nothing differs.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include "rtl/wide_win32.h"

namespace {

std::wstring Id(LPCWSTR id) {
  return IS_INTRESOURCE(id) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(id)) : std::wstring(id);
}

using TKey = std::tuple<std::wstring, std::wstring, WORD>;  // type, name, language

struct TImage {
  HMODULE module = nullptr;
  std::map<TKey, std::string> resources;
};

BOOL CALLBACK OnLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR param) {
  auto* image = reinterpret_cast<TImage*>(param);
  HRSRC info = FindResourceExW(module, type, name, language);
  HGLOBAL data = info ? LoadResource(module, info) : nullptr;
  const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
  image->resources[{Id(type), Id(name), language}] =
      bytes ? std::string(bytes, SizeofResource(module, info)) : std::string("<unreadable>");
  return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
  EnumResourceLanguagesW(module, type, name, OnLanguage, param);
  return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR param) {
  EnumResourceNamesW(module, type, OnName, param);
  return TRUE;
}

bool Load(const wchar_t* path, TImage& image) {
  image.module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!image.module) return false;
  EnumResourceTypesW(image.module, OnType, reinterpret_cast<LONG_PTR>(&image));
  return true;
}

std::string Describe(const TKey& key) {
  return rtl::Narrow(std::get<0>(key)) + "/" + rtl::Narrow(std::get<1>(key)) + "/" + std::to_string(std::get<2>(key));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  TImage original, made;
  if (!Load(argv[1], original) || !Load(argv[2], made)) {
    std::printf("FAIL cannot load the programs\n");
    return 1;
  }
  const TKey menu{L"#10", L"MENU", 0};
  const TKey digest{L"#10", L"MENU_SHA256", 0};
  int differences = 0;
  size_t same = 0;
  for (const auto& [key, bytes] : original.resources) {
    if (key == menu || key == digest) continue;
    auto other = made.resources.find(key);
    if (other == made.resources.end()) {
      std::printf("missing %s\n", Describe(key).c_str());
      ++differences;
    } else if (other->second != bytes) {
      std::printf("changed %s (%zu bytes, was %zu)\n", Describe(key).c_str(), other->second.size(), bytes.size());
      ++differences;
    } else {
      ++same;
    }
  }
  for (const auto& [key, bytes] : made.resources) {
    if (!original.resources.count(key)) {
      std::printf("added %s\n", Describe(key).c_str());
      ++differences;
    }
  }
  auto payload = made.resources.find(menu);
  auto payloadDigest = made.resources.find(digest);
  if (payload == made.resources.end() || !original.resources.count(menu)) {
    std::printf("no language-neutral RCDATA MENU\n");
    ++differences;
  } else if (payloadDigest == made.resources.end()) {
    std::printf("no language-neutral RCDATA MENU_SHA256\n");
    ++differences;
  } else {
    std::ofstream(argv[3], std::ios::binary) << payload->second;
    std::ofstream((std::wstring(argv[3]) + L".sha256").c_str(), std::ios::binary) << payloadDigest->second;
  }
  if (differences) {
    std::printf("FAIL\n");
    return 1;
  }
  std::printf("same %zu\n", same);
  return 0;
}
