// Using a control's context menu as a user does: a right click opens it, an entry is chosen
// with the keyboard, and the menu closes.
#pragma once

#include <string>
#include <vector>

class QWidget;

struct MenuEntrySeen {
  std::string Caption;  // as shown, with any '&' and shortcut text
  bool Enabled = false;
  bool operator==(const MenuEntrySeen&) const = default;
};

// Opens Widget's context menu, notes its entries (separators left out), chooses the entry
// whose caption is Caption if it is there and enabled, and otherwise closes the menu. Returns
// the entries seen; none when no menu opened.
std::vector<MenuEntrySeen> UseContextMenu(QWidget* Widget, const std::string& Caption);
