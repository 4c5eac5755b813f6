#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/json.h"
#include "host/gui/widget.h"
#include "host/scene/object.h"

namespace host::gui {

/// A set of components, described in one JSON file:
///
///     {"name": "hud", "id": "h01", "dependencies": [{"id": "c01", "name": "common"}],
///      "items": [{"type": 4, "file": "hud_atlas0.png"}],
///      "components": {"bar": {"size": [400, 40], "controllers": [{"name": "c1", "pages": ["a", "b"]}],
///                             "children": [{"name": "title", "type": "text", "rect": [0, 0, 400, 40], ...}]}}}
///
/// A child's "type" is "graph", "text", "richtext", "progress", "button", "loader" (an image from "url"), "loader3d"
/// (the content item "file") or "component" (with "component" naming one of the same package); each may have "color"
/// ("#rrggbb" or "#rrggbbaa"), "visible", "text", "fontSize", "align", "title", "max", "value" and "gears"
/// ([{"controller", "pages", "texts"}]).
class Package {
public:
    enum class ItemType { Image = 0, Component = 3, Atlas = 4, Sound = 5, Font = 8, Misc = 9 };

    /// What the toolkit does with an object that a loader gave it, once it no longer needs it.
    enum class DestroyMethod { Destroy, Unload, None, ReleaseTexture, Custom };
    /// Gives the object of a package's file: (name without extension, extension with its dot, the class wanted, out
    /// how to let go of it). Null when there is none.
    using LoadResource = std::function<Ref<Object>(const std::string& name, const std::string& extension,
                                                   const base::Type& type, DestroyMethod& destroyMethod)>;

    struct Dependency {
        std::string id, name;
    };
    struct Item {
        ItemType type = ItemType::Misc;
        std::string file;
    };

    /// Reads the package from the built-in resources at `assetPath`, with or without an extension. A path that was
    /// added before gives the package held for it. Logs an error and gives null when it is missing or malformed.
    static std::shared_ptr<Package> addPackage(std::string_view assetPath);
    /// Asks `loader` for the description, a text asset named `assetPath` + "_gui" with the extension ".bytes", and
    /// later for the files of its items. Logs an error and gives null when it has none or it is malformed.
    static std::shared_ptr<Package> addPackage(std::string_view assetPath, LoadResource loader);
    /// From a description already read; `assetPath` is what a later `addPackage` of the same path finds.
    static std::shared_ptr<Package> addPackage(std::string assetPath, std::string_view description);
    static std::shared_ptr<Package> getByName(std::string_view name);
    /// Does nothing for a name that is not held. Objects made from it live on.
    static void removePackage(std::string_view name);
    /// Those held, in the order added.
    static std::vector<std::shared_ptr<Package>> packages();

    /// A new object of the component, or null when the package or the component is missing.
    static std::shared_ptr<Widget> createObject(std::string_view packageName, std::string_view componentName);
    std::shared_ptr<Widget> createObject(std::string_view componentName) const;

    /// The language variant of the files that are loaded, such as "en"; empty for none.
    static std::string& branch();

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    const std::string& assetPath() const { return _assetPath; }
    const std::vector<Dependency>& dependencies() const { return _dependencies; }
    const std::vector<Item>& items() const { return _items; }
    /// The object of an item's file, through the loader that the package was added with; null without one.
    Ref<Object> loadItem(const Item& item, const base::Type& type) const;

private:
    std::shared_ptr<Widget> build(const base::Json& description, int depth) const;

    std::string _name, _id, _assetPath;
    std::vector<Dependency> _dependencies;
    std::vector<Item> _items;
    std::shared_ptr<const base::Json> _components;  ///< By name.
    LoadResource _loader;
};

}  // namespace host::gui
