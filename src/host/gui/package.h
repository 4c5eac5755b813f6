#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/json.h"
#include "host/gui/widget.h"

namespace host::gui {

/// A set of components, described in one JSON file:
///
///     {"name": "hud", "id": "h01", "dependencies": [{"id": "c01", "name": "common"}],
///      "items": [{"type": 4, "file": "hud_atlas0.png"}],
///      "components": {"bar": {"size": [400, 40], "controllers": [{"name": "c1", "pages": ["a", "b"]}],
///                             "children": [{"name": "title", "type": "text", "rect": [0, 0, 400, 40], ...}]}}}
///
/// A child's "type" is "graph", "text", "richtext", "progress", "button" or "component" (with "component" naming one
/// of the same package); each may have "color" ("#rrggbb" or "#rrggbbaa"), "visible", "text", "fontSize", "align",
/// "title", "max", "value" and "gears" ([{"controller", "pages", "texts"}]).
class Package {
public:
    enum class ItemType { Image = 0, Component = 3, Atlas = 4, Sound = 5, Font = 8, Misc = 9 };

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

private:
    std::shared_ptr<Widget> build(const base::Json& description, int depth) const;

    std::string _name, _id, _assetPath;
    std::vector<Dependency> _dependencies;
    std::vector<Item> _items;
    std::shared_ptr<const base::Json> _components;  ///< By name.
};

}  // namespace host::gui
