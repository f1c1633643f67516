// resource_update_copy TEMPLATE.exe INSTALLER.exe OUT.exe: makes OUT the way
// pack_installer did before it wrote resource sections itself: a copy of TEMPLATE
// without its signature, whose resources the system's resource update functions replace
// in one update with every resource INSTALLER carries (as this program's PE reader reads
// them), then the symbol table's pointer carried and the checksum written. The test
// compares OUT with INSTALLER byte for byte. Exit code 0 when OUT was written.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rtl/wide_win32.h"
#include "tools/shared/pe_image.h"
#include "tools/shared/tool_file.h"

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "resource_update_copy: %s (error %lu)\n", what, GetLastError());
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: resource_update_copy TEMPLATE.exe INSTALLER.exe OUT.exe\n", stderr);
    return 2;
  }
  const std::string templatePath = rtl::Narrow(argv[1]), installerPath = rtl::Narrow(argv[2]),
                    outPath = rtl::Narrow(argv[3]);
  try {
    struct TResource {
      tools::TPeResource where;
      std::string bytes;
    };
    std::vector<TResource> resources;
    {
      tools::TToolFile installer = tools::TToolFile::OpenRead(installerPath);
      std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(installer);
      if (!layout) return Fail("the installer is no program");
      for (const tools::TPeResource& r : tools::ListResources(installer, *layout)) {
        resources.push_back({r, tools::ReadResource(installer, r)});
      }
    }
    if (!CopyFileW(argv[1], argv[3], FALSE)) return Fail("cannot copy the template");
    tools::TPeLayout before;
    {
      tools::TToolFile out = tools::TToolFile::OpenUpdate(outPath);
      std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(out);
      if (!layout) return Fail("the template is no program");
      before = *layout;
      tools::RemoveSignature(out, before);
      out.Close();
    }
    HANDLE update = BeginUpdateResourceW(argv[3], TRUE);
    if (!update) return Fail("BeginUpdateResource");
    for (TResource& r : resources) {
      std::wstring type = rtl::Wide(r.where.typeName), name = rtl::Wide(r.where.name);
      if (!UpdateResourceW(update, r.where.typeName.empty() ? MAKEINTRESOURCEW(r.where.type) : type.c_str(),
                           r.where.name.empty() ? MAKEINTRESOURCEW(r.where.id) : name.c_str(), r.where.language,
                           r.bytes.data(), static_cast<DWORD>(r.bytes.size()))) {
        EndUpdateResourceW(update, TRUE);
        return Fail("UpdateResource");
      }
    }
    if (!EndUpdateResourceW(update, FALSE)) return Fail("EndUpdateResource");
    tools::TToolFile out = tools::TToolFile::OpenUpdate(outPath);
    tools::CarrySymbolTable(before, out);
    std::optional<tools::TPeLayout> after = tools::ReadPeLayout(out);
    if (!after) return Fail("the update left no program");
    tools::WritePeChecksum(out, *after);
    out.Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "resource_update_copy: %s\n", e.what());
    return 1;
  }
  return 0;
}
