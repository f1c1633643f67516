#pragma once
// The base of everything a form description declares: named components with
// properties and events.
#include <functional>
#include <initializer_list>
#include <string>

#include "gui/form_description.h"

namespace gui {

class TForm;

class TObject {
public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Modal results, as buttons and modal forms report them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;
inline constexpr int mrClose = 11;

class TComponent : public TObject {
public:
  const std::string& Name() const { return name_; }
  // The form that owns this component (null for a form itself).
  TForm* OwnerForm() const { return form_; }

  // One "Name = value" line of the component's description. Unknown names and
  // values of the wrong kind are errors.
  virtual void SetProperty(const TFormProperty& property);
  // One "OnXxx = Handler" line, the handler already resolved. False: no such event.
  virtual bool SetEvent(const std::string& event, TNotifyEvent handler);
  // After every property has been set.
  virtual void Loaded() {}

protected:
  [[noreturn]] void BadProperty(const TFormProperty& property, const std::string& why) const;
  // "what expected", the commonest why.
  static std::string Expected(const std::string& what);
  int64_t IntegerValue(const TFormProperty& property) const;
  const std::string& StringValue(const TFormProperty& property) const;
  bool BoolValue(const TFormProperty& property) const;
  const std::string& IdentifierValue(const TFormProperty& property) const;
  const std::string& BinaryValue(const TFormProperty& property) const;
  const std::vector<std::string>& ListValue(const TFormProperty& property) const;
  const std::vector<std::string>& SetValue(const TFormProperty& property) const;
  // One of the identifiers named, as its position in the list; anything else is an
  // error "a, b or c expected".
  size_t EnumIndex(const TFormProperty& property, std::initializer_list<const char*> names) const;
  // The same for an enumeration whose values follow the names' order.
  template <class TEnum>
  TEnum EnumValue(const TFormProperty& property, std::initializer_list<const char*> names) const {
    return static_cast<TEnum>(EnumIndex(property, names));
  }

private:
  friend class TForm;
  std::string name_;
  std::string className_;
  TForm* form_ = nullptr;
};

}  // namespace gui
