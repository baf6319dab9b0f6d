// Button, edit box, label and memo on their Qt widgets.
#include "StdCtrls.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <limits>

TButton::TButton(QWidget* Parent) : TControl(new QPushButton(Parent)) {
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

// The memo's lines are the blocks of its document, so reading line n costs the same
// whether the memo holds twelve lines or ten thousand.
class TMemo::TMemoLines : public TStrings {
 public:
  explicit TMemoLines(QPlainTextEdit* Editor) : Editor(Editor) {}

  int32_t Count() const override {
    const QTextDocument* Document = Editor->document();
    const int32_t Blocks = Document->blockCount();
    return Document->lastBlock().text().isEmpty() ? Blocks - 1 : Blocks;
  }

  std::string Get(int32_t Index) const override {
    if (Index < 0 || Index >= Count()) return {};
    return Editor->document()->findBlockByNumber(Index).text().toStdString();
  }

  void Add(const std::string& Line) override {
    // Every added line ends with a line break, so the text always ends in the empty line
    // that Count leaves out, and an added empty line still counts.
    QTextCursor Cursor(Editor->document());
    Cursor.movePosition(QTextCursor::End);
    if (!Editor->document()->lastBlock().text().isEmpty()) Cursor.insertBlock();
    Cursor.insertText(ToQString(Line));
    Cursor.insertBlock();
  }

  void Clear() override { Editor->clear(); }

 private:
  QPlainTextEdit* Editor;
};

TMemo::TMemo(QWidget* Parent) : TControl(new QPlainTextEdit(Parent)) {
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

// The standard menu with our entries after it. It pops up without a loop of its own and
// deletes itself when closed, so an entry's handler runs from the window's own loop.
void TMemo::ShowContextMenu(const QPoint& Where) {
  QMenu* Menu = Editor->createStandardContextMenu(Where);
  Menu->setAttribute(Qt::WA_DeleteOnClose);
  Menu->addSeparator();
  for (const TMenuItem& Item : MenuItems) {
    QAction* Action = Menu->addAction(ToQString(Item.Caption));
    Action->setEnabled(!Item.Enabled || Item.Enabled());
    QObject::connect(Action, &QAction::triggered, [Click = Item.OnClick] {
      if (Click) Click();
    });
  }
  Menu->popup(Editor->viewport()->mapToGlobal(Where));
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
