// Button, edit box, label and memo on their Qt widgets.
#include "classlib/controls/StdCtrls.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <limits>
#include <memory>

namespace {

// A push button that Enter clicks while it has the focus, as Space does: Return and the
// keypad's Enter, with no modifier but the keypad's own.
class ButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (Enter && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      click();
      return;
    }
    QPushButton::keyPressEvent(Event);
  }
};

// The memo's editor. Every way of pasting (the paste keys, a middle click, the context
// menu's Paste, a drop) ends in insertFromMimeData, so this one override guards them all.
// Qt's own version reads the source's list of formats and takes its first entry unchecked;
// when the clipboard's owner has gone (a closed terminal, an ended copying program) that
// list is empty and the read crashes. Here the source is asked once, for its plain text,
// and that text is inserted as it is: no text, no change, and a selection stays as it was.
class MemoEditor : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* Source) override {
    if (Source == nullptr || isReadOnly()) return;
    const QString Text = Source->text();
    if (Text.isEmpty()) return;
    insertPlainText(Text);
    ensureCursorVisible();
  }
};

}  // namespace

namespace {

// Pops up a control's standard menu Menu at Global with a program's entries after it, behind
// a separator. The menu runs without a loop of its own and deletes itself when closed, so an
// entry's handler runs from the window's own loop, as a button's does.
void PopUpMenu(QMenu* Menu, const std::vector<TMenuEntry>& Entries, const QPoint& Global) {
  Menu->setAttribute(Qt::WA_DeleteOnClose);
  Menu->addSeparator();
  for (const TMenuEntry& Entry : Entries) {
    QAction* Action = Menu->addAction(ToQString(Entry.Caption));
    Action->setEnabled(!Entry.Enabled || Entry.Enabled());
    QObject::connect(Action, &QAction::triggered, [Click = Entry.OnClick] {
      if (Click) Click();
    });
  }
  Menu->popup(Global);
}

}  // namespace

TButton::TButton(QWidget* Parent) : TControl(new ButtonWidget(Parent)) {
  Button = static_cast<QPushButton*>(Widget);
  QObject::connect(Button, &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(std::string_view Caption) {
  ButtonCaption = std::string(Caption);
  Button->setText(ToQString(Caption));
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

TEdit::TEdit(QWidget* Parent) : TControl(new QLineEdit(Parent)) {
  LineEdit = static_cast<QLineEdit*>(Widget);
  // No limit on the length of the text.
  LineEdit->setMaxLength(std::numeric_limits<int>::max());
  QObject::connect(LineEdit, &QLineEdit::textChanged, [this] {
    if (OnChange) OnChange(this);
  });
}

std::string TEdit::Text() const {
  return LineEdit->text().toStdString();
}

void TEdit::SetText(std::string_view Text) {
  const QString NewText = ToQString(Text);
  if (NewText == LineEdit->text()) return;
  LineEdit->setText(NewText);
}

void TEdit::SelectAll() {
  LineEdit->selectAll();
}

void TEdit::AddMenuItem(std::string Caption, std::function<bool()> Enabled,
                        std::function<void()> OnClick) {
  if (MenuEntries.empty()) {
    // The box's own menu is built afresh each time, so its entries follow the text and the
    // clipboard; ours go after them.
    LineEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(LineEdit, &QWidget::customContextMenuRequested, [this](const QPoint& At) {
      PopUpMenu(LineEdit->createStandardContextMenu(), MenuEntries, LineEdit->mapToGlobal(At));
    });
  }
  MenuEntries.push_back({std::move(Caption), std::move(Enabled), std::move(OnClick)});
}

TLabel::TLabel(QWidget* Parent) : TControl(new QLabel(Parent)) {
  Label = static_cast<QLabel*>(Widget);
  Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label->setTextFormat(Qt::PlainText);
}

std::string TLabel::Caption() const {
  return Label->text().toStdString();
}

void TLabel::SetCaption(std::string_view Caption) {
  Label->setText(ToQString(Caption));
}

void TLabel::SetFocusControl(TControl* Control) {
  Label->setBuddy(Control->Handle());
}

// The memo's lines are the lines a reader sees in its text, split by SplitTextLines: a
// document block may hold line separators (Shift+Enter puts U+2028 inside a block), so
// blocks are not lines. The text is split once after each change, so reading line n costs
// the same whether the memo holds twelve lines or ten thousand.
class TMemo::TMemoLines : public TStrings {
 public:
  explicit TMemoLines(QPlainTextEdit* Editor) : Editor(Editor) {
    QObject::connect(Editor->document(), &QTextDocument::contentsChanged, Editor,
                     [this] { Stale = true; });
  }

  int32_t Count() const override { return static_cast<int32_t>(Split().size()); }

  std::string Get(int32_t Index) const override {
    if (Index < 0 || Index >= Count()) return {};
    return Split()[static_cast<size_t>(Index)];
  }

  void Add(const std::string& Line) override {
    // Every added line ends with a line break, so the text always ends in the break that
    // Count does not take for a further line, and an added empty line still counts. A
    // text that already ends in a line separator gets no second break.
    QTextCursor Cursor(Editor->document());
    Cursor.movePosition(QTextCursor::End);
    const QString Last = Editor->document()->lastBlock().text();
    if (!Last.isEmpty() && !Last.endsWith(QChar::LineSeparator)) Cursor.insertBlock();
    Cursor.insertText(ToQString(Line));
    Cursor.insertBlock();
  }

  void Clear() override { Editor->clear(); }

 private:
  const std::vector<std::string>& Split() const {
    if (Stale) {
      std::string Text;
      for (QTextBlock Block = Editor->document()->begin(); Block.isValid(); Block = Block.next()) {
        if (Block != Editor->document()->begin()) Text += '\n';
        Text += Block.text().toStdString();
      }
      Lines = SplitTextLines(Text);
      Stale = false;
    }
    return Lines;
  }

  QPlainTextEdit* Editor;
  mutable std::vector<std::string> Lines;
  mutable bool Stale = true;
};

TMemo::TMemo(QWidget* Parent) : TControl(new MemoEditor(Parent)) {
  Editor = static_cast<QPlainTextEdit*>(Widget);
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  Editor->setTabChangesFocus(true);
  MemoLines = std::make_unique<TMemoLines>(Editor);
}

TMemo::~TMemo() = default;

void TMemo::AddMenuItem(std::string Caption, std::function<bool()> Enabled,
                        std::function<void()> OnClick) {
  if (MenuItems.empty()) {
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Editor, &QWidget::customContextMenuRequested,
                     [this](const QPoint& Where) { ShowContextMenu(Where); });
  }
  MenuItems.push_back({std::move(Caption), std::move(Enabled), std::move(OnClick)});
}

void TMemo::ShowContextMenu(const QPoint& Where) {
  PopUpMenu(Editor->createStandardContextMenu(Where), MenuItems,
            Editor->viewport()->mapToGlobal(Where));
}

TStrings& TMemo::Lines() {
  return *MemoLines;
}
const TStrings& TMemo::Lines() const {
  return *MemoLines;
}

void TMemo::Clear() {
  MemoLines->Clear();
}
