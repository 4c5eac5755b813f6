/*
 * Turns the JSON of a scene or a template into scene objects. HierarchyReader walks the document
 * depth first, creates the objects and notes their ids, and leaves component fields for a second
 * pass, so that a reference may point forward in the file. Everything is built outside any scene
 * and thus inactive, which lets a bad file be dropped without touching the world. Only then does
 * loadScene add a scene, move the finished roots into it and activate them.
 */
#include "host/scene/scene_file.h"

#include <nlohmann/json.hpp>

#include "host/scene/world.h"

namespace host {
namespace {

using base::Json;

/// The members of an object's JSON that are plain values.
struct ObjectRecord {
    std::string id;
    std::string name;
    std::string tag;
    bool active = true;
    int layer = 0;
    Vec3 position;
    Vec3 rotation;  ///< Euler angles.
    Vec3 scale{1};

    static void describe(base::TypeBuilder<ObjectRecord>& type) {
        type.field("$id", &ObjectRecord::id);
        OVIX_FIELDS(type, ObjectRecord, name, tag, active, layer, position, rotation, scale);
    }
};

const Json& listOf(const Json& owner, const char* member) {
    // Static because the function returns a reference, which must stay valid when the member is
    // absent.
    static const Json none = Json::array();
    const Json& list = owner.contains(member) ? owner[member] : none;
    if (!list.is_array()) throw base::FormatError(base::format("{0} must be an array", member));
    return list;
}

std::string textOf(const Json& owner, const char* member) {
    std::string text;
    if (owner.contains(member)) base::readJson(owner[member], base::viewOf(text));
    return text;
}

/// Builds a file's hierarchies as templates: first every object and component, then their fields, which may refer to
/// any of them.
class HierarchyReader {
public:
    explicit HierarchyReader(const AssetFile& file) : _file(file) {}

    /// `select` picks the list of roots out of the document.
    template <class Select>
    std::vector<Ref<SceneObject>> read(Select select) {
        try {
            // This copy must live until readFields is done: _unread keeps pointers to the
            // component values inside it.
            const Json roots = select(base::parseJson(base::asText(_file.bytes)));
            for (const Json& root : roots) readObject(root, nullptr);
            readFields();
            return _roots;
        } catch (const std::exception& error) {
            // Destroying the roots takes their descendants along, so a file that fails halfway
            // leaves no templates in the world.
            for (const Ref<SceneObject>& root : _roots) destroyImmediately(root);
            throw base::FormatError(_file.path + ": " + error.what());
        }
    }

private:
    void readObject(const Json& json, Transform* parent) {
        if (!json.is_object()) throw base::FormatError("a scene object must be a JSON object");
        // The file's name is the starting value for children as well as roots, and stands unless
        // the JSON overwrites it.
        ObjectRecord record{.name = _file.name()};
        base::readJson(json, base::viewOf(record));

        const Ref<SceneObject> object = SceneObject::createTemplate(record.name);
        Transform& transform = object->transform();
        transform.setParent(parent);
        // Recorded before anything below can throw, so that the cleanup in read finds this root
        // and whatever already hangs from it.
        if (!parent) _roots.push_back(object);
        transform.setLocalPosition(record.position);
        transform.setLocalEulerAngles(record.rotation);
        transform.setLocalScale(record.scale);
        // This only stores the object's own switch for now: without a scene the hierarchy stays
        // inactive.
        object->setActive(record.active);
        object->setLayer(record.layer);
        object->tag = record.tag;
        remember(record.id, object);

        for (const Json& component : listOf(json, "components")) addComponent(component, *object);
        for (const Json& child : listOf(json, "children")) readObject(child, &transform);
    }

    void addComponent(const Json& json, SceneObject& object) {
        const std::string name = textOf(json, "$type");
        const base::Type* type = base::findType(name);
        if (!type) throw base::FormatError(base::format("{0}: unknown component type \"{1}\"", object.name(), name));
        const Ref<Component> component = object.addComponent(*type);
        remember(textOf(json, "$id"), component);
        // The fields wait, because they may name an id that has not been read yet.
        _unread.emplace_back(component, &json);
    }

    void remember(const std::string& id, const Ref<Object>& object) {
        // An object without an id is left out, and no "$ref" can reach it. Scene objects and
        // components share one set of ids, so the same id on both is an error too.
        if (!id.empty() && !_byId.tryAdd(id, object)) throw base::FormatError("the id " + id + " is used twice");
    }

    void readFields() {
        // A value with "$ref" names an object of this file by id; the asset file's own references
        // handle the others.
        const base::JsonReferences references{.read = [this](const Json& json, const base::Type& wanted) {
            return json.contains("$ref") ? resolve(textOf(json, "$ref"), wanted)
                                         : _file.references().read(json, wanted);
        }};
        for (const auto& [component, json] : _unread) {
            try {
                base::readJson(*json, base::viewOf(*component), references);
            } catch (const base::FormatError& error) {
                throw base::FormatError(component->name() + ": " + error.what());
            }
        }
    }

    /// The id of a scene object also serves for one of its components.
    std::shared_ptr<base::Object> resolve(const std::string& id, const base::Type& wanted) const {
        Ref<Object> found = _byId.contains(id) ? _byId.at(id) : nullptr;
        // Say id "7" belongs to a scene object. A field that wants a Transform gets that object's
        // transform through getComponent, while one that wants a SceneObject, or its base Object,
        // gets the scene object itself.
        if (const auto object = found.as<SceneObject>();
            object && !wanted.isAssignableFrom(base::typeOf<SceneObject>()))
            found = object->getComponent(wanted);
        if (!found) throw base::FormatError(base::format("no {0} has the id {1}", wanted.fullName(), id));
        return found->shared_from_this();
    }

    const AssetFile& _file;
    std::vector<Ref<SceneObject>> _roots;
    base::OrderedMap<std::string, Ref<Object>> _byId;
    std::vector<std::pair<Ref<Component>, const Json*>> _unread;
};

}  // namespace

Ref<SceneObject> readTemplate(const AssetFile& file) {
    // The document is wrapped in an array of one, so read gives exactly one root or throws, and
    // front is valid.
    return HierarchyReader(file).read([](Json document) { return Json::array({std::move(document)}); }).front();
}

Scene loadScene(const AssetFile& file, LoadSceneMode mode) {
    const auto roots = HierarchyReader(file).read([](const Json& document) {
        if (!document.contains("objects")) throw base::FormatError("a scene must have \"objects\"");
        // The lambda returns the list by value. A reference would dangle, as the parsed document
        // is a temporary in read.
        return listOf(document, "objects");
    });

    World& world = World::instance();
    // Taken before addScene, so the new scene is not among those to unload.
    const std::vector<Scene> others = world.scenes();
    const Scene scene = world.addScene(file.path);
    if (mode == LoadSceneMode::Single) {
        // The new scene becomes active first, so objects created by hooks during the unloading do
        // not land in a scene that is about to go.
        scene.makeActive();
        for (const Scene other : others) world.unload(other);
    }
    // Every root is in place before the first hook runs.
    for (const Ref<SceneObject>& root : roots) world.setScene(*root, scene);
    // The hooks of an earlier root may have destroyed a later one, hence the test of each Ref.
    for (const Ref<SceneObject>& root : roots)
        if (root) world.activate(*root);
    return scene;
}

}  // namespace host
