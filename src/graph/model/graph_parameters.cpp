// The operations of BaseGraph on its exposed parameters.

#include "base/digest.h"
#include "graph/model/base_graph.h"
#include "graph/params/exposed_parameter.h"
#include "graph/storage/object_serializer.h"
#include "host/app/log.h"

namespace Pb::Graph {
namespace {

// The first match in list order wins, so a later parameter with the same name is not found by it.
// Null entries are passed over, and no match gives null.
ParameterPtr findParameter(const BaseGraph& graph, std::string ExposedParameter::*key, std::string_view wanted) {
    for (const ParameterPtr& parameter : graph.exposedParameters)
        if (parameter && *parameter.*key == wanted) return parameter;
    return nullptr;
}

}  // namespace

std::optional<std::string> BaseGraph::AddExposedParameter(std::string name, const base::Type& type, base::Value value) {
    const ParameterPtr parameter = createIfDerived<ExposedParameter>(type);
    if (!parameter) {
        host::logError(base::format("Can't add parameter of type {0}, the type doesn't inherit from ExposedParameter.",
                                    type.fullName()));
        return std::nullopt;
    }
    const base::Type* valueType = parameter->GetValueType();
    // For a value kind the type's default takes the place of the caller's value. Otherwise, also
    // when the parameter gives no value type, the caller's value is used.
    parameter->Initialize(std::move(name), valueType && isValueKind(*valueType) ? valueType->defaultValue() : value);
    exposedParameters.push_back(parameter);
    onExposedParameterListChanged();
    return parameter->guid;
}

std::string BaseGraph::AddExposedParameter(ParameterPtr parameter) {
    // A fresh GUID replaces the one the parameter came with, so references to the old one no
    // longer lead to it. The list shares the caller's object.
    base::deref(parameter, "parameter").guid = base::newGuid();
    exposedParameters.push_back(parameter);
    onExposedParameterListChanged();
    return parameter->guid;
}

void BaseGraph::RemoveExposedParameter(const ParameterPtr& parameter) {
    // The listed parameter is looked up by GUID, so a different object with the same GUID serves
    // as well. The notice goes out even for null or an unknown GUID, unlike in the overload by
    // GUID.
    if (parameter) removeFirst(exposedParameters, GetExposedParameterFromGUID(parameter->guid));
    onExposedParameterListChanged();
}

// Taken by value, the GUID stays readable even if it came from a parameter that is destroyed while
// erasing.
void BaseGraph::RemoveExposedParameter(std::string guid) {
    if (std::erase_if(exposedParameters, [&](const ParameterPtr& each) { return each && each->guid == guid; }) > 0)
        onExposedParameterListChanged();
}

void BaseGraph::UpdateExposedParameter(std::string_view guid, const base::Value& value) {
    const ParameterPtr parameter = GetExposedParameterFromGUID(guid);
    if (!parameter) return;
    // An empty value skips the type check. A mismatch throws before the parameter is touched, so
    // no notice is sent either.
    if (!value.empty()) {
        const base::Type& wanted = base::deref(parameter->GetValueType(), "parameter's value type");
        if (!wanted.isAssignableFrom(*value.type())) {
            throw base::InvalidCastError("Type mismatch when updating parameter " + parameter->name + ": from " +
                                         wanted.fullName() + " to " + value.type()->qualifiedName());
        }
    }
    parameter->setValue(value);
    onExposedParameterModified(parameter);
}

void BaseGraph::UpdateExposedParameterName(ParameterPtr parameter, std::string name) {
    base::deref(parameter, "parameter").name = std::move(name);
    onExposedParameterModified(parameter);
}

ParameterPtr BaseGraph::GetExposedParameter(std::string_view name) const {
    return findParameter(*this, &ExposedParameter::name, name);
}

ParameterPtr BaseGraph::GetExposedParameterFromGUID(std::string_view guid) const {
    return findParameter(*this, &ExposedParameter::guid, guid);
}

bool BaseGraph::SetParameterValue(std::string_view name, const base::Value& value) {
    const ParameterPtr parameter = GetExposedParameter(name);
    // Unlike UpdateExposedParameter, this compares no types and calls no modified notice itself;
    // false means that the name was not found.
    if (parameter) parameter->setValue(value);
    return parameter != nullptr;
}

base::Value BaseGraph::GetParameterValue(std::string_view name) const {
    const ParameterPtr parameter = GetExposedParameter(name);
    // An empty result can mean a missing parameter or one whose value is empty.
    return parameter ? parameter->value() : base::Value();
}

}  // namespace Pb::Graph
