#pragma once
// Form descriptions: the text that declares a window and its controls.
//
//   object Form1: TForm1
//     Caption = 'Install ...'          string ('' inside for a quote)
//     ClientWidth = 599                integer
//     Position = poScreenCenter        identifier (also True/False)
//     BorderIcons = [biSystemMenu]     set of identifiers
//     Items = ('menu.zip')             list of strings
//     Picture = file('art/x.jpg')      reference to a file, inlined by the form compiler
//     Picture = {FFD8FFE0...}          binary data (hexadecimal, may span lines)
//     object Child: TClass ... end
//   end
//
// This part is plain C++ so that the build-time form compiler and the native tests
// share the one reader with the GUI layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"

namespace gui {

using rtl::Exception;
TARVO_DECLARE_EXCEPTION(EFormError, Exception);

struct TFormValue {
  enum class TKind { Integer, String, Identifier, Set, List, Binary, FileRef };
  TKind kind = TKind::Integer;
  int64_t integer = 0;
  std::string text;                // String and Identifier text, Binary bytes, FileRef path
  std::vector<std::string> items;  // Set identifiers, List strings
};

struct TFormProperty {
  std::string name;
  TFormValue value;
  int line = 0;
};

struct TFormObject {
  std::string name;
  std::string className;
  std::vector<TFormProperty> properties;
  std::vector<TFormObject> children;
  int line = 0;
};

// The error for a fault of a description at one of its lines:
// "Form description, line N: what".
EFormError FormDescriptionError(int line, const std::string& what);

// Throws FormDescriptionError on malformed text.
TFormObject ParseFormDescription(std::string_view text);
// Writes the object back in the same syntax; binary values as hexadecimal.
std::string WriteFormDescription(const TFormObject& object);

}  // namespace gui
