/*
 * Holds the one program-wide window stack and menu list, built on first use; resetting frees both
 * chains.
 */
#include "ui/windows_and_menus.h"

#include "ui/menus.h"
#include "ui/window_stack.h"

namespace tolva {

WindowsAndMenus::WindowsAndMenus() = default;
WindowsAndMenus::~WindowsAndMenus() = default;

WindowsAndMenus& windowsAndMenus() {
  static WindowsAndMenus state;
  return state;
}

void resetWindowsAndMenus() {
  WindowsAndMenus& state = windowsAndMenus();
  state.windowStack.reset();
  state.menuList.reset();
  // lastMenu pointed into the freed list.
  state.lastMenu = nullptr;
}

}  // namespace tolva
