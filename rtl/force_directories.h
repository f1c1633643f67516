#pragma once
// The walk behind ForceDirectories, shared by the platform files. It works on one
// buffer holding the native path: a level is looked at by ending the string at its
// separator for the call and putting the separator back, so neither the stack nor the
// memory grows with the number of levels, however deep an archive's names go.
#include <string>

namespace rtl::detail {

template <class TChar>
bool IsSeparator(TChar c) {
  return c == TChar('\\') || c == TChar('/');
}

// exists(const TChar*) tells whether a folder is there; make(const TChar*) creates one
// level. Finds the deepest folder on the way that exists, then creates the levels below
// it in order, stopping at the first one that cannot be made. A path of maxLength
// characters or more is one the system cannot name: nothing is made for it.
template <class TChar, class TExists, class TMake>
bool ForceDirectoriesInPlace(std::basic_string<TChar> path, size_t maxLength, TExists exists, TMake make) {
  if (path.size() >= maxLength) return false;
  // Trailing separators name the same folder; a root ("\", "/", "C:\") keeps its own.
  while (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == TChar(':'))) path.pop_back();
  if (path.empty() || exists(path.c_str())) return true;

  auto atLevel = [&path](size_t separator, auto call) {
    TChar kept = path[separator];
    path[separator] = TChar(0);
    bool result = call(path.c_str());
    path[separator] = kept;
    return result;
  };
  // A separator at position 0 (or right after a leading one) ends no folder name.
  auto endsALevel = [&path](size_t i) { return i > 0 && !IsSeparator(path[i - 1]); };

  size_t start = 0;  // the levels after this separator are missing
  for (size_t i = path.size(); i-- > 0;) {
    if (IsSeparator(path[i]) && endsALevel(i) && atLevel(i, exists)) {
      start = i;
      break;
    }
  }
  for (size_t i = start + 1; i < path.size(); ++i) {
    if (IsSeparator(path[i]) && endsALevel(i) && !atLevel(i, make) && !atLevel(i, exists)) return false;
  }
  return make(path.c_str()) || exists(path.c_str());
}

}  // namespace rtl::detail
