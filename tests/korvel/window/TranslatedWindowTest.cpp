// The window under a German or a French locale (ctest runs this program once under each): a red
// cell explains itself in the user's language, Qt's own entries of the memo's menu come from
// Qt's translations and ours from our catalogues, and the form's own texts stay exactly as the
// form gives them.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <clocale>
#include <string>
#include <vector>

#include "korvel/Unit1.h"
#include "tests/korvel/testkit/CalcRun.h"
#include "tests/korvel/testkit/GridScreen.h"
#include "tests/korvel/testkit/OpenWindow.h"
#include "tests/support/ContextMenu.h"

namespace {

struct LanguageCase {
  const char* Language;  // how the locale's name begins
  const char* KnightsMove;
  const char* RepeatedPair;
  const char* QtCopy;    // Qt's own "&Copy" in the memo's context menu, as Qt translates it
  const char* BestPath;  // our entry after Qt's
};

// The same red cells as the English window test, in the translations that the catalogues hold.
const LanguageCase Languages[] = {
    {"de", "Zeile 5, Spalte 3: 12 liegt keinen Rösselsprung von 11 in Zeile 2, Spalte 6 entfernt",
     "Zeilen 1 und 2, Spalte 2: wieder die Augen 1 und 1, wie beim Dominostein in Zeilen 1 und 2, "
     "Spalte 1",
     "&Kopieren", "Bester Pfad für diese Dominosteine"},
    {"fr", "ligne 5, colonne 3 : 12 n’est pas à un saut de cavalier de 11 en ligne 2, colonne 6",
     "lignes 1 et 2, colonne 2 : encore les points 1 et 1, comme le domino en lignes 1 et 2, "
     "colonne 1",
     "Cop&ier", "Meilleur chemin pour ces dominos"},
};

// The case of the locale this process runs under; fails the test when it is neither, so that a
// missing locale never passes for a translated window.
const LanguageCase* RunningLanguage() {
  const char* Locale = std::setlocale(LC_MESSAGES, nullptr);
  for (const LanguageCase& L : Languages) {
    if (Locale != nullptr && std::string(Locale).starts_with(L.Language)) return &L;
  }
  ADD_FAILURE() << "runs under the locale '" << (Locale ? Locale : "") << "', not de_DE.UTF-8 or "
                << "fr_FR.UTF-8: is the locale generated (scripts/setup.sh)?";
  return nullptr;
}

class TranslatedWindow : public OpenWindow {
 protected:
  static void Calc() { QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton); }

  static void TypePuzzle(const std::vector<std::string>& Lines) {
    auto* Editor = static_cast<QPlainTextEdit*>(Form1->Memo1->Handle());
    Editor->selectAll();
    for (const std::string& Line : Lines) {
      QTest::keyClicks(Editor, QString::fromStdString(Line));
      QTest::keyClick(Editor, Qt::Key_Return);
    }
  }
};

TEST_F(TranslatedWindow, ARedCellExplainsItselfInTheUsersLanguage) {
  const LanguageCase* L = RunningLanguage();
  ASSERT_NE(L, nullptr);
  std::vector<std::string> Lines = ExampleLines();
  Lines[8] = "0,0,7,0,15,4,17";  // 12 moves from (3,4) to (5,3), no knight's move from 11
  Lines[10] = "0,0,12,0,3,18,0";
  TypePuzzle(Lines);
  Calc();
  EXPECT_EQ(HoverTooltip(Form1->StringGrid2, 2, 4), L->KnightsMove);
  EXPECT_EQ(HoverTooltip(Form1->StringGrid2, 5, 1), "");

  Lines = ExampleLines();
  Lines[1] = "1u 1u 3u 4u 5u 6u 2u";  // the pair 1-1 again, in column 2 of rows 1 and 2
  TypePuzzle(Lines);
  Calc();
  EXPECT_EQ(HoverTooltip(Form1->StringGrid1, 1, 0), L->RepeatedPair);
  EXPECT_EQ(HoverTooltip(Form1->StringGrid1, 1, 1), L->RepeatedPair);
}

TEST_F(TranslatedWindow, TheFormsOwnTextsStayAsTheFormGivesThem) {
  ASSERT_NE(RunningLanguage(), nullptr);
  EXPECT_EQ(Form1->Caption(), "7. Stravo  v1.0");
  EXPECT_EQ(Form1->Button1->Caption(), "Calc");
  EXPECT_EQ(Form1->Label2->Caption(), "Dominoes");
  EXPECT_EQ(Form1->Label1->Caption(), "Jump");
  EXPECT_EQ(Form1->Label3->Caption(), "Value order");
  EXPECT_EQ(MemoLines(), ExampleLines());
}

TEST_F(TranslatedWindow, QtsOwnMenuEntriesComeFromQtsTranslationsAndOursFromOurs) {
  const LanguageCase* L = RunningLanguage();
  ASSERT_NE(L, nullptr);
  // The memo's menu opens on its viewport, where the right click lands.
  QWidget* Viewport = static_cast<QPlainTextEdit*>(Form1->Memo1->Handle())->viewport();
  bool FoundQts = false;
  bool FoundOurs = false;
  std::vector<std::string> Seen;
  for (const MenuEntrySeen& Entry : UseContextMenu(Viewport, "")) {
    Seen.push_back(Entry.Caption);
    FoundQts = FoundQts || Entry.Caption.starts_with(L->QtCopy);
    FoundOurs = FoundOurs || Entry.Caption == L->BestPath;
  }
  EXPECT_TRUE(FoundQts) << "no entry " << L->QtCopy << " among " << testing::PrintToString(Seen);
  EXPECT_TRUE(FoundOurs) << "no entry " << L->BestPath << " among " << testing::PrintToString(Seen);
}

}  // namespace
