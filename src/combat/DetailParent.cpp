/*
 * Exposes the container's link to its car as a field.
 */
#include "combat/DetailParent.h"

#include "combat/ParentCalculater.h"

namespace game {

void DetailParent::Fields(engine::FieldVisitor& v) { v("_parentCalculater", _parentCalculater); }

}  // namespace game
