// The standard controls: button, one-line edit box, label and multi-line memo.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/controls/Controls.h"
#include "classlib/rtl/Classes.h"

class QPushButton;
class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPoint;

// A button is clicked by the mouse, and while it has the focus by Space, Return or the
// keypad's Enter.
class TButton : public TControl {
 public:
  explicit TButton(QWidget* Parent);
  const std::string& Caption() const { return ButtonCaption; }
  void SetCaption(std::string_view Caption);
  // Raises OnClick, as a click of the user does.
  void Click();
  TNotifyEvent OnClick;

 private:
  QPushButton* Button;
  std::string ButtonCaption;
};

// An entry that a program adds to a control's standard context menu.
struct TMenuEntry {
  std::string Caption;
  std::function<bool()> Enabled;  // asked each time the menu opens; none = always
  std::function<void()> OnClick;
};

class TEdit : public TControl {
 public:
  explicit TEdit(QWidget* Parent);
  std::string Text() const;
  // Setting a text that differs from the current one raises OnChange, like typing does;
  // setting the same text again raises nothing.
  void SetText(std::string_view Text);
  // Selects the whole text, so that typing replaces it. The box does this itself when it
  // takes the focus from the keyboard (Tab, Shift+Tab) and the form when it opens with the
  // box focused; a click of the mouse places the caret and selects nothing.
  void SelectAll();
  TNotifyEvent OnChange;
  // Appends an entry to the box's standard context menu (cut, copy, paste ...), after a
  // separator that comes before the first added entry. Enabled is asked each time the menu
  // opens; choosing the entry calls OnClick.
  void AddMenuItem(std::string Caption, std::function<bool()> Enabled,
                   std::function<void()> OnClick);

 private:
  QLineEdit* LineEdit;
  std::vector<TMenuEntry> MenuEntries;
};

class TLabel : public TControl {
 public:
  explicit TLabel(QWidget* Parent);
  std::string Caption() const;
  void SetCaption(std::string_view Caption);
  // The control the label names for assistive technology, which reads the label's caption
  // as that control's name and ties the two together. Nothing shown changes.
  void SetFocusControl(TControl* Control);

 private:
  QLabel* Label;
};

// A memo never wraps words: a long line stays one line and scrolls sideways. Whatever is
// pasted or dropped into it goes in as plain text, or not at all when the source has no
// text to give (its owner gone): it never loses what it holds.
class TMemo : public TControl {
 public:
  explicit TMemo(QWidget* Parent);
  ~TMemo() override;
  // The memo's text as a list of lines, split by SplitTextLines wherever the user sees a
  // new line (LF, CR LF, lone CR, U+2028 as Shift+Enter types it, U+2029), so no line holds
  // a line-break character. Count leaves out a final line that is empty, so "a\nb\n"
  // holds two lines and an empty memo none; Add appends a line and a line break.
  TStrings& Lines();
  const TStrings& Lines() const;
  // Empties the memo.
  void Clear();
  // Appends an entry, after a separator, to the memo's standard context menu (cut, copy,
  // paste ...). Enabled is asked each time the menu opens; OnClick runs when it is chosen.
  void AddMenuItem(std::string Caption, std::function<bool()> Enabled,
                   std::function<void()> OnClick);

 private:
  class TMemoLines;
  void ShowContextMenu(const QPoint& Where);
  QPlainTextEdit* Editor;
  std::unique_ptr<TMemoLines> MemoLines;
  std::vector<TMenuEntry> MenuItems;
};
