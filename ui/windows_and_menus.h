#pragma once
// The window stack and the menu list: what the windows and menus of the program hang from. One
// set for the program; resetWindowsAndMenus frees every window (without drawing) and every menu.

#include <memory>

namespace tolva {

struct Window;
struct Menu;

struct WindowsAndMenus {
  WindowsAndMenus();
  ~WindowsAndMenus();
  WindowsAndMenus(const WindowsAndMenus&) = delete;
  WindowsAndMenus& operator=(const WindowsAndMenus&) = delete;

  // The owner of the top window; every window owns the one below it.
  std::unique_ptr<Window> windowStack;
  // The menus in the order they were made, and the newest one.
  std::unique_ptr<Menu> menuList;
  Menu* lastMenu = nullptr;
};

WindowsAndMenus& windowsAndMenus();
void resetWindowsAndMenus();

}  // namespace tolva
