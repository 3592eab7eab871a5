/*
 * Gives one function-static do-nothing listener, shared by default.
 */
#include "engine/table_events.h"

namespace tolva {

TableEvents& nullTableEvents() {
  static TableEvents none;
  return none;
}

}  // namespace tolva
