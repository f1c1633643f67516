#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "rtl/registry.h"
#include "rtl/registry_stand_in.h"
#include "rtl/utf.h"

namespace rtl {

namespace {

constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorMoreData = 234;

// A key is named by root, view and lower-cased path.
using TKeyName = std::tuple<TRegKey, bool, std::string>;

struct TValue {
  uint32_t type = 0;
  std::string data;
  // Fails the data query while the size query still succeeds, which leads ReadString to its second
  // failure path.
  bool failRead = false;
};

struct TStore {
  std::map<TKeyName, std::map<std::string, TValue>> keys;
  std::set<TKeyName> denied;
  std::map<TRegKey, TKeyName> handles;
  // Starts far below the predefined roots at 0x80000000, so the two kinds of handle stay distinct.
  TRegKey nextHandle = 0x1000;
  std::vector<registry_stand_in::TOpenCall> opens;
};

TStore& Store() {
  static TStore store;
  return store;
}

std::string Join(const std::string& parent, const std::string& child) {
  if (parent.empty()) return child;
  if (child.empty()) return parent;
  return parent + "\\" + child;
}

TKeyName EnsureKey(TRegKey root, const std::string& path, bool view32) {
  std::string lower = LowerAscii(path);
  // Parents exist too, as in a real registry.
  for (size_t pos = lower.find('\\'); pos != std::string::npos; pos = lower.find('\\', pos + 1))
    Store().keys[{root, view32, lower.substr(0, pos)}];
  TKeyName name{root, view32, lower};
  Store().keys[name];
  return name;
}

}  // namespace

namespace registry_stand_in {

// Numbering starts again at 0x1000, so a handle kept across a Reset can match a key opened later.
void Reset() { Store() = TStore(); }

void AddKey(TRegKey root, const std::string& path, bool view32) { EnsureKey(root, path, view32); }

void SetValue(TRegKey root, const std::string& path, const std::string& name, uint32_t type, const std::string& data,
              bool view32) {
  TKeyName key = EnsureKey(root, path, view32);
  TValue& v = Store().keys[key][LowerAscii(name)];
  v.type = type;
  v.data = data;
}

void DenyOpen(TRegKey root, const std::string& path, bool view32) {
  Store().denied.insert({root, view32, LowerAscii(path)});
}

void FailDataRead(TRegKey root, const std::string& path, const std::string& name, bool view32) {
  TKeyName key = EnsureKey(root, path, view32);
  Store().keys[key][LowerAscii(name)].failRead = true;
}

TOpenCall LastOpen() { return Store().opens.empty() ? TOpenCall() : Store().opens.back(); }

std::vector<TOpenCall> Opens() { return Store().opens; }

int OpenHandles() { return static_cast<int>(Store().handles.size()); }

}  // namespace registry_stand_in

namespace registry_api {

long OpenKey(TRegKey parent, const std::string& subKey, uint32_t access, TRegKey* result) {
  TStore& s = Store();
  s.opens.push_back({parent, subKey, access});
  TRegKey root = parent;
  std::string path = LowerAscii(subKey);
  // A 64-bit process sees the 64-bit view unless it asks for the 32-bit one; a key
  // opened in one view keeps its subkeys in that view.
  bool view32 = (access & kKeyWow64_32Key) != 0;
  if (auto h = s.handles.find(parent); h != s.handles.end()) {
    root = std::get<0>(h->second);
    view32 = std::get<1>(h->second);
    path = Join(std::get<2>(h->second), path);
  } else if (parent < kHkeyClassesRoot || parent > kHkeyUsers) {
    return kErrorInvalidHandle;
  }
  if (s.denied.count({root, view32, path})) return kErrorAccessDenied;
  if (!path.empty() && !s.keys.count({root, view32, path})) return kErrorFileNotFound;
  const TRegKey handle = s.nextHandle++;
  s.handles[handle] = {root, view32, path};
  *result = handle;
  return 0;
}

long QueryValue(TRegKey key, const std::string& name, uint32_t* type, unsigned char* data, uint32_t* size) {
  TStore& s = Store();
  auto h = s.handles.find(key);
  if (h == s.handles.end()) return kErrorInvalidHandle;
  auto k = s.keys.find(h->second);
  if (k == s.keys.end()) return kErrorFileNotFound;
  auto v = k->second.find(LowerAscii(name));
  if (v == k->second.end()) return kErrorFileNotFound;
  *type = v->second.type;
  const auto needed = static_cast<uint32_t>(v->second.data.size());
  if (data == nullptr) {
    *size = needed;
    return 0;
  }
  if (v->second.failRead) return kErrorAccessDenied;
  if (*size < needed) {
    *size = needed;
    return kErrorMoreData;
  }
  std::copy(v->second.data.begin(), v->second.data.end(), data);
  *size = needed;
  return 0;
}

// erase gives the number of entries removed, so closing a handle twice reports an invalid handle.
long CloseKey(TRegKey key) { return Store().handles.erase(key) ? 0 : kErrorInvalidHandle; }

std::string DecodeText(const std::string& bytes) { return bytes; }

}  // namespace registry_api

}  // namespace rtl
