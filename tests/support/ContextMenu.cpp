// Drives a real popup menu: the menu runs its own event loop, so the choice is made from a
// timer that fires inside it.
#include "tests/support/ContextMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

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
  std::vector<MenuEntrySeen> Seen;
  QTimer::singleShot(0, [&] {
    QMenu* Menu = OpenMenu();
    if (Menu == nullptr) return;
    QAction* Chosen = nullptr;
    for (QAction* Action : Menu->actions()) {
      if (Action->isSeparator()) continue;
      Seen.push_back({Action->text().toStdString(), Action->isEnabled()});
      if (Action->text().toStdString() == Caption && Action->isEnabled()) Chosen = Action;
    }
    if (Chosen == nullptr) {
      Menu->close();
      return;
    }
    Menu->setActiveAction(Chosen);
    QTest::keyClick(Menu, Qt::Key_Return);
  });
  const QPoint At(5, 5);
  QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Widget->mapToGlobal(At));
  QApplication::sendEvent(Widget, &Event);
  return Seen;
}
