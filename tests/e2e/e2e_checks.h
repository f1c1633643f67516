/*
 * Declares the separate groups of end-to-end checks; only the main-window group takes an argument.
 */
#pragma once
#include <string>

namespace e2e {
void MainWindowChecks(const std::string& screensFolder);
void ClosingChecks();
void ResourceChecks();
void ExceptionChecks();
}  // namespace e2e
