// The control base: geometry, font, colour, focus and the immediate repaint.
#include "classlib/controls/Controls.h"

#include <QWidget>

TControl::TControl(QWidget* Widget) : Widget(Widget) {}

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

void TControl::Refresh() {
  Widget->repaint();
}

void TControl::Invalidate() {
  Widget->update();
}
