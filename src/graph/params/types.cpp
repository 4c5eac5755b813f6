/*
 * Adds the parameter, settings and relay types and the adapter base class to a module, so a new
 * parameter or settings alias also has to be entered in these lists.
 */
#include "graph/params/types.h"

#include "graph/params/parameter_node.h"
#include "graph/params/relay_node.h"
#include "graph/params/type_adapter.h"
#include "graph/params/typed_parameters.h"

namespace Pb::Graph {

void registerParameterTypes(base::Module& module) {
    module.add<ExposedParameter, ParameterNode, RelayNode, RelayNode::PackedRelayData, ITypeAdapter>();
    // Only the aliases are listed. The ModeSettings base of a range settings class has the same
    // stored name, so adding it would give two types one name.
    module.add<ExposedParameter::Settings, ColorSettings, FloatSettings, Vector2Settings, IntSettings,
               GradientSettings>();
    module.add<ColorParameter, FloatParameter, Vector2Parameter, Vector3Parameter, Vector4Parameter, IntParameter,
               Vector2IntParameter, Vector3IntParameter, DoubleParameter, LongParameter, BoolParameter, RectParameter,
               RectIntParameter, BoundsParameter, BoundsIntParameter, StringParameter, AnimationCurveParameter,
               GradientParameter, SceneObjectParameter, Texture2DParameter, RenderTextureParameter, MeshParameter,
               MaterialParameter>();
}

}  // namespace Pb::Graph
