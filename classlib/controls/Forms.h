// Forms built from their description, and the application object that creates them and
// runs the message loop.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/controls/Controls.h"
#include "classlib/controls/ExtCtrls.h"
#include "classlib/controls/Grids.h"
#include "classlib/controls/StdCtrls.h"

enum class TControlClass { Button, Edit, Label, Memo, StringGrid, Image };

struct TFontDescription {
  std::string_view Name;  // empty: the form's font
  int32_t Height = DefaultFontHeight;
  TFontStyle Style = TFontStyle::Regular;
};

struct TGridDescription {
  int32_t ColCount = 0;
  int32_t RowCount = 0;
  int32_t DefaultColWidth = 0;
  int32_t DefaultRowHeight = 0;
};

inline constexpr int32_t NoTabOrder = -1;

// One row of a form's control table. Left and Top are in the form's client area.
struct TControlDescription {
  TControlClass Class;
  std::string_view Name;
  int32_t Left, Top, Width, Height;
  std::string_view Text;  // caption, text, or the memo's first line
  TFontDescription Font;
  TColor Color;            // clDefault: the class's own colour
  int32_t TabOrder;        // NoTabOrder: the control takes no focus
  bool TabStop;            // false with a tab order: focus by click only
  std::string_view Event;  // the handler named for the control's event, or empty
  TGridDescription Grid = {};
};

// One row of a form's accessibility table: what assistive technology hears of a control
// beyond what the window shows. The window looks and behaves the same with or without it.
struct TAccessibleDescription {
  std::string_view Control;      // the control's name in the control table
  std::string_view Name;         // empty: named by its label, its caption, or not at all
  std::string_view Description;  // empty: none
  std::string_view Label;        // a label of the form that names the control, or empty
};

// A form's table: Left, Top, Width and Height are the window's place on the screen and
// its outer size, frame included, at 96 pixels per inch.
struct TFormDescription {
  std::string_view Caption;
  int32_t Left, Top, Width, Height;
  TFontDescription Font;
  TColor Color;
  std::string_view OnCreate;
  std::span<const TControlDescription> Controls;
  std::span<const TAccessibleDescription> Accessibility = {};
};

// The fixed frame that the outer size allows for: a 4-pixel border on every side and a
// 23-pixel caption bar, so the client area is Width - 8 by Height - 31.
inline constexpr int32_t FormBorderWidth = 4;
inline constexpr int32_t FormCaptionHeight = 23;

// Reports a mistake in wiring a form to its description (What, about the control or handler
// Name) on standard error and ends the program.
[[noreturn]] void WiringFault(std::string_view What, std::string_view Name);

// Assistive technology reads the form as a frame named by its caption, holding its controls.
class TForm : public TObject {
 public:
  // Creates the window and all its controls from the description, in table order (later
  // controls lie above earlier ones), then gives them the names, descriptions and labels of
  // its accessibility table. The form owns the controls.
  explicit TForm(const TFormDescription& Description);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  std::string Caption() const;
  int32_t ClientWidth() const;
  int32_t ClientHeight() const;
  TColor Color() const { return Description.Color; }

  // Opens the window at its designed place and size and gives the focus to the tab stop
  // with the lowest tab order. An edit box that gets it has its whole text selected, as when
  // the keyboard moves the focus there, so that the user can type a new text at once.
  void Show();
  // Closes the window; closing the main form ends the application.
  void Close();
  bool Visible() const;
  // The control that has the focus, or nullptr.
  TControl* ActiveControl() const;

  // Raised once by the application object, after the form and its controls exist.
  TNotifyEvent OnCreate;
  void DoCreate();

  QWidget* Handle() const { return Window; }

  // The control named Name in the description, as the class it was created with. A name that
  // the description lacks, or a control of another class, is a wiring mistake: the program
  // stops at once with a message naming the control, in every build, rather than run with a
  // dead control.
  template <class TControlClass>
  TControlClass* Find(std::string_view Name) const {
    for (const auto& [Row, Control] : Controls) {
      if (Row->Name == Name) {
        auto* Result = dynamic_cast<TControlClass*>(Control.get());
        if (Result == nullptr) WiringFault("control created with another class", Name);
        return Result;
      }
    }
    WiringFault("no control of that name", Name);
  }

  // Attaches a handler to every event that the description names Handler: a button's
  // OnClick, an edit's OnChange, the form's OnCreate, a grid's OnDrawCell. A handler that no
  // event names stops the program with a message naming it, in every build.
  void Connect(std::string_view Handler, const TNotifyEvent& Event);
  void Connect(std::string_view Handler, const TDrawCellEvent& Event);

 private:
  const TFormDescription& Description;
  QWidget* Window;
  std::vector<std::pair<const TControlDescription*, std::unique_ptr<TControl>>> Controls;
};

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Starts the platform's application object; call once, before any form is created.
  void Initialize();

  // Creates a form of class TFormClass (which builds its window and controls), stores it
  // in Reference, then raises its OnCreate. The first form created is the main form.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    auto Form = std::make_unique<TFormClass>();
    Reference = Form.get();
    Forms.push_back(std::move(Form));
    Reference->DoCreate();
  }

  // Shows the main form and handles messages until it is closed; then finalizes.
  void Run();
  // Frees the forms and then the platform's application object. It must run before the
  // program's static data is torn down, so Run ends with it and test mains call it;
  // whatever is left at exit is not freed.
  void Finalize();
  // Handles the messages that are pending now, once, and returns with the window painted:
  // what those messages changed is on the screen.
  void ProcessMessages();
  // True once the main form has been closed or Terminate was called: the application is
  // closing, and long work should stop.
  bool Terminated() const { return IsTerminated; }
  void Terminate();

  TForm* MainForm() const { return Forms.empty() ? nullptr : Forms.front().get(); }
  // Destroys every form (tests create a fresh one for each case).
  void ReleaseForms();

 private:
  struct TPlatform;
  std::unique_ptr<TPlatform> Platform;
  std::vector<std::unique_ptr<TForm>> Forms;
  bool IsTerminated = false;
};

extern TApplication* const Application;
