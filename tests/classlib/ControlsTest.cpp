// Forms and the standard controls, driven on the offscreen platform as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "classlib/controls/Forms.h"
#include "tests/support/ContextMenu.h"

namespace {

// Differs from the white, red and black the tests draw with, so a pixel of this colour shows that
// nothing covers the form there.
constexpr TColor FormColour = 0x00826062;

// clang-format off
constexpr TControlDescription TestControls[] = {
  {TControlClass::Image,      "Image1",       10, 100,  50,  40, "",        {},                                       clDefault, NoTabOrder, false, ""},
  {TControlClass::Edit,       "Edit1",        10,  10, 120,  24, "start",   {"MS Sans Serif", -16},                   clDefault, 2,          true,  "Edit1Change"},
  {TControlClass::Button,     "Button1",     140,  10,  60,  30, "Go",      {"MS Sans Serif", -16, TFontStyle::Bold}, clDefault, 0,          true,  "Button1Click"},
  {TControlClass::Memo,       "Memo1",       210,  10, 150,  80, "Memo1",   {"Courier New", -16},                     clDefault, 1,          true,  ""},
  {TControlClass::Label,      "Label1",       10,  50,  60,  20, "Caption", {"MS Sans Serif", -16},                   clDefault, NoTabOrder, false, ""},
  {TControlClass::StringGrid, "StringGrid1",  10, 150, 120,  90, "",        {"MS Sans Serif", -19},                   clDefault, 3,          false, "", {3, 2, 36, 36}},
};

// The pixel tests below rest on these places: Image1 covers x 10 to 59 and y 100 to 139 of the
// form. The handler names in the table are what Connect is matched against, so a renamed entry
// needs the same change in TTestForm.
constexpr TFormDescription TestForm{
  "Test  form", 200, 126, 400, 300, {"MS Sans Serif", -11}, FormColour, "FormCreate", TestControls};
// clang-format on

class TTestForm : public TForm {
 public:
  // The base class builds the controls from the description first, so Find can already see them
  // here. The handlers are connected in this body, so OnCreate can reach its handler only if it is
  // raised after construction, which CreateForm sees to.
  TTestForm() : TForm(TestForm) {
    Edit1 = Find<TEdit>("Edit1");
    Button1 = Find<TButton>("Button1");
    Memo1 = Find<TMemo>("Memo1");
    Image1 = Find<TImage>("Image1");
    // One entry per call: the length of the list tells how often the event came, and the value
    // whether the controls were there by then.
    Connect("FormCreate", [this](TObject*) { Created.push_back(Memo1 != nullptr); });
    Connect("Button1Click", [this](TObject*) { ++Clicks; });
    Connect("Edit1Change", [this](TObject*) { Changes.push_back(Edit1->Text()); });
  }
  TEdit* Edit1;
  TButton* Button1;
  TMemo* Memo1;
  TImage* Image1;
  std::vector<bool> Created;
  int Clicks = 0;
  std::vector<std::string> Changes;
};

// CreateForm fills this in for each test. It is good only until the forms are released in
// TearDown.
TTestForm* Form = nullptr;

class Controls : public testing::Test {
 protected:
  // CreateForm takes the class to build from the type of the pointer. The form is shown as well,
  // since focus, painting and key events need a visible window.
  void SetUp() override {
    Application->CreateForm(Form);
    Form->Show();
  }
  // Application outlives the tests, so the form must go here for the next test's form to become
  // the main one.
  void TearDown() override { Application->ReleaseForms(); }
};

TEST_F(Controls, CreateFormBuildsTheControlsThenRaisesOnCreateOnce) {
  EXPECT_EQ(Form->Created, std::vector<bool>{true});
  EXPECT_EQ(Application->MainForm(), Form);
}

TEST_F(Controls, FormOpensAtItsPlaceWithTheFrameAllowanceAndItsCaption) {
  EXPECT_EQ(Form->Caption(), "Test  form");
  // The description gives the outer size: 8 pixels of width and 31 of height go to the frame,
  // which leaves a client area of 392 by 269.
  EXPECT_EQ(Form->ClientWidth(), 400 - 8);
  EXPECT_EQ(Form->ClientHeight(), 300 - 31);
  EXPECT_EQ(Form->Handle()->windowTitle().toStdString(), "Test  form");
  TButton* Button = Form->Find<TButton>("Button1");
  EXPECT_EQ(Button->Left(), 140);
  EXPECT_EQ(Button->Top(), 10);
  EXPECT_EQ(Button->Width(), 60);
  EXPECT_EQ(Button->Height(), 30);
  EXPECT_EQ(Button->Caption(), "Go");
  EXPECT_EQ(Button->Font().Style, TFontStyle::Bold);
  EXPECT_EQ(Form->Find<TLabel>("Label1")->Caption(), "Caption");
  const QImage Shot = Form->Handle()->grab().toImage();
  // x 385 lies right of Memo1, which ends at 360, and still inside the client width of 392, so
  // this is bare form.
  EXPECT_EQ(FromQRgb(Shot.pixel(385, 5)), FormColour);
}

TEST_F(Controls, ButtonClickRaisesOnClick) {
  // One click comes from the mouse and one from the program; both must raise the same event, which
  // makes two.
  QTest::mouseClick(Form->Button1->Handle(), Qt::LeftButton);
  Form->Button1->Click();
  EXPECT_EQ(Form->Clicks, 2);
}

struct KeyCase {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

// GoogleTest finds this by the type's namespace and prints the name in a failure instead of the
// raw bytes.
void PrintTo(const KeyCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ButtonKey : public Controls, public testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKey, ClicksTheFocusedButtonOnce) {
  // Button1 has tab order 0 and so the focus at the start. Without the focus the key would prove
  // nothing.
  ASSERT_TRUE(Form->Button1->Focused());
  QTest::keyClick(Form->Button1->Handle(), GetParam().Key, GetParam().Modifiers);
  // keyClick sends a press and a release; only one of them may count as the click.
  EXPECT_EQ(Form->Clicks, 1);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonKey,
                         testing::Values(KeyCase{"space", Qt::Key_Space, Qt::NoModifier},
                                         KeyCase{"return", Qt::Key_Return, Qt::NoModifier},
                                         KeyCase{"keypad_enter", Qt::Key_Enter,
                                                 Qt::KeypadModifier}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Controls, EnterOnAnotherControlClicksNoButton) {
  Form->Edit1->SetFocus();
  // The form must not treat its button as a default one that answers Enter from elsewhere.
  QTest::keyClick(Form->Edit1->Handle(), Qt::Key_Return);
  EXPECT_EQ(Form->Clicks, 0);
}

TEST_F(Controls, EditRaisesOnChangeForEveryDifferentTextButNotForTheSameText) {
  Form->Edit1->SetText("start");
  EXPECT_TRUE(Form->Changes.empty()) << "the same text raises nothing";
  Form->Edit1->SetText("RYGB");
  EXPECT_EQ(Form->Changes, std::vector<std::string>{"RYGB"});
  // The change from SetText is dropped, so that what follows holds the typed ones alone: one event
  // per key, each with the whole text so far.
  Form->Changes.clear();
  Form->Edit1->SetFocus();
  QTest::keyClicks(Form->Edit1->Handle(), "ry");
  EXPECT_EQ(Form->Changes, (std::vector<std::string>{"RYGBr", "RYGBry"}));
}

TEST_F(Controls, EditMenuEntriesFollowTheStandardOnesAndAskWhetherTheyAreEnabled) {
  // Captured by reference, so the entry's condition sees the value at the time the menu asks, not
  // when the entry was added.
  bool Allowed = false;
  std::vector<std::string> Chosen;
  Form->Edit1->AddMenuItem(
      "Fill", [] { return true; }, [&] { Chosen.push_back("Fill"); });
  Form->Edit1->AddMenuItem(
      "Only now", [&] { return Allowed; },
      [&] {
        Chosen.push_back("Only now");
        Form->Edit1->SetText("changed");
      });
  // Returns the entries as they stood when the menu was open, and tries to choose the named one.
  const std::vector<MenuEntrySeen> Seen = UseContextMenu(Form->Edit1->Handle(), "Only now");
  // Two entries were added, so a third means at least one standard entry. It also keeps the index
  // size() - 2 below in range.
  ASSERT_GE(Seen.size(), 3u) << "the standard entries come first";
  EXPECT_EQ(Seen[Seen.size() - 2], (MenuEntrySeen{"Fill", true}));
  EXPECT_EQ(Seen.back(), (MenuEntrySeen{"Only now", false}));
  EXPECT_TRUE(Chosen.empty()) << "a disabled entry cannot be chosen";

  // The same entry, not added again, must now be enabled: the condition is asked at every opening.
  Allowed = true;
  EXPECT_EQ(UseContextMenu(Form->Edit1->Handle(), "Only now").back(),
            (MenuEntrySeen{"Only now", true}));
  UseContextMenu(Form->Edit1->Handle(), "Fill");
  EXPECT_EQ(Chosen, (std::vector<std::string>{"Only now", "Fill"}));
  // "Fill" leaves the text alone, so the single change comes from the SetText inside the other
  // entry's handler.
  EXPECT_EQ(Form->Changes, std::vector<std::string>{"changed"}) << "its text change is a change";
}

TEST_F(Controls, EditHasNoLengthLimit) {
  // Qt's own line edit cuts text at 32767 characters by default, so this length shows whether that
  // limit was lifted.
  const std::string Long(100000, 'R');
  Form->Edit1->SetText(Long);
  EXPECT_EQ(Form->Edit1->Text().size(), Long.size());
}

// The form's first tab stop is an edit box here, so that the window opens with its text
// selected, as the keyboard selects it; a click of the mouse places the caret instead.
constexpr TControlDescription EditFirstControls[] = {
    {TControlClass::Edit, "Edit1", 10, 10, 120, 24, "start", {}, clDefault, 0, true, ""},
    {TControlClass::Button, "Button1", 140, 10, 60, 30, "Go", {}, clDefault, 1, true, ""},
};
// No handler is named here, so the form class has nothing to connect and the test looks the edit
// box up itself.
constexpr TFormDescription EditFirstForm{"Edit first",     200, 126, 400, 300, {}, FormColour, "",
                                         EditFirstControls};

class TEditFirstForm : public TForm {
 public:
  TEditFirstForm() : TForm(EditFirstForm) {}
};

// A plain TEST, not one of the Controls fixture, so that this form is the only one open. It
// therefore has to release its form itself.
TEST(EditSelection, OpeningOrTabbingSelectsTheTextAndAClickPlacesTheCaret) {
  TEditFirstForm* EditForm = nullptr;
  Application->CreateForm(EditForm);
  EditForm->Show();
  auto* Edit = EditForm->Find<TEdit>("Edit1");
  QWidget* Box = Edit->Handle();
  // The keys go to whatever has the focus, so this also checks that the edit box got it on
  // opening.
  QTest::keyClicks(QApplication::focusWidget(), "ab");
  EXPECT_EQ(Edit->Text(), "ab") << "typing at once replaces the text";

  // Tab moves on to the button and Backtab returns, which gives the edit box the focus by the
  // keyboard.
  QTest::keyClick(Box, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), Box);
  QTest::keyClicks(Box, "c");
  EXPECT_EQ(Edit->Text(), "c") << "the keyboard's focus selects the text";

  QTest::keyClick(Box, Qt::Key_Tab);
  // Four pixels from the right edge is well past the one letter in the box, so the caret lands
  // behind it. Were the text still selected, "d" would replace the "c" and not follow it.
  QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(Box->width() - 4, Box->height() / 2));
  ASSERT_EQ(QApplication::focusWidget(), Box);
  QTest::keyClicks(Box, "d");
  EXPECT_EQ(Edit->Text(), "cd") << "a click places the caret, here after the text";
  Application->ReleaseForms();
}

struct MemoCase {
  const char* Name;
  const char* Text;
  std::vector<std::string> Lines;
};

void PrintTo(const MemoCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class MemoLines : public Controls, public testing::WithParamInterface<MemoCase> {};

TEST_P(MemoLines, CountLeavesOutAFinalEmptyLine) {
  // The memo's widget is a QPlainTextEdit. Setting the text there goes round Lines(), so the test
  // checks how lines are read and not how they are added.
  auto* Editor = static_cast<QPlainTextEdit*>(Form->Memo1->Handle());
  Editor->setPlainText(QString::fromUtf8(GetParam().Text));
  const TStrings& Lines = Form->Memo1->Lines();
  // An assertion, because the loop below indexes the expected lines by this count.
  ASSERT_EQ(Lines.Count(), static_cast<int32_t>(GetParam().Lines.size()));
  for (int32_t I = 0; I < Lines.Count(); ++I) EXPECT_EQ(Lines[I], GetParam().Lines[I]);
  EXPECT_EQ(Lines[Lines.Count()], "") << "a line past the end reads as empty";
}

// "a\n\n" splits into "a", "" and "", and only the last is left out, which gives two lines. In the
// last case \r\n counts as one break, while the two separators in a row have an empty line between
// them, which gives five.
INSTANTIATE_TEST_SUITE_P(
    Texts, MemoLines,
    testing::Values(
        MemoCase{"empty", "", {}}, MemoCase{"one_line", "1u 2u", {"1u 2u"}},
        MemoCase{"final_newline_is_not_a_line", "a\nb\n", {"a", "b"}},
        MemoCase{"only_the_last_empty_line_is_left_out", "a\n\n", {"a", ""}},
        MemoCase{"a_lone_newline_is_one_empty_line", "\n", {""}},
        MemoCase{"blank_lines_inside_count", "a\n\nb", {"a", "", "b"}},
        MemoCase{"line_separator_breaks_a_line", "a\u2028b\u2028", {"a", "b"}},
        MemoCase{"separators_of_every_kind", "a\u2028\u2029b\r\nc\rd", {"a", "", "b", "c", "d"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Controls, MemoStartsWithItsTextAndClearThenAddGivesExactlyTheAddedLines) {
  // The reference is kept across Clear and Add, so it must stay a live view of the memo and not a
  // snapshot.
  TStrings& Lines = Form->Memo1->Lines();
  ASSERT_EQ(Lines.Count(), 1);
  EXPECT_EQ(Lines[0], "Memo1");
  Form->Memo1->Clear();
  EXPECT_EQ(Lines.Count(), 0);
  // The first line added to an empty memo must not leave an empty line before it, and the empty
  // one in the middle must count.
  Lines.Add("1u 1u");
  Lines.Add("");
  Lines.Add("0,6");
  ASSERT_EQ(Lines.Count(), 3);
  EXPECT_EQ(Lines[0], "1u 1u");
  EXPECT_EQ(Lines[1], "");
  EXPECT_EQ(Lines[2], "0,6");
}

TEST_F(Controls, MemoAddAfterAFinalLineSeparatorAddsNoEmptyLine) {
  auto* Editor = static_cast<QPlainTextEdit*>(Form->Memo1->Handle());
  // The text already ends in a break, so "b" must go straight behind it. A further break would
  // make three lines: "a", "" and "b".
  Editor->setPlainText(QString("a") + QChar::LineSeparator);
  Form->Memo1->Lines().Add("b");
  EXPECT_EQ(Form->Memo1->Lines().Count(), 2);
  EXPECT_EQ(Form->Memo1->Lines()[1], "b");
}

// The memo as the user fills it: typed keys and pastes, read back through its lines.
class MemoInput : public Controls {
 protected:
  // The form has to exist before its editor can be fetched. Everything is selected so that the
  // first key or paste replaces the "Memo1" the control starts with.
  void SetUp() override {
    Controls::SetUp();
    Editor = static_cast<QPlainTextEdit*>(Form->Memo1->Handle());
    Form->Memo1->SetFocus();
    Editor->selectAll();
  }
  void TearDown() override {
    // The clipboard belongs to the application and not to the form, so its contents would
    // otherwise reach the next test.
    QGuiApplication::clipboard()->clear();
    Controls::TearDown();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> Result;
    for (int32_t I = 0; I < Form->Memo1->Lines().Count(); ++I)
      Result.push_back(Form->Memo1->Lines()[I]);
    return Result;
  }
  QPlainTextEdit* Editor = nullptr;
};

TEST_F(MemoInput, ShiftEnterStartsALineOfItsOwn) {
  QTest::keyClicks(Editor, "1u");
  // Qt puts a line separator inside the same paragraph for Shift+Enter and starts a new paragraph
  // for Enter. The lines must not show the difference.
  QTest::keyClick(Editor, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(Editor, "2u");
  QTest::keyClick(Editor, Qt::Key_Return);
  QTest::keyClicks(Editor, "3u");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1u", "2u", "3u"}));
}

struct PasteCase {
  const char* Name;
  const char* Text;
};

void PrintTo(const PasteCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class MemoPaste : public MemoInput, public testing::WithParamInterface<PasteCase> {};

// The paste replaces the selection made in SetUp, so nothing of the starting text may remain. Some
// cases end in a break and some do not, and all give three lines.
TEST_P(MemoPaste, EveryLineBreakOfAPastedTextStartsALine) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().Text));
  QTest::keyClick(Editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1u", "2u", "3u"}));
}

INSTANTIATE_TEST_SUITE_P(Breaks, MemoPaste,
                         testing::Values(PasteCase{"line_feed", "1u\n2u\n3u\n"},
                                         PasteCase{"cr_lf", "1u\r\n2u\r\n3u"},
                                         PasteCase{"lone_cr", "1u\r2u\r3u\r"},
                                         PasteCase{"line_separator", "1u\u20282u\u20283u"},
                                         PasteCase{"paragraph_separator", "1u\u20292u\u20293u"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A clipboard whose owner has gone offers no format at all: each way of pasting must then
// insert nothing and keep the selected text.
TEST_F(MemoInput, PasteFromAClipboardWithoutTextKeepsTheMemo) {
  QTest::keyClicks(Editor, "1u 2u");
  // With the text selected, a paste that inserted an empty string would erase it, and that is what
  // this test would catch.
  Editor->selectAll();
  // The clipboard takes ownership of the QMimeData, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(new QMimeData);
  QTest::keyClick(Editor, Qt::Key_V, Qt::ControlModifier);
  // Shift+Insert is the second key for pasting and must behave as Ctrl+V does.
  QTest::keyClick(Editor, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Lines(), std::vector<std::string>{"1u 2u"});
  EXPECT_EQ(Editor->textCursor().selectedText(), "1u 2u");

  // The context menu was opened while the clipboard held text, and the owner went away
  // before Paste was chosen.
  QGuiApplication::clipboard()->setText("3u");
  // The menu from createStandardContextMenu belongs to the caller. Whether Paste is enabled is
  // settled when the menu is made, so the clipboard needs its text before this line.
  const std::unique_ptr<QMenu> Menu(Editor->createStandardContextMenu());
  QAction* Paste = Menu->findChild<QAction*>("edit-paste");
  ASSERT_NE(Paste, nullptr);
  ASSERT_TRUE(Paste->isEnabled());
  QGuiApplication::clipboard()->setMimeData(new QMimeData);
  // The action is still enabled from before, so the trigger does reach the editor, now with
  // nothing to paste and the old text still selected.
  Paste->trigger();
  EXPECT_EQ(Lines(), std::vector<std::string>{"1u 2u"});
}

TEST_F(MemoInput, DroppedTextGoesInAsPlainTextLines) {
  Form->Memo1->Clear();
  QMimeData Dropped;
  // The HTML is offered beside the text, to show that the memo takes the plain text and leaves the
  // markup out.
  Dropped.setHtml("<b>html</b>");
  Dropped.setText(QString::fromUtf8("1u\r\n2u\u20283u"));
  // A drag enters the memo, moves and is dropped, as the window system delivers it.
  QDragEnterEvent Enter(QPoint(5, 5), Qt::CopyAction, &Dropped, Qt::LeftButton, Qt::NoModifier);
  // In a scroll area the viewport is the widget that receives drags, not the editor itself.
  // sendEvent returns only after the event is handled, so the data and events can live on the
  // stack.
  QApplication::sendEvent(Editor->viewport(), &Enter);
  ASSERT_TRUE(Enter.isAccepted());
  QDragMoveEvent Move(QPoint(5, 5), Qt::CopyAction, &Dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Editor->viewport(), &Move);
  QDropEvent Drop(QPointF(5, 5), Qt::CopyAction, &Dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Editor->viewport(), &Drop);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1u", "2u", "3u"}));
}

TEST_F(Controls, MemoLinesKeepNulAndNonAsciiCharacters) {
  auto* Editor = static_cast<QPlainTextEdit*>(Form->Memo1->Handle());
  // The NUL is added as a QChar, since fromUtf8 would stop at it in a plain literal. The expected
  // string is 8 bytes long: two for the accented letter, then "u 2u", the NUL and "x".
  Editor->setPlainText(QString::fromUtf8("\xC3\xA9u 2u") + QChar(0) + "x");
  EXPECT_EQ(Form->Memo1->Lines()[0], std::string("\xC3\xA9u 2u\0x", 8));
}

TEST_F(Controls, TabStopsFollowTheTabOrderAndTheLowestHasTheFocusAtFirst) {
  // Button1 has tab order 0, Memo1 1 and Edit1 2, so three tabs visit the memo and the edit box
  // and wrap round to the button.
  EXPECT_EQ(Form->ActiveControl(), Form->Button1);
  std::vector<TControl*> Visited;
  for (int I = 0; I < 3; ++I) {
    // The focus moves with each tab, so the widget to send the key to is asked for again every
    // time.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Visited.push_back(Form->ActiveControl());
  }
  // The grid has a tab order but is no tab stop, and the label and picture take no focus.
  EXPECT_EQ(Visited, (std::vector<TControl*>{Form->Memo1, Form->Edit1, Form->Button1}));
}

TEST_F(Controls, ImageShowsItsPictureAtItsOwnSizeAtTheTopLeft) {
  // Narrower and taller than the 50 by 40 control, so one picture shows both that it is not
  // stretched and that it is cut at the bottom.
  TBitmap Picture(30, 50);
  Picture.Canvas.Brush.Color = clRed;
  Picture.Canvas.FillRect({0, 0, 30, 50});
  Picture.Canvas.SetPixel(0, 0, clBlack);
  Form->Image1->Picture().Assign(Picture);
  // Compares addresses: drawing on the image is drawing on its picture.
  EXPECT_EQ(&Form->Image1->Canvas(), &Form->Image1->Picture().Canvas);
  Form->Image1->Refresh();
  const QImage Shot = Form->Handle()->grab().toImage();
  EXPECT_EQ(FromQRgb(Shot.pixel(10, 100)), clBlack);
  // This is pixel (29, 39) of the picture: its last column, in the last row the control has room
  // for.
  EXPECT_EQ(FromQRgb(Shot.pixel(39, 139)), clRed) << "not stretched: the picture ends here";
  EXPECT_EQ(FromQRgb(Shot.pixel(41, 120)), FormColour) << "the form shows beside the picture";
}

// The image keeps a copy: the bitmap it came from may die first, and the image paints, is
// drawn on and is destroyed afterwards without touching it. (An image that pointed at the
// bitmap and unhooked itself from it on destruction wrote into the dead bitmap here.)
TEST_F(Controls, ImageOutlivesTheBitmapItsPictureCameFrom) {
  {
    // Lives only to the end of this block, so all that follows works on the image's copy.
    TBitmap Source(30, 20);
    Source.Canvas.Brush.Color = clRed;
    Source.Canvas.FillRect({0, 0, 30, 20});
    Form->Image1->Picture().Assign(Source);
  }
  Form->Image1->Canvas().SetPixel(1, 1, clBlack);
  const QImage Shot = Form->Handle()->grab().toImage();
  EXPECT_EQ(FromQRgb(Shot.pixel(10 + 20, 100 + 10)), clRed);
  EXPECT_EQ(FromQRgb(Shot.pixel(10 + 1, 100 + 1)), clBlack);
  // Released here so that the image's destruction is part of the test. TearDown releases again and
  // must find nothing left to do.
  Application->ReleaseForms();
}

TEST_F(Controls, ImageCanvasBeforeAnyPictureDrawsOnAWhiteBitmapOfTheControlsSize) {
  // Asking for the canvas is what makes the bitmap: no picture was assigned, yet the next lines
  // find one of 50 by 40.
  TCanvas& Canvas = Form->Image1->Canvas();
  EXPECT_EQ(Form->Image1->Picture().Width(), 50);
  EXPECT_EQ(Form->Image1->Picture().Height(), 40);
  Canvas.Brush.Color = clRed;
  Canvas.FillRect({0, 0, 5, 5});
  const QImage Shot = Form->Handle()->grab().toImage();
  EXPECT_EQ(FromQRgb(Shot.pixel(10 + 2, 100 + 2)), clRed);
  // The last pixel of the control. White here, and not the form's colour, shows that the new
  // bitmap fills the whole control.
  EXPECT_EQ(FromQRgb(Shot.pixel(10 + 49, 100 + 39)), clWhite);
}

// Two images given the same bitmap each hold their own copy, and each paints again when its
// own picture is drawn on: the screen, read back after messages are processed, shows both.
TEST_F(Controls, ImagesGivenOneBitmapEachPaintTheirOwnChanges) {
  // A local whose parent is the form's widget. It is destroyed at the end of the test, before
  // TearDown releases the form.
  TImage Second(Form->Handle());
  Second.SetBounds(100, 100, 50, 40);
  Second.Handle()->show();  // a child made after its window is shown starts hidden
  TBitmap Source(50, 40);
  Form->Image1->Picture().Assign(Source);
  Second.Picture().Assign(Source);
  // Lets the assigned pictures reach the screen first, so the pixels set next can appear only
  // through a repaint of their own.
  Application->ProcessMessages();
  Form->Image1->Canvas().SetPixel(3, 3, clRed);
  Second.Canvas().SetPixel(4, 4, clBlack);
  Application->ProcessMessages();
  QWidget* Window = Form->Handle();
  // Reads the screen as it stands. The grab() used elsewhere would paint the widgets itself and so
  // hide a repaint that was never asked for.
  const QImage Screen = Window->screen()->grabWindow(Window->winId()).toImage();
  EXPECT_EQ(FromQRgb(Screen.pixel(10 + 3, 100 + 3)), clRed);
  EXPECT_EQ(FromQRgb(Screen.pixel(100 + 4, 100 + 4)), clBlack);
  EXPECT_EQ(Source.Canvas.Pixel(3, 3), clWhite) << "the bitmap given stays as it was";
}

TEST_F(Controls, ImageRaisesOnPaintJustBeforeItPaintsAndItsDrawingAsksForNoOtherPaint) {
  // Uses up the paints still pending from the opening of the form, which would otherwise be
  // counted below.
  Application->ProcessMessages();
  // Shared with the handler, which stays on the image until the form is released in TearDown,
  // after this function's locals are gone.
  auto Paints = std::make_shared<int>(0);
  TImage* Image = Form->Image1;
  Image->OnPaint = [Paints, Image](TObject* Sender) {
    EXPECT_EQ(Sender, Image);
    ++*Paints;
    // Drawing normally asks for a repaint. If it did so from inside the handler, each paint would
    // call for the next without end.
    Image->Canvas().SetPixel(0, 0, clRed);
  };
  Image->Refresh();
  // Refresh paints before it returns, so the count is already one without any messages processed.
  EXPECT_EQ(*Paints, 1);
  Application->ProcessMessages();
  EXPECT_EQ(*Paints, 1) << "the handler's drawing showed in its own paint";
  const QImage Shot = Form->Handle()->grab().toImage();
  EXPECT_EQ(FromQRgb(Shot.pixel(10, 100)), clRed);
}

TEST_F(Controls, ProcessMessagesHandlesPendingMessagesAndReturns) {
  int Handled = 0;
  // Queued, so the call waits in the event loop even though it comes from the same thread.
  QMetaObject::invokeMethod(
      Form->Handle(), [&] { ++Handled; }, Qt::QueuedConnection);
  EXPECT_EQ(Handled, 0);
  Application->ProcessMessages();
  EXPECT_EQ(Handled, 1);
}

TEST_F(Controls, ClosingTheMainFormTerminatesTheApplication) {
  EXPECT_FALSE(Application->Terminated());
  Form->Close();
  EXPECT_TRUE(Application->Terminated());
  // Closing hides the form but does not destroy it, so it can still be asked.
  EXPECT_FALSE(Form->Visible());
}

}  // namespace

// A misspelt name in the wiring must stop the program in every build, naming the culprit,
// rather than leave a dead button or a null control behind.
TEST_F(Controls, WiringMistakesStopTheProgramNamingTheControlOrHandler) {
  // This style runs the test program anew for each death check instead of going on in a forked
  // copy, which is unreliable once the process has other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Form->Find<TButton>("Buton1"), "no control of that name: Buton1");
  // The name exists but belongs to a button: Find checks the class too, rather than return a
  // pointer of the wrong type.
  EXPECT_DEATH(Form->Find<TEdit>("Button1"), "control created with another class: Button1");
  EXPECT_DEATH(Form->Connect("Button1Clik", [](TObject*) {}),
               "no event of the form names this handler: Button1Clik");
  // The type of the handler selects the check for grids. The handler itself is empty, so it is the
  // name alone that stops the program.
  EXPECT_DEATH(Form->Connect("Grid1DrawCell", TDrawCellEvent{}),
               "no grid of the form names this handler: Grid1DrawCell");
}
