/*
 * Makes single properties in the form the description parser delivers them, so that a test can
 * pass them to a control's SetProperty without writing and parsing a description.
 */
#pragma once
// Description lines for controls built in tests without a form.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/form_description.h"

namespace testsupport {

inline gui::TFormProperty Prop(const std::string& name, gui::TFormValue::TKind kind, const std::string& text = {},
                               std::vector<std::string> items = {}, int64_t integer = 0) {
  gui::TFormProperty p;
  p.name = name;
  p.value.kind = kind;
  p.value.text = text;
  p.value.items = std::move(items);
  p.value.integer = integer;
  return p;
}

// Booleans are made here too, as a description writes them as bare words: Identifier("TabStop",
// "True").
inline gui::TFormProperty Identifier(const std::string& name, const std::string& value) {
  return Prop(name, gui::TFormValue::TKind::Identifier, value);
}

inline gui::TFormProperty Integer(const std::string& name, int64_t value) {
  return Prop(name, gui::TFormValue::TKind::Integer, {}, {}, value);
}

inline gui::TFormProperty String(const std::string& name, const std::string& value) {
  return Prop(name, gui::TFormValue::TKind::String, value);
}

}  // namespace testsupport
