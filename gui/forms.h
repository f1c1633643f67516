#pragma once
// TForm: a top-level window built from its form description, and the table of a
// form class's published fields and handlers through which the description binds.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls.h"
#include "gui/error_messages.h"
#include "gui/guards.h"
#include "rtl/format.h"

namespace gui {

class TBitBtn;

// What the GUI layer knows of a form class.
class TFormClass {
public:
  virtual ~TFormClass() = default;
  virtual const std::string& Name() const = 0;
  // Stores a created component in the field of that name. False: no such field.
  // Throws EFormError when the field has another type.
  virtual bool AssignField(TForm& form, const std::string& name, TComponent* component) const = 0;
  // The handler of that name bound to the form; empty when there is none.
  virtual TNotifyEvent FindMethod(TForm& form, const std::string& name) const = 0;
};

// The published part of a form class TDerived, declared in its source:
//   static const gui::TPublished<TForm1> kClass = gui::TPublished<TForm1>("TForm1")
//       .Field("BitBtn1", &TForm1::BitBtn1).Method("BitBtn1Click", &TForm1::BitBtn1Click);
template <class TDerived>
class TPublished : public TFormClass {
public:
  explicit TPublished(std::string name) : name_(std::move(name)) {}

  template <class TField>
  TPublished& Field(std::string name, TField* TDerived::*member) {
    fields_.push_back({std::move(name), [member](TDerived& form, TComponent* component) {
                         auto* typed = dynamic_cast<TField*>(component);
                         if (!typed) return false;
                         form.*member = typed;
                         return true;
                       }});
    return *this;
  }

  TPublished& Method(std::string name, void (TDerived::*method)(TObject* sender)) {
    methods_.push_back({std::move(name), method});
    return *this;
  }

  const std::string& Name() const override { return name_; }

  bool AssignField(TForm& form, const std::string& name, TComponent* component) const override {
    for (const auto& field : fields_) {
      if (field.name != name) continue;
      if (!field.assign(static_cast<TDerived&>(form), component)) {
        throw EFormError(rtl::Format(kSErrFieldClass, {name_, name, name}));
      }
      return true;
    }
    return false;
  }

  TNotifyEvent FindMethod(TForm& form, const std::string& name) const override {
    for (const auto& method : methods_) {
      if (method.name != name) continue;
      auto* target = &static_cast<TDerived&>(form);
      auto member = method.member;
      return [target, member](TObject* sender) { (target->*member)(sender); };
    }
    return {};
  }

private:
  struct TFieldEntry {
    std::string name;
    std::function<bool(TDerived&, TComponent*)> assign;
  };
  struct TMethodEntry {
    std::string name;
    void (TDerived::*member)(TObject*);
  };
  std::string name_;
  std::vector<TFieldEntry> fields_;
  std::vector<TMethodEntry> methods_;
};

// Classes a description may name for its components. The built-in controls are
// there from the start; other layers add theirs (the rich-text view) before the
// first form that uses them is created.
using TComponentFactory = std::function<std::unique_ptr<TComponent>()>;
void RegisterComponentClass(const std::string& className, TComponentFactory factory);
template <class T>
void RegisterComponentClass(const std::string& className) {
  RegisterComponentClass(className, [] { return std::make_unique<T>(); });
}

enum class TPosition { poDesigned, poScreenCenter };
enum class TBorderStyle { bsSingle, bsSizeable, bsDialog, bsNone };

class TForm : public TComponent, public TWindow {
public:
  TForm() = default;
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // The published part of the form's class; derived classes return their table.
  virtual const TFormClass& ClassInfo() const;

  std::string Caption() const;
  bool Visible() const;
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool IsModal() const { return modal_; }

  void Show();
  void Hide();
  // Close request: a modal form ends its modal loop with mrCancel, the main form
  // ends the application, any other form is hidden.
  void Close();
  // Disables the application's other windows, shows the form and runs a message
  // loop until a modal result is set; then hides the form and returns the result.
  virtual int ShowModal();

  // The button that Enter presses now: the focused bit button, else the default one.
  TBitBtn* CurrentDefaultButton() const;
  // The button that Escape presses: the visible, enabled one marked Cancel, if any.
  TBitBtn* CancelButton() const;

  void SetProperty(const TFormProperty& property) override;
  bool SetEvent(const std::string& event, TNotifyEvent handler) override;

  // Reads the description, creates the window and the controls and runs OnCreate.
  // Called by the application object right after it has stored the reference.
  void Load();
  // The same from a description already read (the tests give theirs in memory).
  void Build(const TFormObject& description);

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void CreateWindowHandle();
  void CreateComponent(const TFormObject& description, int id);
  void BindEvent(TComponent& component, const TFormProperty& property);
  void ApplyTabOrder();
  void FocusFirst();
  void RepaintButtons();
  void FitControlsToClient();

  std::string caption_;
  int left_ = 0, top_ = 0;
  int clientWidth_ = 0, clientHeight_ = 0;
  TPosition position_ = TPosition::poDesigned;
  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  bool systemMenu_ = true, minimize_ = true, maximize_ = true;
  TIcon bigIcon_, smallIcon_;
  bool defaultIcon_ = false;
  TNotifyEvent onCreate_;
  bool shownOnce_ = false;
  bool modal_ = false;
  int modalResult_ = 0;
  HWND lastFocus_ = nullptr;
  HWND placementOwner_ = nullptr;  // the window whose monitor it opens on
  WORD uiState_ = 0;               // UISF_HIDEACCEL, UISF_HIDEFOCUS
  std::vector<std::unique_ptr<TComponent>> components_;
  std::vector<TControl*> controls_;
};

extern bool RequireDerivedFormResource;

}  // namespace gui
