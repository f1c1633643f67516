/*
 * Gives components checked access to the values of their form description and turns mismatches
 * into errors that carry the description's line. An override of SetProperty handles the names it
 * knows and passes the others up until the base refuses them. The value readers test the kind
 * first and leave through BadProperty when it is wrong, so a caller receives only a value of the
 * kind it asked for.
 */
#include "gui/classes.h"

#include "gui/error_messages.h"
#include "rtl/format.h"

namespace gui {

// The end of the chain: a name that arrives here was taken by no override, so it is an error, not
// ignored.
void TComponent::SetProperty(const TFormProperty& property) {
  throw FormDescriptionError(property.line, rtl::Format(kSErrNoProperty, {name_, className_, property.name}));
}

// By value: the overrides keep the handler they take.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
bool TComponent::SetEvent(const std::string&, TNotifyEvent) { return false; }

std::string TComponent::Expected(const std::string& what) { return rtl::Format(kSErrExpected, {what}); }

void TComponent::BadProperty(const TFormProperty& property, const std::string& why) const {
  throw FormDescriptionError(property.line, rtl::Format(kSErrBadProperty, {name_, property.name, why}));
}

int64_t TComponent::IntegerValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::Integer) BadProperty(property, Expected("integer"));
  return property.value.integer;
}

// The reference points into the property, so it must not outlive it; copy the text to keep it.
const std::string& TComponent::StringValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::String) BadProperty(property, Expected("string"));
  return property.value.text;
}

bool TComponent::BoolValue(const TFormProperty& property) const {
  const TFormValue& v = property.value;
  // The match is case-sensitive: the identifier true is refused, and so is the string 'True'.
  if (v.kind != TFormValue::TKind::Identifier || (v.text != "True" && v.text != "False")) {
    BadProperty(property, Expected("True or False"));
  }
  return v.text == "True";
}

const std::string& TComponent::IdentifierValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::Identifier) BadProperty(property, Expected("identifier"));
  return property.value.text;
}

const std::string& TComponent::BinaryValue(const TFormProperty& property) const {
  // A file reference gets its own message, because the data must have been put in its place before
  // a component reads it.
  if (property.value.kind == TFormValue::TKind::FileRef) {
    BadProperty(property, rtl::Format(kSErrNotInlined, {property.value.text}));
  }
  if (property.value.kind != TFormValue::TKind::Binary) BadProperty(property, Expected("binary data"));
  return property.value.text;
}

const std::vector<std::string>& TComponent::ListValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::List) BadProperty(property, Expected("string list"));
  return property.value.items;
}

const std::vector<std::string>& TComponent::SetValue(const TFormProperty& property) const {
  if (property.value.kind != TFormValue::TKind::Set) BadProperty(property, Expected("set"));
  return property.value.items;
}

// Returns the position of the name, so the list must follow the order of the caller's enum. With
// bkCustom, bkOK, bkClose, the value bkOK gives 1, and an unknown one is reported as expecting
// "bkCustom, bkOK or bkClose".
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
  BadProperty(property, Expected(expected));
}

}  // namespace gui
