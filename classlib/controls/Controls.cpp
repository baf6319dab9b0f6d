// The control base: geometry, font, colour, focus and the immediate repaint.
#include "classlib/controls/Controls.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Turns Shift+F10 into the context menu that the Menu key opens: at the text cursor of a box
// that has one, else in the middle of the control. The key does nothing else in our controls.
class MenuKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (Key->key() != Qt::Key_F10 ||
        (Key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) {
      return false;
    }
    auto* Widget = static_cast<QWidget*>(Watched);
    const QRect Cursor = Widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint At = Cursor.isValid() ? Cursor.center() : Widget->rect().center();
    QContextMenuEvent Menu(QContextMenuEvent::Keyboard, At, Widget->mapToGlobal(At),
                           Key->modifiers());
    QCoreApplication::sendEvent(Widget, &Menu);
    return true;
  }
};

}  // namespace

TControl::TControl(QWidget* Widget) : Widget(Widget) {
  // The filter is the widget's child and goes with it.
  Widget->installEventFilter(new MenuKeyFilter(Widget));
}

TControl::~TControl() {
  delete Widget;
}

int32_t TControl::Left() const {
  return Widget->x();
}
int32_t TControl::Top() const {
  return Widget->y();
}
int32_t TControl::Width() const {
  return Widget->width();
}
int32_t TControl::Height() const {
  return Widget->height();
}

void TControl::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Widget->setGeometry(Left, Top, Width, Height);
}

void TControl::SetFont(const TFont& Font) {
  ControlFont = Font;
  ApplyFontAndColor();
}

void TControl::SetColor(TColor Color) {
  ControlColor = Color;
  ApplyFontAndColor();
}

void TControl::ApplyFontAndColor() {
  Widget->setFont(ToQFont(ControlFont));
  QPalette Palette = Widget->palette();
  const QColor TextColour = ToQColor(ControlFont.Color);
  Palette.setColor(QPalette::WindowText, TextColour);
  Palette.setColor(QPalette::ButtonText, TextColour);
  Palette.setColor(QPalette::Text, TextColour);
  // The colour of an edit box or memo is its text area's; other controls do not use it.
  Palette.setColor(QPalette::Base, ToQColor(ControlColor == clDefault ? clWindow : ControlColor));
  Widget->setPalette(Palette);
}

void TControl::SetTabOrder(int32_t TabOrder, bool TabStop) {
  ControlTabOrder = TabOrder;
  ControlTabStop = TabStop;
  if (TabOrder < 0) {
    Widget->setFocusPolicy(Qt::NoFocus);
  } else {
    Widget->setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

bool TControl::Focused() const {
  return Widget->hasFocus();
}

void TControl::SetFocus() {
  Widget->setFocus(Qt::OtherFocusReason);
}

std::string TControl::AccessibleName() const {
  return Widget->accessibleName().toStdString();
}

void TControl::SetAccessibleName(std::string_view Name) {
  Widget->setAccessibleName(ToQString(Name));
}

std::string TControl::AccessibleDescription() const {
  return Widget->accessibleDescription().toStdString();
}

void TControl::SetAccessibleDescription(std::string_view Description) {
  const QString Text = ToQString(Description);
  if (Text == Widget->accessibleDescription()) return;
  Widget->setAccessibleDescription(Text);
}

void TControl::Refresh() {
  Widget->repaint();
}

void TControl::Invalidate() {
  Widget->update();
}
