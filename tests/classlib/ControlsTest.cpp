// Forms and the standard controls, driven on the offscreen platform as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <vector>

#include "Forms.h"

namespace {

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

constexpr TFormDescription TestForm{
  "Test  form", 200, 126, 400, 300, {"MS Sans Serif", -11}, FormColour, "FormCreate", TestControls};
// clang-format on

class TTestForm : public TForm {
 public:
  TTestForm() : TForm(TestForm) {
    Edit1 = Find<TEdit>("Edit1");
    Button1 = Find<TButton>("Button1");
    Memo1 = Find<TMemo>("Memo1");
    Image1 = Find<TImage>("Image1");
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

TTestForm* Form = nullptr;

class Controls : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form);
    Form->Show();
  }
  void TearDown() override { Application->ReleaseForms(); }
};

TEST_F(Controls, CreateFormBuildsTheControlsThenRaisesOnCreateOnce) {
  EXPECT_EQ(Form->Created, std::vector<bool>{true});
  EXPECT_EQ(Application->MainForm(), Form);
}

TEST_F(Controls, FormOpensAtItsPlaceWithTheFrameAllowanceAndItsCaption) {
  EXPECT_EQ(Form->Caption(), "Test  form");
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
  EXPECT_EQ(FromQRgb(Shot.pixel(385, 5)), FormColour);
}

TEST_F(Controls, ButtonClickRaisesOnClick) {
  QTest::mouseClick(Form->Button1->Handle(), Qt::LeftButton);
  Form->Button1->Click();
  EXPECT_EQ(Form->Clicks, 2);
}

TEST_F(Controls, EditRaisesOnChangeForEveryDifferentTextButNotForTheSameText) {
  Form->Edit1->SetText("start");
  EXPECT_TRUE(Form->Changes.empty()) << "the same text raises nothing";
  Form->Edit1->SetText("RYGB");
  EXPECT_EQ(Form->Changes, std::vector<std::string>{"RYGB"});
  Form->Changes.clear();
  Form->Edit1->SetFocus();
  QTest::keyClicks(Form->Edit1->Handle(), "ry");
  EXPECT_EQ(Form->Changes, (std::vector<std::string>{"RYGBr", "RYGBry"}));
}

TEST_F(Controls, EditHasNoLengthLimit) {
  const std::string Long(100000, 'R');
  Form->Edit1->SetText(Long);
  EXPECT_EQ(Form->Edit1->Text().size(), Long.size());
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
  auto* Editor = static_cast<QPlainTextEdit*>(Form->Memo1->Handle());
  Editor->setPlainText(QString::fromUtf8(GetParam().Text));
  const TStrings& Lines = Form->Memo1->Lines();
  ASSERT_EQ(Lines.Count(), static_cast<int32_t>(GetParam().Lines.size()));
  for (int32_t I = 0; I < Lines.Count(); ++I) EXPECT_EQ(Lines[I], GetParam().Lines[I]);
  EXPECT_EQ(Lines[Lines.Count()], "") << "a line past the end reads as empty";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MemoLines,
    testing::Values(MemoCase{"empty", "", {}}, MemoCase{"one_line", "1u 2u", {"1u 2u"}},
                    MemoCase{"final_newline_is_not_a_line", "a\nb\n", {"a", "b"}},
                    MemoCase{"only_the_last_empty_line_is_left_out", "a\n\n", {"a", ""}},
                    MemoCase{"a_lone_newline_is_one_empty_line", "\n", {""}},
                    MemoCase{"blank_lines_inside_count", "a\n\nb", {"a", "", "b"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Controls, MemoStartsWithItsTextAndClearThenAddGivesExactlyTheAddedLines) {
  TStrings& Lines = Form->Memo1->Lines();
  ASSERT_EQ(Lines.Count(), 1);
  EXPECT_EQ(Lines[0], "Memo1");
  Form->Memo1->Clear();
  EXPECT_EQ(Lines.Count(), 0);
  Lines.Add("1u 1u");
  Lines.Add("");
  Lines.Add("0,6");
  ASSERT_EQ(Lines.Count(), 3);
  EXPECT_EQ(Lines[0], "1u 1u");
  EXPECT_EQ(Lines[1], "");
  EXPECT_EQ(Lines[2], "0,6");
}

TEST_F(Controls, MemoLinesKeepNulAndNonAsciiCharacters) {
  auto* Editor = static_cast<QPlainTextEdit*>(Form->Memo1->Handle());
  Editor->setPlainText(QString::fromUtf8("\xC3\xA9u 2u") + QChar(0) + "x");
  EXPECT_EQ(Form->Memo1->Lines()[0], std::string("\xC3\xA9u 2u\0x", 8));
}

TEST_F(Controls, TabStopsFollowTheTabOrderAndTheLowestHasTheFocusAtFirst) {
  EXPECT_EQ(Form->ActiveControl(), Form->Button1);
  std::vector<TControl*> Visited;
  for (int I = 0; I < 3; ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Visited.push_back(Form->ActiveControl());
  }
  // The grid has a tab order but is no tab stop, and the label and picture take no focus.
  EXPECT_EQ(Visited, (std::vector<TControl*>{Form->Memo1, Form->Edit1, Form->Button1}));
}

TEST_F(Controls, ImageShowsItsPictureAtItsOwnSizeAtTheTopLeft) {
  TBitmap Picture(30, 50);
  Picture.Canvas.Brush.Color = clRed;
  Picture.Canvas.FillRect({0, 0, 30, 50});
  Picture.Canvas.SetPixel(0, 0, clBlack);
  Form->Image1->SetPicture(&Picture);
  EXPECT_EQ(&Form->Image1->Canvas(), &Picture.Canvas);
  Form->Image1->Refresh();
  const QImage Shot = Form->Handle()->grab().toImage();
  EXPECT_EQ(FromQRgb(Shot.pixel(10, 100)), clBlack);
  EXPECT_EQ(FromQRgb(Shot.pixel(39, 139)), clRed) << "not stretched: the picture ends here";
  EXPECT_EQ(FromQRgb(Shot.pixel(41, 120)), FormColour) << "the form shows beside the picture";
  Form->Image1->SetPicture(nullptr);
}

TEST_F(Controls, ProcessMessagesHandlesPendingMessagesAndReturns) {
  int Handled = 0;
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
  EXPECT_FALSE(Form->Visible());
}

}  // namespace

// A misspelt name in the wiring must stop the program in every build, naming the culprit,
// rather than leave a dead button or a null control behind.
TEST_F(Controls, WiringMistakesStopTheProgramNamingTheControlOrHandler) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Form->Find<TButton>("Buton1"), "no control of that name: Buton1");
  EXPECT_DEATH(Form->Find<TEdit>("Button1"), "control created with another class: Button1");
  EXPECT_DEATH(Form->Connect("Button1Clik", [](TObject*) {}),
               "no event of the form names this handler: Button1Clik");
  EXPECT_DEATH(Form->Connect("Grid1DrawCell", TDrawCellEvent{}),
               "no grid of the form names this handler: Grid1DrawCell");
}
