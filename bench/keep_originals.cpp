// Keeps the game files named on the command line (relative to the game folder, "/" or
// "\" between names) the way the install command does before it starts the script.
//   keep_originals GAME_FOLDER FILE...
// Silent on success; the player's message and exit code 1 when something stopped it.
#include <cstdio>
#include <string>
#include <vector>

#include "installer/kept_originals.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: keep_originals GAME_FOLDER FILE...\n");
    return 2;
  }
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) {
    std::string file = argv[i];
    for (char& c : file)
      if (c == '/') c = '\\';
    files.push_back(file);
  }
  const installer::TKeepOutcome outcome = installer::KeepOriginals(argv[1], files, nullptr);
  if (outcome.problem.empty()) return 0;
  std::fprintf(stderr, "%s\n", outcome.problem.c_str());
  return 1;
}
