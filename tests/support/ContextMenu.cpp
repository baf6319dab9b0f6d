// Drives a real popup menu: opened by a right click's event, read, and chosen from with the
// keyboard.
#include "tests/support/ContextMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace {

QMenu* OpenMenu() {
  if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return Menu;
  for (QWidget* Top : QApplication::topLevelWidgets()) {
    if (auto* Menu = qobject_cast<QMenu*>(Top); Menu != nullptr && Menu->isVisible()) return Menu;
  }
  return nullptr;
}

}  // namespace

std::vector<MenuEntrySeen> UseContextMenu(QWidget* Widget, const std::string& Caption) {
  const QPoint At(5, 5);
  QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Widget->mapToGlobal(At));
  QApplication::sendEvent(Widget, &Event);
  QApplication::processEvents();
  std::vector<MenuEntrySeen> Seen;
  QMenu* Menu = OpenMenu();
  if (Menu == nullptr) return Seen;
  QAction* Chosen = nullptr;
  for (QAction* Action : Menu->actions()) {
    if (Action->isSeparator()) continue;
    Seen.push_back({Action->text().toStdString(), Action->isEnabled()});
    if (Action->text().toStdString() == Caption && Action->isEnabled()) Chosen = Action;
  }
  if (Chosen == nullptr) {
    Menu->close();
  } else {
    Menu->setActiveAction(Chosen);
    QTest::keyClick(Menu, Qt::Key_Return);
  }
  // The menu deletes itself when closed; let that and what the entry posted run.
  QApplication::processEvents();
  return Seen;
}
