/*
 * Holds the program's one display memory, built on first call.
 */
#include "screen/display_memory.h"

namespace tolva {

DisplayMemory& displayMemory() {
  static DisplayMemory memory;
  return memory;
}

}  // namespace tolva
