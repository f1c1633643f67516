/*
 * Declares the check groups the driver picks by mode; screensFolder arrives empty or ending in a
 * separator.
 */
#pragma once
#include <string>

namespace e2e {
void MainWindowChecks(const std::string& screensFolder);
void ClosingChecks();
void ResourceChecks();
void ExceptionChecks(const std::string& screensFolder);
void TextSizeChecks(const std::string& screensFolder);
void BoxChecks(const std::string& screensFolder);
}  // namespace e2e
