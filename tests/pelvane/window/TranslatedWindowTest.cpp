// The triangle window under a German locale (ctest runs this program under de_DE.UTF-8): what
// a screen reader reads of the board is German, its counted cells with German plural forms,
// while the form's own texts stay exactly as the form gives them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <clocale>
#include <string>

#include "pelvane/Unit1.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

// The start sequence played into the empty board, as the English window test reads it.
const std::string PlayedRows =
    "Reihe 1: Gelb. Reihe 2: Rot, Blau, Grün. Reihe 3: Gelb, Grün, Blau, Gelb, Rot. "
    "Reihe 4: Gelb, Grün, Rot, Blau, Grün, Blau, Rot. "
    "Reihe 5: Gelb, Grün, Gelb, Grün, Blau, Gelb, Rot, Blau, Rot. "
    "Reihe 6: Gelb, Grün, Gelb, Grün, Rot, Blau, Grün, Blau, Rot, Blau, Rot.";
const std::string PlayedCount =
    " 5 Zellen zählen: Reihe 2 Zelle 2, Reihe 3 Zelle 2, Reihe 3 Zelle 4, Reihe 5 Zelle 4, "
    "Reihe 5 Zelle 6.";

class GermanWindow : public PelvaneWindow {
 protected:
  static QAccessibleInterface* Board() {
    return QAccessible::queryAccessibleInterface(Form1->Image1->Handle());
  }
  static std::string Description() { return Board()->text(QAccessible::Description).toStdString(); }
};

TEST_F(GermanWindow, TheBoardIsToldInGermanAndTheFormKeepsItsTexts) {
  const char* Locale = std::setlocale(LC_MESSAGES, nullptr);
  ASSERT_TRUE(Locale != nullptr && std::string(Locale).starts_with("de"))
      << "runs under '" << (Locale ? Locale : "")
      << "': is de_DE.UTF-8 generated (scripts/setup.sh)?";
  EXPECT_EQ(Board()->text(QAccessible::Name).toStdString(), "Brett");
  EXPECT_EQ(Description(), "Leeres Brett.");

  Click(Form1->Button2);  // ">": the first piece enters at the apex
  EXPECT_EQ(Description().substr(0, 24), "Reihe 1: Rot. Reihe 2: l");
  EXPECT_TRUE(Description().ends_with(" Fallend: Stein in Rot in Reihe 1 Zelle 1."))
      << Description();

  Click(Form1->Button3);  // "Clear"
  Click(Form1->Button1);  // ">>"
  EXPECT_EQ(Description(), PlayedRows + PlayedCount);
  EXPECT_EQ(Form1->Edit2->Text(), "5");

  EXPECT_EQ(Form1->Caption(), "9. Quindle");
  EXPECT_EQ(Form1->Button2->Caption(), ">");
  EXPECT_EQ(Form1->Button1->Caption(), ">>");
  EXPECT_EQ(Form1->Button3->Caption(), "Clear");
}

}  // namespace
