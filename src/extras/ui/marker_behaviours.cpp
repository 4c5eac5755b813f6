/*
 * Registers the base type and authored fields of behaviours that carry data or mark an object;
 * nothing here runs per frame.
 */
#include "extras/ui/marker_behaviours.h"

#include "base/type_builder.h"

namespace ovix::extras {

void UIButtonClickSound::describe(base::TypeBuilder<UIButtonClickSound>& type) {
    type.extends<host::Behaviour>();
    // The registered name is a separate string, so renaming the member alone leaves it unchanged.
    type.field("soundEvent", &UIButtonClickSound::soundEvent);
}

void AirWall::describe(base::TypeBuilder<AirWall>& type) {
    type.extends<host::Behaviour>();
    type.field("points", &AirWall::points);
    type.field("notConnectHeadTail", &AirWall::notConnectHeadTail);
}

// No field is registered, so only the base type is declared.
void EffectColorHelper::describe(base::TypeBuilder<EffectColorHelper>& type) { type.extends<host::Behaviour>(); }

void AutoStrechImage::describe(base::TypeBuilder<AutoStrechImage>& type) { type.extends<host::Behaviour>(); }

void EmptyBehaviour::describe(base::TypeBuilder<EmptyBehaviour>& type) { type.extends<host::Behaviour>(); }

}  // namespace ovix::extras
