/*
 * Gives a graph's named values their identity, settings and copies, and turns the untyped
 * parameters of old graphs into typed ones. After loading, a value kept in the old field is taken
 * over. Migrate then finds the parameter class for the stored type name, creates a namesake with
 * the same guid, and hands it the old value if that fits.
 */
#include "graph/params/exposed_parameter.h"

#include "base/digest.h"
#include "base/immortal.h"
#include "graph/storage/object_serializer.h"
#include "graph/storage/utility_reflection.h"
#include "host/app/log.h"
#include "host/math/curve.h"

namespace Pb::Graph {
namespace {

using ClassesByValueType = std::unordered_map<const base::Type*, const base::Type*>;

ClassesByValueType collectParameterClasses() {
    ClassesByValueType classes;
    for (const base::Type* type : UtilityRefelection::GetChildrenTypes<ExposedParameter>()) {
        // The value type can only be asked of an instance, hence the sample. A class whose sample
        // reports none gets no entry, and of two classes with the same value type the later one
        // stays.
        const ParameterPtr sample = type->isAbstract() ? nullptr : createIfDerived<ExposedParameter>(*type);
        if (sample && sample->GetValueType()) classes[sample->GetValueType()] = type;
    }
    return classes;
}

const base::Type* parameterClassFor(const base::Type* valueType) {
    // Built at the first lookup and not refreshed, so a parameter class registered later is not in
    // it.
    static base::Immortal<ClassesByValueType> exposedParameterTypeCache(collectParameterClasses());
    const auto found = exposedParameterTypeCache->find(valueType);
    return found == exposedParameterTypeCache->end() ? nullptr : found->second;
}

}  // namespace

bool isValueKind(const base::Type& type) {
    switch (type.kind()) {
        case base::TypeKind::Bool:
        case base::TypeKind::Integer:
        case base::TypeKind::Real:
        case base::TypeKind::Enum: return true;
        case base::TypeKind::Record:
            // These two are records by kind but count as nullable here.
            return &type != &base::typeOf<host::Curve>() && &type != &base::typeOf<host::Gradient>();
        default: return false;
    }
}

void ExposedParameter::Initialize(std::string name, const base::Value& value) {
    // The guid has to come first, because resetSettings copies it into the new settings.
    guid = base::newGuid();
    resetSettings();
    this->name = std::move(name);
    setValue(value);
}

void ExposedParameter::resetSettings() {
    settings = CreateSettings();
    base::deref(settings, "settings").guid = guid;
}

std::optional<std::string> ExposedParameter::shortType() const {
    const base::Type* valueType = GetValueType();
    return valueType ? std::optional(std::string(valueType->shortName())) : std::nullopt;
}

void ExposedParameter::OnAfterDeserialize() {
    // A value that is still in its serialized form is not decoded here; oldValueAs does that
    // during migration.
    if (!serializedValue || serializedValue->value.empty()) return;
    setValue(serializedValue->value);
    host::logInfo("Migrated: " + serializedValue->value.toText() + " | " + serializedValue->serializedName);
    // Cleared after the log line has read it, so that a second run of the hook cannot overwrite a
    // newer value.
    serializedValue->value.reset();
}

ParameterPtr ExposedParameter::Migrate() const {
    const base::Type* valueType = base::findType(type);
    const base::Type* parameterClass = parameterClassFor(valueType);
    // This also covers an unknown type name: the table has no null key, so past this point
    // `valueType` is not null.
    if (!parameterClass) return nullptr;
    const ParameterPtr migrated = namesakeOfClass(*parameterClass);
    migrated->resetSettings();
    // A value that cannot be decoded must not cost the whole graph.
    host::guarded([&] {
        if (const base::Value old = oldValueAs(*valueType); !old.empty()) migrated->setValue(old);
    });
    return migrated;
}

base::Value ExposedParameter::oldValueAs(const base::Type& valueType) const {
    const auto fits = [&](const base::Type* given) { return !given || valueType.isAssignableFrom(*given); };
    base::Value old = value();
    if (old.empty() && serializedValue) {
        // A copy, because decoding fills in the value and this parameter must stay as it is.
        SerializableObject stored = *serializedValue;
        // Asked first, so that the file cannot have an instance of just any class created.
        if (stored.value.empty() && !stored.serializedValue.empty() && fits(base::findType(stored.serializedType)))
            stored.Deserialize();
        old = stored.value;
    }
    // The decoded value is judged by its own type, not by the name in the file.
    return fits(old.type()) ? old : base::Value();
}

ParameterPtr ExposedParameter::Clone() const {
    const ParameterPtr copy = namesakeOfClass(dynamicType());
    copy->settings = settings;
    // Goes through the virtual accessors, so that a derived class that keeps its value elsewhere
    // is copied too.
    copy->setValue(value());
    return copy;
}

ParameterPtr ExposedParameter::namesakeOfClass(const base::Type& parameterClass) const {
    // The class must be a concrete one derived from ExposedParameter. Settings and value are left
    // to the caller, and the fields for old graphs keep their defaults.
    const auto namesake = std::dynamic_pointer_cast<ExposedParameter>(parameterClass.create());
    namesake->guid = guid;
    namesake->name = name;
    namesake->input = input;
    return namesake;
}

bool ExposedParameter::Equals(const base::Object& other) const {
    // The class test comes first because it makes the cast valid.
    return typeid(other) == typeid(*this) && *this == static_cast<const ExposedParameter&>(other);
}

void ExposedParameter::Settings::describe(base::TypeBuilder<Settings>& type) {
    OVIX_FIELDS(type, Settings, isHidden, expanded, guid);
}

void ExposedParameter::describe(base::TypeBuilder<ExposedParameter>& builder) {
    OVIX_FIELDS(builder, ExposedParameter, guid, name, type, serializedValue, input, settings);
}

}  // namespace Pb::Graph
