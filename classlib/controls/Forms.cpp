// Forms built from their control tables, and the application object.
#include "classlib/controls/Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "classlib/graphics/RuntimeFolder.h"
#include "classlib/rtl/Translation.h"

namespace {

class FormWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void closeEvent(QCloseEvent* Event) override {
    // Closing the main form ends the application; long work checks Terminated.
    if (Application->MainForm() != nullptr && Application->MainForm()->Handle() == this) {
      Application->Terminate();
    }
    QWidget::closeEvent(Event);
  }
};

TFont MakeFont(const TFontDescription& Description, const TFont& FormFont) {
  if (Description.Name.empty()) return FormFont;
  TFont Font;
  Font.Name = std::string(Description.Name);
  Font.Height = Description.Height;
  Font.Style = Description.Style;
  Font.Color = clWindowText;
  return Font;
}

std::unique_ptr<TControl> MakeControl(const TControlDescription& Row, QWidget* Parent) {
  switch (Row.Class) {
    case TControlClass::Button: {
      auto Button = std::make_unique<TButton>(Parent);
      Button->SetCaption(Row.Text);
      return Button;
    }
    case TControlClass::Edit: {
      auto Edit = std::make_unique<TEdit>(Parent);
      Edit->SetText(Row.Text);
      return Edit;
    }
    case TControlClass::Label: {
      auto Label = std::make_unique<TLabel>(Parent);
      Label->SetCaption(Row.Text);
      return Label;
    }
    case TControlClass::Memo: {
      auto Memo = std::make_unique<TMemo>(Parent);
      Memo->Lines().Add(std::string(Row.Text));
      return Memo;
    }
    case TControlClass::StringGrid: {
      auto Grid = std::make_unique<TStringGrid>(Parent);
      Grid->SetLayout(Row.Grid.ColCount, Row.Grid.RowCount, Row.Grid.DefaultColWidth,
                      Row.Grid.DefaultRowHeight);
      return Grid;
    }
    case TControlClass::Image:
      return std::make_unique<TImage>(Parent);
  }
  return nullptr;
}

// The accessible interfaces of our own widgets: the form's window is a frame, a grid a
// table, an image a picture; Qt's own serve every other widget. Qt asks once for each class
// of the widget's ancestry, so the answer does not depend on the class name it gives.
QAccessibleInterface* AccessibleInterface(const QString& /*ClassName*/, QObject* Object) {
  if (auto* Window = dynamic_cast<FormWidget*>(Object)) {
    return new QAccessibleWidget(Window, QAccessible::Window);
  }
  if (QAccessibleInterface* Grid = GridAccessibleInterface(Object)) return Grid;
  return ImageAccessibleInterface(Object);
}

}  // namespace

TForm::TForm(const TFormDescription& Description)
    : Description(Description), Window(new FormWidget()) {
  Window->setWindowTitle(ToQString(Description.Caption));
  Window->move(Description.Left, Description.Top);
  Window->resize(Description.Width - 2 * FormBorderWidth,
                 Description.Height - 2 * FormBorderWidth - FormCaptionHeight);
  QPalette Palette = Window->palette();
  Palette.setColor(QPalette::Window, ToQColor(Description.Color));
  Window->setPalette(Palette);
  Window->setAutoFillBackground(true);

  const TFont FormFont = MakeFont(Description.Font, TFont());
  Window->setFont(ToQFont(FormFont));
  for (const TControlDescription& Row : Description.Controls) {
    std::unique_ptr<TControl> Control = MakeControl(Row, Window);
    Control->SetBounds(Row.Left, Row.Top, Row.Width, Row.Height);
    Control->SetFont(MakeFont(Row.Font, FormFont));
    Control->SetColor(Row.Color);
    Control->SetTabOrder(Row.TabOrder, Row.TabStop);
    Controls.emplace_back(&Row, std::move(Control));
  }

  // Qt's tab chain follows the tab orders of the tab stops.
  std::vector<TControl*> TabStops;
  for (const auto& [Row, Control] : Controls) {
    if (Control->TabStop()) TabStops.push_back(Control.get());
  }
  std::stable_sort(TabStops.begin(), TabStops.end(),
                   [](TControl* A, TControl* B) { return A->TabOrder() < B->TabOrder(); });
  for (size_t I = 1; I < TabStops.size(); ++I) {
    QWidget::setTabOrder(TabStops[I - 1]->Handle(), TabStops[I]->Handle());
  }

  for (const TAccessibleDescription& Row : Description.Accessibility) {
    auto* Control = Find<TControl>(Row.Control);
    // What a screen reader says is ours, so it is said in the user's language.
    if (!Row.Name.empty()) Control->SetAccessibleName(Tr(std::string(Row.Name).c_str()));
    if (!Row.Description.empty())
      Control->SetAccessibleDescription(Tr(std::string(Row.Description).c_str()));
    if (!Row.Label.empty()) Find<TLabel>(Row.Label)->SetFocusControl(Control);
  }
}

TForm::~TForm() {
  Controls.clear();
  delete Window;
}

std::string TForm::Caption() const {
  return std::string(Description.Caption);
}
int32_t TForm::ClientWidth() const {
  return Window->width();
}
int32_t TForm::ClientHeight() const {
  return Window->height();
}

void TForm::Show() {
  Window->show();
  Window->activateWindow();
  QApplication::setActiveWindow(Window);
  TControl* First = nullptr;
  for (const auto& [Row, Control] : Controls) {
    if (Control->TabStop() && (First == nullptr || Control->TabOrder() < First->TabOrder())) {
      First = Control.get();
    }
  }
  if (First == nullptr) return;
  First->SetFocus();
  if (auto* Edit = dynamic_cast<TEdit*>(First)) Edit->SelectAll();
}

void TForm::Close() {
  Window->close();
}

bool TForm::Visible() const {
  return Window->isVisible();
}

TControl* TForm::ActiveControl() const {
  for (const auto& [Row, Control] : Controls) {
    if (Control->Focused()) return Control.get();
  }
  return nullptr;
}

void WiringFault(std::string_view What, std::string_view Name) {
  std::fprintf(stderr, "Form description: %.*s: %.*s\n", static_cast<int>(What.size()), What.data(),
               static_cast<int>(Name.size()), Name.data());
  std::abort();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::Connect(std::string_view Handler, const TNotifyEvent& Event) {
  bool Connected = false;
  if (Description.OnCreate == Handler) {
    OnCreate = Event;
    Connected = true;
  }
  for (const auto& [Row, Control] : Controls) {
    if (Row->Event != Handler) continue;
    if (auto* Button = dynamic_cast<TButton*>(Control.get())) {
      Button->OnClick = Event;
      Connected = true;
    } else if (auto* Edit = dynamic_cast<TEdit*>(Control.get())) {
      Edit->OnChange = Event;
      Connected = true;
    }
  }
  if (!Connected) WiringFault("no event of the form names this handler", Handler);
}

void TForm::Connect(std::string_view Handler, const TDrawCellEvent& Event) {
  bool Connected = false;
  for (const auto& [Row, Control] : Controls) {
    if (Row->Event != Handler) continue;
    if (auto* Grid = dynamic_cast<TStringGrid*>(Control.get())) {
      Grid->OnDrawCell = Event;
      Connected = true;
    }
  }
  if (!Connected) WiringFault("no grid of the form names this handler", Handler);
}

namespace {

// The program's own name, which the desktop uses to tie its windows to its menu entry.
std::string ProgramName() {
  std::error_code Error;
  const auto Path = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? std::string("puzzle") : Path.filename().string();
}

}  // namespace

struct TApplication::TPlatform {
  TPlatform() {
    QGuiApplication::setDesktopFileName(ToQString(Name));
    // Qt tries the factory installed last first, so ours comes after the application's own.
    QAccessible::installFactory(AccessibleInterface);
    // Qt's own entries (the edit boxes' Undo, Copy, Paste, Select All) in the user's language,
    // from Qt's translations; without one for that language they stay English.
    if (QtTexts.load(QLocale::system(), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QApplication::installTranslator(&QtTexts);
  }
  ~TPlatform() { QAccessible::removeFactory(AccessibleInterface); }
  // QApplication keeps references to these for its whole life.
  std::string Name = ProgramName();
  int ArgumentCount = 1;
  char* Arguments[2] = {Name.data(), nullptr};
  QApplication App{ArgumentCount, Arguments};
  QTranslator QtTexts;
};

namespace {
TApplication TheApplication;
}
TApplication* const Application = &TheApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() {
  // Reached without Finalize only when the program is ended from inside the platform (its
  // display went away): Qt is half torn down by then, so the objects are left to the exit.
  for (auto& Form : Forms) (void)Form.release();
  (void)Platform.release();
}

void TApplication::Finalize() {
  // The forms' widgets must go before the platform's application object.
  Forms.clear();
  Platform.reset();
}

void TApplication::Initialize() {
  if (Platform != nullptr) return;
  // Before the application object, which looks for the runtime folder as it starts.
  ProvideRuntimeFolder();
  Platform = std::make_unique<TPlatform>();
}

void TApplication::Run() {
  if (TForm* Main = MainForm(); Main != nullptr && !IsTerminated) {
    Main->Show();
    QApplication::exec();
  }
  Finalize();
}

void TApplication::ProcessMessages() {
  QApplication::processEvents(QEventLoop::AllEvents);
  // The messages just handled may have asked for repaints, which one round of processing
  // leaves in the queue until the next; the window is painted before this returns.
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void TApplication::Terminate() {
  IsTerminated = true;
  QApplication::quit();
}

void TApplication::ReleaseForms() {
  Forms.clear();
  IsTerminated = false;
}
