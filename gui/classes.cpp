/*
 * Turns the parsed value of one description line into a typed C++ value, or throws EFormError with
 * the line number and component name. A derived SetProperty picks a property by name and fetches
 * its value through a getter here, which checks the value's kind before reading it. Names it does
 * not know go down to the base SetProperty, which throws.
 */
#include "gui/classes.h"

#include "rtl/format.h"

namespace gui {

void TComponent::SetProperty(const TFormProperty& property) {
  throw EFormError(rtl::Format("Form description, line %d: %s (%s) has no property \"%s\"",
                               {property.line, name_, className_, property.name}));
}

// An unknown event is not an error here: false leaves the decision to the caller, unlike an
// unknown property.
bool TComponent::SetEvent(const std::string&, TNotifyEvent) { return false; }

void TComponent::BadProperty(const TFormProperty& property, const std::string& why) const {
  throw EFormError(rtl::Format("Form description, line %d: %s.%s: %s",
                               {property.line, name_, property.name, why}));
}

int64_t TComponent::IntegerValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::Integer) BadProperty(property, "integer expected");
  return property.value.integer;
}

// The reference points into the property, so copy the text if it must outlive it.
const std::string& TComponent::StringValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::String) BadProperty(property, "string expected");
  return property.value.text;
}

// The comparison is case-sensitive: "true" is rejected.
bool TComponent::BoolValue(const TFormProperty& property) const {
  const TFormValue& v = property.value;
  if (v.kind != TFormValue::TKind::Identifier || (v.text != "True" && v.text != "False")) {
    BadProperty(property, "True or False expected");
  }
  return v.text == "True";
}

const std::string& TComponent::IdentifierValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::Identifier) BadProperty(property, "identifier expected");
  return property.value.text;
}

const std::string& TComponent::BinaryValue(const TFormProperty& property) const {
  if (property.value.kind == TFormValue::TKind::FileRef) {
    BadProperty(property, "the file reference \"" + property.value.text + "\" was not inlined");
  }
  if (property.value.kind != TFormValue::TKind::Binary) BadProperty(property, "binary data expected");
  return property.value.text;
}

const std::vector<std::string>& TComponent::ListValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::List) BadProperty(property, "string list expected");
  return property.value.items;
}

const std::vector<std::string>& TComponent::SetValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::Set) BadProperty(property, "set expected");
  return property.value.items;
}

// Builds the error text while searching, so it is complete only when nothing matched. For a, b, c
// the separator before b is ", " (index 1, 2 of 3) and before c " or " (index 2, 3 of 3), giving
// "a, b or c".
size_t TComponent::EnumIndex(const TFormProperty& property, std::initializer_list<const char*> names) const {
  const std::string& value = IdentifierValue(property);
  std::string expected;
  size_t index = 0;
  for (const char* name : names) {
    if (value == name) return index;
    if (index > 0) expected += index + 1 == names.size() ? " or " : ", ";
    expected += name;
    ++index;
  }
  BadProperty(property, expected + " expected");
}

}  // namespace gui
