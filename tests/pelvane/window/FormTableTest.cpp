// The triangle window's form table as the shown window has it (fonts and colours), and its
// buttons clicked from the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/WindowScreen.h"
#include "tests/support/ShownControl.h"

namespace {

using Window = PelvaneWindow;

constexpr TColor FormColour = 8544354;    // $00826062
constexpr TColor ScoreBoxColour = 33023;  // $000080FF

TEST_F(Window, FontsAndColoursAreTheTables) {
  ExpectShownFont(Form1->Edit1, "MS Sans Serif", -16, false);
  ExpectShownFont(Form1->Button3, "MS Sans Serif", -24, false);
  ExpectShownFont(Form1->Button2, "MS Sans Serif", -24, false);
  ExpectShownFont(Form1->Button1, "MS Sans Serif", -24, false);
  ExpectShownFont(Form1->Edit2, "MS Sans Serif", -21, false);
  const QFontInfo FormFont(Form1->Handle()->font());
  EXPECT_EQ(FormFont.family().toStdString(), SubstituteFontName("MS Sans Serif"));
  EXPECT_EQ(FormFont.pixelSize(), 11);

  // The focus elsewhere, so no text shows selected.
  Form1->Button2->SetFocus();
  const QImage Shot = Form1->Handle()->grab().toImage();
  EXPECT_EQ(FromQRgb(Shot.pixel(5, 5)), FormColour);
  EXPECT_EQ(FromQRgb(Shot.pixel(550, 700)), FormColour);
  // Near the right end of each box, clear of its text.
  EXPECT_EQ(FromQRgb(Shot.pixel(40 + 473 - 8, 16 + 14)), clWindow) << "the system window colour";
  EXPECT_EQ(FromQRgb(Shot.pixel(392 + 97 - 8, 240 + 16)), ScoreBoxColour);

  // Every text is drawn in clWindowText: the boxes' texts on their colours, and the buttons'
  // captions.
  EXPECT_EQ(ReadShownColours(Form1->Edit2).Most, ScoreBoxColour);
  for (TControl* Control :
       {static_cast<TControl*>(Form1->Edit1), static_cast<TControl*>(Form1->Edit2),
        static_cast<TControl*>(Form1->Button1), static_cast<TControl*>(Form1->Button2),
        static_cast<TControl*>(Form1->Button3)}) {
    EXPECT_EQ(ReadShownColours(Control).Darkest, 0) << Control->Left() << ", " << Control->Top();
  }
}

// Enter clicks the focused button, as Space does: Return or the keypad's Enter.
void PressEnter(TButton* Button, bool Keypad) {
  Button->SetFocus();
  ASSERT_TRUE(Button->Focused());
  QTest::keyClick(Button->Handle(), Keypad ? Qt::Key_Enter : Qt::Key_Return,
                  Keypad ? Qt::KeypadModifier : Qt::NoModifier);
}

TEST_F(Window, EnterOnAFocusedButtonClicksIt) {
  for (const bool Keypad : {false, true}) {
    SCOPED_TRACE(Keypad ? "keypad Enter" : "Return");
    PressEnter(Form1->Button2, Keypad);  // ">": the first piece enters at the apex
    EXPECT_NE(ShownColours(ShownPicture()), EmptyBoard);
    PressEnter(Form1->Button3, Keypad);  // "Clear"
    EXPECT_EQ(ShownColours(ShownPicture()), EmptyBoard);
    PressEnter(Form1->Button1, Keypad);  // ">>"
    EXPECT_EQ(Form1->Edit2->Text(), "5");
    PressEnter(Form1->Button3, Keypad);
    EXPECT_EQ(Form1->Edit2->Text(), "0");
  }
}

}  // namespace
