// The standard controls: button, one-line edit box, label and multi-line memo.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "Controls.h"

class QPushButton;
class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPoint;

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

class TEdit : public TControl {
 public:
  explicit TEdit(QWidget* Parent);
  std::string Text() const;
  // Setting a text that differs from the current one raises OnChange, like typing does;
  // setting the same text again raises nothing.
  void SetText(std::string_view Text);
  TNotifyEvent OnChange;

 private:
  QLineEdit* LineEdit;
};

class TLabel : public TControl {
 public:
  explicit TLabel(QWidget* Parent);
  std::string Caption() const;
  void SetCaption(std::string_view Caption);

 private:
  QLabel* Label;
};

// A memo never wraps words: a long line stays one line and scrolls sideways.
class TMemo : public TControl {
 public:
  explicit TMemo(QWidget* Parent);
  ~TMemo() override;
  // The memo's text as a list of lines. Count leaves out a final line that is empty, so
  // "a\nb\n" holds two lines and an empty memo none; Add appends a line and a line break.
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
  struct TMenuItem {
    std::string Caption;
    std::function<bool()> Enabled;
    std::function<void()> OnClick;
  };
  void ShowContextMenu(const QPoint& Where);
  QPlainTextEdit* Editor;
  std::unique_ptr<TMemoLines> MemoLines;
  std::vector<TMenuItem> MenuItems;
};
