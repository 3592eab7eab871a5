/*
 * Keeps the program's single HelpLayout in a function-local static, built on first use;
 * resetHelpLayout zeroes its numbers, drops the saved window stack and empties the entry
 * rectangle.
 */
#include "help/help_layout.h"

#include "ui/window_stack.h"

namespace tolva {

// Defined here, where Window is complete, because destroying the unique_ptr needs the full type.
HelpLayout::HelpLayout() = default;
HelpLayout::~HelpLayout() = default;

HelpLayout& helpLayout() {
  static HelpLayout layout;
  return layout;
}

void resetHelpLayout() {
  HelpLayout& layout = helpLayout();
  layout.helpLeft = layout.helpTop = layout.helpRight = layout.helpBottom = 0;
  layout.textX = layout.textY = layout.textLeft = layout.textRight = 0;
  layout.savedTopWindow.reset();
  layout.entryRect = Rect{};
}

}  // namespace tolva
