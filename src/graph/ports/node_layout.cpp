/*
 * Turns the markers on a node class into a table of its ports and of the methods that customise
 * them. NodeLayout::of returns a cached layout or scans the class: it collects the marked fields,
 * binds methods to single fields, then binds methods to whole port types. Both kinds of binding
 * check the signature by reflection and wrap the method in a function that is given the node on
 * each call. A signature that does not fit is logged and the scan goes on.
 */
#include "graph/ports/node_layout.h"

#include "base/immortal.h"
#include "graph/model/attributes.h"
#include "graph/model/base_node.h"
#include "graph/model/serializable_edge.h"
#include "host/app/log.h"

namespace Pb::Graph {
namespace {

/// Empty unless the method is an instance method that takes exactly these and returns port descriptions.
template <class... Parameters>
std::function<PortDataList(BaseNode&, const Parameters&...)> bindBehavior(const base::Method& method) {
    const std::array wanted{&base::typeOf<Parameters>()...};
    // Types are compared by address, and their number and order must match. For a port type
    // behaviour, (string, string, Value) fits but (string, Value) does not.
    const bool fits = !method.isStatic && method.result && &method.result() == &base::typeOf<PortDataList>() &&
                      std::ranges::equal(method.parameters, wanted, {}, [](base::LazyType type) { return &type(); });
    if (!fits) return nullptr;
    // The method is captured by reference, so its description has to outlive the layout, and
    // layouts are never destroyed.
    return [&method](BaseNode& node, const Parameters&... arguments) {
        return method.call(&node, std::array{base::Value(arguments)...}).template as<PortDataList>();
    };
}

CustomPortTypeBehaviorDelegate bindTypeBehavior(const base::Method& method) {
    CustomPortTypeBehaviorDelegate behavior = bindBehavior<std::string, std::string, base::Value>(method);
    if (!behavior) {
        host::logException(base::ArgumentError("The signature of " + method.name + " does not fit a port behaviour"));
        host::logError(base::format("Cannot convert method {0} to a delegate of type {1}", method.toText(),
                                    "CustomPortTypeBehaviorDelegate"));
    }
    return behavior;
}

}  // namespace

const NodeLayout& NodeLayout::of(const base::Type& type, FieldList fields) {
    static base::Immortal<std::unordered_map<const base::Type*, std::vector<std::unique_ptr<NodeLayout>>>> layouts;
    // One class can have several layouts, one for each field list it was asked for. The same
    // fields in another order count as another list.
    auto& known = (*layouts)[&type];
    for (const auto& layout : known)
        if (layout->scannedFields == fields) return *layout;
    // Each layout has its own allocation, so references handed out earlier survive when the vector
    // grows. A plain `new` is used because make_unique cannot reach the private constructor.
    return *known.emplace_back(new NodeLayout(type, std::move(fields)));
}

NodeLayout::NodeLayout(const base::Type& type, FieldList fields) : type(type), scannedFields(std::move(fields)) {
    // The fields come first because bindFieldBehaviors looks them up by name, and the flag comes
    // last because it needs both kinds of behaviour.
    InitializeInOutDatas();
    bindFieldBehaviors(type);
    InitializeCustomPortTypeMethods();
    _hasAnyBehavior = std::ranges::any_of(nodeFields, [&](const auto& entry) { return hasBehavior(entry.second); });
}

bool NodeLayout::hasBehavior(const NodeFieldInformation& field) const {
    // The map's keys and valueType() are both reduced to the pointee, so a marker may name the
    // class or a pointer to it.
    return field.behavior || customPortTypeBehaviorMap.contains(&field.valueType());
}

void NodeLayout::InitializeInOutDatas() {
    for (const base::Field* field : scannedFields) {
        const auto* input = field->markers.find<InputAttribute>();
        const auto* output = field->markers.find<OutputAttribute>();
        if (!input && !output) continue;
        // A marker's name replaces the field's own name only when it is not empty. With both
        // markers on a field, the output's name wins, but the direction and `isMultiple` come from
        // the input.
        std::string name = field->name;
        if (input && !input->name.empty()) name = input->name;
        if (output && !output->name.empty()) name = output->name;
        // The key is the field's own name, not the displayed one, because behaviour markers refer
        // to it by that name.
        nodeFields[field->name] = {.name = std::move(name),
                                   .fieldName = field->name,
                                   .info = field,
                                   .input = input != nullptr,
                                   .isMultiple = input ? input->allowMultiple : output->allowMultiple};
    }
}

void NodeLayout::bindFieldBehaviors(const base::Type& declaringType) {
    // Base classes are bound first, so a derived class's behaviour for the same field replaces the
    // inherited one.
    if (declaringType.baseType()) bindFieldBehaviors(*declaringType.baseType());
    for (const base::Method& method : declaringType.ownMethods()) {
        const auto* marker = method.markers.find<CustomPortBehaviorAttribute>();
        if (!marker) continue;
        CustomPortBehaviorDelegate behavior = bindBehavior<EdgeList>(method);
        if (!behavior) {
            host::logError("The function " + method.toText() +
                           " cannot be converted to the required delegate format: CustomPortBehaviorDelegate");
        }
        if (NodeFieldInformation* field = nodeFields.find(marker->fieldName))
            field->behavior = std::move(behavior);
        else
            host::logError("Invalid field name for custom port behavior: " + method.toText() + ", " +
                           marker->fieldName);
    }
}

void NodeLayout::InitializeCustomPortTypeMethods() {
    // Base classes come last, so theirs is the behaviour that stays.
    for (const base::Type* each = &type; each; each = each->baseType()) {
        for (const base::Method& method : each->ownMethods()) {
            if (method.isPublic || !method.markers.find<CustomPortTypeBehavior>()) continue;
            const CustomPortTypeBehaviorDelegate behavior = bindTypeBehavior(method);
            // One method can carry a marker for each of several port types, so it is bound once
            // and the result is stored under each.
            for (const std::any& any : method.markers.all()) {
                if (const auto* marker = std::any_cast<CustomPortTypeBehavior>(&any))
                    customPortTypeBehaviorMap[&base::deref(marker->type, "port type").pointee()] = behavior;
            }
        }
    }
    // hasBehavior only asks whether a key exists, so entries left empty by a failed binding must
    // go, or their types would seem to have a behaviour.
    std::erase_if(customPortTypeBehaviorMap, [](const auto& entry) { return !entry.second; });
}

}  // namespace Pb::Graph
