// Building a form from its description: the published table, the window, the
// controls, the tab order, showing and the modal loop.
#include "gui/forms.h"

#include <algorithm>
#include <exception>
#include <map>

#include "gui/application.h"
#include "gui/bc_button.h"
#include "gui/bit_btn.h"
#include "gui/dialogs.h"
#include "gui/error_messages.h"
#include "gui/image_control.h"
#include "gui/speed_button.h"
#include "gui/std_controls.h"
#include "rtl/format.h"

namespace gui {

// Decides what Load does when a class has no description in the executable: true makes it throw,
// false lets it open a bare window with the default settings.
bool RequireDerivedFormResource = false;

namespace {

// Built on the first call, so a registration that runs during static initialization of another
// source already finds the table with the built-in classes in it.
std::map<std::string, TComponentFactory>& Factories() {
  static std::map<std::string, TComponentFactory> factories = [] {
    std::map<std::string, TComponentFactory> f;
    f["TBitBtn"] = [] { return std::make_unique<TBitBtn>(); };
    f["TEdit"] = [] { return std::make_unique<TEdit>(); };
    f["TListBox"] = [] { return std::make_unique<TListBox>(); };
    f["TLabel"] = [] { return std::make_unique<TLabel>(); };
    f["TImage"] = [] { return std::make_unique<TImage>(); };
    f["TSpeedButton"] = [] { return std::make_unique<TSpeedButton>(); };
    f["TBCButton"] = [] { return std::make_unique<TBCButton>(); };
    f["TSelectDirectoryDialog"] = [] { return std::make_unique<TSelectDirectoryDialog>(); };
    return f;
  }();
  return factories;
}

// Stands in for a form class without a published table. It finds no handlers, so a description
// that names one is refused in BindEvent.
class TPlainFormClass : public TFormClass {
public:
  const std::string& Name() const override { return name_; }
  bool AssignField(TForm&, const std::string&, TComponent*) const override { return false; }
  TNotifyEvent FindMethod(TForm&, const std::string&) const override { return {}; }

private:
  std::string name_ = "TForm";
};

// Tells events from properties by spelling alone: OnClick is an event, while "On" by itself or a
// name like Online is a property.
bool IsEventName(const TFormProperty& p) {
  return p.name.size() > 2 && p.name.compare(0, 2, "On") == 0 && std::isupper(static_cast<unsigned char>(p.name[2]));
}

// The cast matters: toupper is undefined for the negative values a plain char can have.
std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// A name that is already registered gets the new factory, built-in classes included.
void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
  Factories()[className] = std::move(factory);
}

// The window goes before its icons, which it shows until then.
TForm::~TForm() {
  if (handle_) DestroyWindow(handle_);
}

const TFormClass& TForm::ClassInfo() const {
  static const TPlainFormClass plain;
  return plain;
}

// Before the window exists the answer is the text from the description; afterwards the window's
// own text counts.
std::string TForm::Caption() const { return handle_ ? ReadText(handle_) : caption_; }

bool TForm::Visible() const { return handle_ && IsWindowVisible(handle_); }

void TForm::Load() {
  const TFormClass& info = ClassInfo();
  std::string resource = Upper(info.Name());
  std::optional<std::string_view> text = ResourceData(Wide(resource));
  if (!text) {
    if (RequireDerivedFormResource) {
      throw rtl::EResNotFound(rtl::Format(kSErrFormResourceMissing, {resource, info.Name()}));
    }
    className_ = info.Name();
    CreateWindowHandle();
    return;
  }
  TFormObject description;
  try {
    description = ParseFormDescription(*text);
  } catch (const EFormError& e) {
    throw EFormError(rtl::Format(kSErrInResource, {resource, e.Message()}));
  }
  if (description.className != info.Name()) {
    throw EFormError(rtl::Format(kSErrWrongFormClass, {resource, description.className, info.Name()}));
  }
  Build(description);
}

void TForm::Build(const TFormObject& description) {
  name_ = description.name;
  className_ = description.className;
  for (const TFormProperty& p : description.properties) {
    if (IsEventName(p)) {
      BindEvent(*this, p);
    } else {
      SetProperty(p);
    }
  }
  CreateWindowHandle();
  int id = 100;
  for (const TFormObject& child : description.children) CreateComponent(child, id++);
  ApplyTabOrder();
  if (onCreate_) {
    // An error in OnCreate is shown and construction goes on.
    try {
      onCreate_(this);
    } catch (...) {
      Application.HandleException();
    }
  }
}

void TForm::SetProperty(const TFormProperty& p) {
  if (p.name == "Caption") {
    caption_ = StringValue(p);
  } else if (p.name == "Left") {
    left_ = int(IntegerValue(p));
  } else if (p.name == "Top") {
    top_ = int(IntegerValue(p));
  } else if (p.name == "ClientWidth" || p.name == "Width") {
    clientWidth_ = int(IntegerValue(p));
  } else if (p.name == "ClientHeight" || p.name == "Height") {
    clientHeight_ = int(IntegerValue(p));
  } else if (p.name == "Position") {
    position_ = EnumValue<TPosition>(p, {"poDesigned", "poScreenCenter"});
  } else if (p.name == "BorderStyle") {
    borderStyle_ = EnumValue<TBorderStyle>(p, {"bsSingle", "bsSizeable", "bsDialog", "bsNone"});
  } else if (p.name == "BorderIcons") {
    systemMenu_ = minimize_ = maximize_ = false;
    for (const std::string& icon : SetValue(p)) {
      if (icon == "biSystemMenu") systemMenu_ = true;
      else if (icon == "biMinimize") minimize_ = true;
      else if (icon == "biMaximize") maximize_ = true;
      else if (icon != "biHelp") BadProperty(p, rtl::Format(kSErrUnknownBorderIcon, {icon}));
    }
  } else if (p.name == "Icon") {
    const std::string& data = BinaryValue(p);
    bigIcon_ = IconFromFile(data, GetSystemMetrics(SM_CXICON));
    smallIcon_ = IconFromFile(data, GetSystemMetrics(SM_CXSMICON));
    // A picture this system cannot make an icon of (older systems read no PNG icons)
    // must not keep the window from opening: it gets the system's default icon.
    if (!bigIcon_ || !smallIcon_) {
      bigIcon_.Reset();
      smallIcon_.Reset();
      defaultIcon_ = true;
    }
  } else if (p.name == "Visible") {
    if (BoolValue(p)) BadProperty(p, kSErrFormShownByCode);
  } else {
    TComponent::SetProperty(p);
  }
}

// A false result makes BindEvent report an unknown event.
bool TForm::SetEvent(const std::string& event, TNotifyEvent handler) {
  if (event != "OnCreate") return false;
  onCreate_ = std::move(handler);
  return true;
}

void TForm::BindEvent(TComponent& component, const TFormProperty& p) {
  if (p.value.kind != TFormValue::TKind::Identifier) component.BadProperty(p, Expected("handler name"));
  TNotifyEvent handler = ClassInfo().FindMethod(*this, p.value.text);
  if (!handler) component.BadProperty(p, rtl::Format(kSErrNoHandler, {ClassInfo().Name(), p.value.text}));
  if (!component.SetEvent(p.name, std::move(handler))) {
    throw FormDescriptionError(p.line, rtl::Format(kSErrNoEvent, {component.Name(), component.className_, p.name}));
  }
}

void TForm::CreateComponent(const TFormObject& description, int id) {
  auto factory = Factories().find(description.className);
  if (factory == Factories().end()) {
    throw FormDescriptionError(description.line,
                               rtl::Format(kSErrUnknownClass, {description.className, description.name}));
  }
  std::unique_ptr<TComponent> component = factory->second();
  component->name_ = description.name;
  component->className_ = description.className;
  component->form_ = this;
  for (const TFormProperty& p : description.properties) {
    if (IsEventName(p)) {
      BindEvent(*component, p);
    } else {
      component->SetProperty(p);
    }
  }
  component->Loaded();
  if (!description.children.empty()) {
    throw FormDescriptionError(description.children.front().line,
                               rtl::Format(kSErrHoldsNoControls, {description.name}));
  }
  ClassInfo().AssignField(*this, description.name, component.get());
  if (auto* control = dynamic_cast<TControl*>(component.get())) {
    control->CreateHandle(handle_, id);
    controls_.push_back(control);
  }
  components_.push_back(std::move(component));
}

void TForm::CreateWindowHandle() {
  std::wstring className = Wide(ClassInfo().Name());
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(Instance(), className.c_str(), &wc)) {
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className.c_str();
    RegisterClassExW(&wc);
  }
  DWORD style = WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  switch (borderStyle_) {
    case TBorderStyle::bsSingle: style |= WS_OVERLAPPED | WS_CAPTION; break;
    case TBorderStyle::bsSizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case TBorderStyle::bsDialog:
      style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      exStyle |= WS_EX_DLGMODALFRAME;
      minimize_ = maximize_ = false;
      break;
    case TBorderStyle::bsNone:
      style |= WS_POPUP;
      systemMenu_ = minimize_ = maximize_ = false;
      break;
  }
  if (systemMenu_) {
    style |= WS_SYSMENU;
    if (minimize_) style |= WS_MINIMIZEBOX;
    if (maximize_) style |= WS_MAXIMIZEBOX;
  }
  RECT r{0, 0, clientWidth_, clientHeight_};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  HWND hwnd = CreateBoundWindow(exStyle, className.c_str(), Wide(caption_), style, left_, top_, r.right - r.left,
                                r.bottom - r.top, Application.Handle(), nullptr);
  if (!hwnd) throw EFormError(rtl::Format(kSErrCreateFormWindow, {name_, GetLastError()}));
  // A form without an icon of its own shows the application's.
  HICON big = bigIcon_ ? bigIcon_.Get() : Application.Icon();
  HICON small = smallIcon_ ? smallIcon_.Get() : Application.SmallIcon();
  if (defaultIcon_) big = small = LoadIconW(nullptr, IDI_APPLICATION);
  if (big) SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void TForm::ApplyTabOrder() {
  // The dialog manager walks the children in Z order, so the tab order becomes the Z order.
  std::vector<TControl*> ordered;
  for (TControl* c : controls_) {
    if (c->TabOrder() >= 0) ordered.push_back(c);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  // A label right before the control it names: screen readers take an edit box's name
  // from the text that precedes it.
  for (TControl* c : controls_) {
    auto* label = dynamic_cast<TLabel*>(c);
    if (!label || label->FocusControl().empty()) continue;
    auto named = std::find_if(ordered.begin(), ordered.end(),
                              [&](const TControl* o) { return o->Name() == label->FocusControl(); });
    if (named == ordered.end()) {
      throw EFormError(rtl::Format(kSErrFocusControl, {label->Name(), label->FocusControl()}));
    }
    ordered.insert(named, label);
  }
  HWND after = HWND_TOP;
  for (TControl* c : ordered) {
    SetWindowPos(c->Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = c->Handle();
  }
}

// When no control can take the focus, the window itself gets it, so that key presses still reach
// the form.
void TForm::FocusFirst() {
  HWND first = GetNextDlgTabItem(handle_, nullptr, FALSE);
  if (first) {
    SetFocus(first);
  } else {
    SetFocus(handle_);
  }
}

// The default button depends on the focus, so a focus change can alter more than the two controls
// involved.
void TForm::RepaintButtons() {
  for (TControl* c : controls_) {
    if (dynamic_cast<TBitBtn*>(c)) InvalidateRect(c->Handle(), nullptr, FALSE);
  }
}

TBitBtn* TForm::CurrentDefaultButton() const {
  TControl* focus = TControl::FromHandle(GetFocus());
  auto* focused = dynamic_cast<TBitBtn*>(focus);
  if (focused && focused->OwnerForm() == this) return focused;
  // A focused drawn button takes Enter itself: no bit button looks like the default then.
  if (dynamic_cast<TDrawnButton*>(focus) && focus->OwnerForm() == this) return nullptr;
  for (TControl* c : controls_) {
    auto* button = dynamic_cast<TBitBtn*>(c);
    if (button && button->Default() && button->Visible()) return button;
  }
  return nullptr;
}

TBitBtn* TForm::CancelButton() const {
  for (TControl* c : controls_) {
    auto* button = dynamic_cast<TBitBtn*>(c);
    if (button && button->Cancel() && button->Visible() && IsWindowEnabled(button->Handle())) return button;
  }
  return nullptr;
}

void TForm::Show() {
  // On the monitor of the window it belongs to (for the main form the application
  // window, which sits on the primary monitor), inside that monitor's work area.
  const std::vector<TMonitorArea> monitors = DisplayMonitors();
  if (!monitors.empty() && !IsZoomed(handle_) && !IsIconic(handle_)) {
    HWND owner = placementOwner_ && IsWindow(placementOwner_) ? placementOwner_ : Application.Handle();
    const TRect window = WindowRect(handle_);
    const TRect ownerRect = owner ? WindowRect(owner) : window;
    const TRect placed = !shownOnce_ && position_ == TPosition::poScreenCenter
                             ? CentreOnOwnersMonitor(window.Width(), window.Height(), ownerRect, monitors)
                             : PlaceOnOwnersMonitor(window, ownerRect, monitors);
    MoveWindowTo(handle_, placed);
    FitControlsToClient();
  }
  shownOnce_ = true;
  // Access keys and focus rectangles start hidden, as in the system's dialogs opened
  // with the mouse; Alt and Tab bring them out.
  SendMessageW(handle_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEACCEL | UISF_HIDEFOCUS), 0);
  ShowWindow(handle_, SW_SHOWNORMAL);
  SetForegroundWindow(handle_);
  UpdateWindow(handle_);
}

// A window fitted into a small work area keeps every control inside its client area;
// one with the room it was designed for shows them at their designed places.
void TForm::FitControlsToClient() {
  RECT client;
  GetClientRect(handle_, &client);
  std::vector<TControl*> shown;
  std::vector<TRect> designed;
  for (TControl* c : controls_) {
    if (!c->Visible()) continue;
    shown.push_back(c);
    designed.push_back({c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()});
  }
  const std::vector<TRect> fitted = FitControls(designed, clientWidth_, clientHeight_, client.right, client.bottom);
  for (size_t i = 0; i < shown.size(); ++i) {
    const TRect& r = fitted[i];
    RECT now;
    GetWindowRect(shown[i]->Handle(), &now);
    MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&now), 2);
    if (now.left == r.left && now.top == r.top && now.right == r.right && now.bottom == r.bottom) continue;
    SetWindowPos(shown[i]->Handle(), nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TForm::Hide() { ShowWindow(handle_, SW_HIDE); }

void TForm::Close() {
  if (modal_) {
    // Just records the result: the loop in ShowModal ends after the current message, and the
    // hiding is done there.
    modalResult_ = mrCancel;
  } else if (Application.MainForm() == this) {
    Application.Terminate();
  } else {
    Hide();
  }
}

int TForm::ShowModal() {
  if (modal_ || Visible()) throw rtl::Exception(kSErrVisibleModal);
  HWND active = GetActiveWindow();
  struct TFound {
    std::vector<HWND> windows;
    TCallbackFailure failure;
  } found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* list = reinterpret_cast<TFound*>(param);
        return list->failure.Run(FALSE, [&] {
          if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) list->windows.push_back(hwnd);
          return TRUE;
        });
      },
      reinterpret_cast<LPARAM>(&found));
  found.failure.Rethrow();
  std::vector<HWND> disabled = std::move(found.windows);
  for (HWND w : disabled) EnableWindow(w, FALSE);
  modal_ = true;
  modalResult_ = mrNone;
  // Each opening starts in the first control of the tab order, not where the last one ended.
  lastFocus_ = nullptr;
  // It opens on the monitor of the window it was opened from.
  placementOwner_ = active ? active : (Application.MainForm() ? Application.MainForm()->Handle() : nullptr);
  try {
    Show();
    while (modalResult_ == mrNone && !Application.Terminated()) Application.HandleMessage();
  } catch (...) {
    modal_ = false;
    for (HWND w : disabled) EnableWindow(w, TRUE);
    throw;
  }
  int result = modalResult_;
  for (HWND w : disabled) EnableWindow(w, TRUE);
  Hide();
  modal_ = false;
  if (active && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
  return result;
}

}  // namespace gui
