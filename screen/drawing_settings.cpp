/*
 * Keeps the program's one settings set; reset assigns fresh defaults.
 */
#include "screen/drawing_settings.h"

namespace tolva {

DrawingSettings& drawingSettings() {
  static DrawingSettings settings;
  return settings;
}

void resetDrawingSettings() {
  drawingSettings() = DrawingSettings{};
}

}  // namespace tolva
