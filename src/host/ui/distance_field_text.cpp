/*
 * Describes both text kinds through their scene bases alone; the members of DistanceFieldTextBase
 * are not listed.
 */
#include "host/ui/distance_field_text.h"

#include "base/type_builder.h"

namespace host::ui {

void DistanceFieldText::describe(base::TypeBuilder<DistanceFieldText>& type) { type.extends<Component>(); }
void DistanceFieldTextUI::describe(base::TypeBuilder<DistanceFieldTextUI>& type) { type.extends<Graphic>(); }

}  // namespace host::ui
