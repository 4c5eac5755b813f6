#pragma once

#include "graph/model/fwd.h"
#include "graph/params/serializable_object.h"

namespace Pb::Graph {

/// Whether values of the type can never be null: numbers, vectors, colours and the like, but no text, curve or object.
bool isValueKind(const base::Type& type);

/// A named value of a graph. typed_parameters.h has the classes in use; this one itself is the untyped parameter of old
/// graphs.
class ExposedParameter : public base::Object {
public:
    /// For the editor.
    class Settings : public base::Object {
    public:
        /// The guid does not count.
        virtual bool Equals(const Settings& other) const {
            return isHidden == other.isHidden && expanded == other.expanded;
        }

        static void describe(base::TypeBuilder<Settings>& type);

        bool isHidden = false;
        bool expanded = false;
        std::string guid;
    };

    /// Gives the parameter a new guid and new settings as well.
    void Initialize(std::string name, const base::Value& value);

    virtual base::Value value() const { return _value; }
    virtual void setValue(const base::Value& value) { _value = value; }
    /// Here that of the current value, and null without one.
    virtual const base::Type* GetValueType() const { return value().type(); }
    std::optional<std::string> shortType() const;

    virtual void OnBeforeSerialize() {}
    /// Takes over the value that an old graph stored.
    virtual void OnAfterDeserialize();

    /// The typed parameter that takes this old one's place, or null when its type has no parameter class.
    ParameterPtr Migrate() const;
    /// The copy shares the settings.
    ParameterPtr Clone() const;

    /// By guid, whatever the classes.
    friend bool operator==(const ExposedParameter& a, const ExposedParameter& b) { return a.guid == b.guid; }
    /// By class and guid.
    bool Equals(const base::Object& other) const;

    static void describe(base::TypeBuilder<ExposedParameter>& type);

    std::string guid;
    std::string name;
    std::string type;                                   ///< Old graphs only: the name of the value's type.
    std::optional<SerializableObject> serializedValue;  ///< Old graphs only.
    bool input = true;                                  ///< For game code.
    std::shared_ptr<Settings> settings;

protected:
    virtual std::shared_ptr<Settings> CreateSettings() const { return std::make_shared<Settings>(); }

private:
    void beforeStore() final { OnBeforeSerialize(); }
    void afterLoad() final { OnAfterDeserialize(); }

    void resetSettings();
    ParameterPtr namesakeOfClass(const base::Type& parameterClass) const;
    /// Empty unless the old value fits.
    base::Value oldValueAs(const base::Type& valueType) const;

    base::Value _value;
};

}  // namespace Pb::Graph

template <>
struct std::hash<Pb::Graph::ExposedParameter> {
    std::size_t operator()(const Pb::Graph::ExposedParameter& parameter) const {
        return std::hash<std::string>()(parameter.guid);
    }
};
