#include "extras/types.h"

#include <gtest/gtest.h>

#include "base/module.h"
#include "base/type_builder.h"
#include "extras/debug/show_test_ui.h"
#include "extras/debug/ui_effect_previews.h"
#include "extras/grass/grass_terrian.h"
#include "extras/ui/marker_behaviours.h"
#include "extras/ui/type_writer.h"

namespace ovix::extras {
namespace {

// Scenes and templates name their behaviours, so a behaviour that is described but not registered cannot be authored.
TEST(ExtrasTypes, BehavioursOfEveryFolderAreKnownByName) {
    registerTypes();
    for (const base::Type* type :
         {&base::typeOf<ShowTestUI>(), &base::typeOf<extras::Test::UIEffectTest_Normal>(),
          &base::typeOf<GrassTerrian>(), &base::typeOf<TypeWriter>(), &base::typeOf<EmptyBehaviour>()})
        EXPECT_EQ(base::findType(type->fullName()), type) << type->fullName();
}

}  // namespace
}  // namespace ovix::extras
