/*
 * Reads GUI packages from JSON, keeps them in one registry and builds widget trees from their
 * components. The public addPackage forms fetch the description, from the built-in resources or
 * through a loader callback, and hand it to the private form that parses and registers it.
 * createObject then finds a component's JSON in the package and build() turns it into widgets,
 * recursing where components nest. Failures inside are thrown; the public forms of adding and
 * creating log them and return null.
 */
#include "host/gui/package.h"

#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/immortal.h"
#include "base/number.h"
#include "host/app/log.h"
#include "host/assets/asset_folder.h"
#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/loader.h"

namespace host::gui {
namespace {

using base::Json;

// State shared by all packages. One path holds one package, and adding it again returns the one
// already held.
struct Registry {
    base::OrderedMap<std::string, std::shared_ptr<Package>> byPath;  ///< By normalized asset path.
    std::string branch;
};

/// Paths with and without the extension name the same package.
std::string packageKey(std::string_view assetPath) {
    return normalizedAssetPath(base::Path(assetPath).replace_extension().string());
}

Registry& registry() {
    static base::Immortal<Registry> held;
    return *held;
}

// A member that is absent or null gives the fallback, while one of another kind is an error, so a
// mistyped description does not pass unnoticed.
std::string text(const Json& json, const char* member, std::string fallback = {}) {
    const auto found = json.find(member);
    if (found == json.end() || found->is_null()) return fallback;
    if (!found->is_string()) throw base::FormatError(std::string("\"") + member + "\" is not a text");
    return found->get<std::string>();
}

float number(const Json& json, const char* member, float fallback) {
    const auto found = json.find(member);
    if (found == json.end() || found->is_null()) return fallback;
    if (!found->is_number()) throw base::FormatError(std::string("\"") + member + "\" is not a number");
    return found->get<float>();
}

Color color(const Json& json, Color fallback) {
    const std::string html = text(json, "color");
    if (html.empty()) return fallback;
    // Only a missing colour falls back; one that cannot be parsed throws.
    const std::optional<Color> parsed = Color::parseHtml(html);
    if (!parsed) throw base::FormatError("Not a colour: " + html);
    return *parsed;
}

std::shared_ptr<Widget> make(const std::string& type) {
    if (type == "graph") return std::make_shared<Shape>();
    if (type == "text") return std::make_shared<TextField>();
    if (type == "richtext") return std::make_shared<RichTextField>();
    if (type == "progress") return std::make_shared<ProgressBar>();
    if (type == "button") return std::make_shared<Button>();
    if (type == "component") return std::make_shared<Component>();
    // Both loader kinds come from their factories, so an installed extension also applies to
    // widgets made from packages.
    if (type == "loader") return newLoader();
    if (type == "loader3d") return newLoader3D();
    throw base::FormatError("Unknown object type \"" + type + "\"");
}

void readGears(const Json& json, Widget& object) {
    const auto found = json.find("gears");
    if (found == json.end()) return;
    for (const Json& each : *found) {
        // "pages" and "texts" are optional and stay empty when left out.
        Gear gear{text(each, "controller"), {}, {}};
        if (const auto pages = each.find("pages"); pages != each.end()) gear.pages = pages->get<std::vector<int>>();
        if (const auto texts = each.find("texts"); texts != each.end())
            gear.texts = texts->get<std::vector<std::string>>();
        object.gears.push_back(std::move(gear));
    }
}

// Applies the members that widgets share, then those of particular kinds. A nested component
// passes through here twice, first with its own description and then with the entry that places
// it, so the defaults matter: size, colour and visibility stay when absent, the name is
// overwritten even then, and gears add up.
void readCommon(const Json& json, Widget& object) {
    object.name = text(json, "name");
    if (const auto rect = json.find("rect"); rect != json.end()) {
        const auto values = rect->get<std::vector<float>>();
        if (values.size() != 4) throw base::FormatError("\"rect\" needs four numbers");
        object.x = values[0];
        object.y = values[1];
        object.setSize(values[2], values[3]);
    }
    // Read after "rect", so it wins: a rect of [10, 20, 100, 50] with a size of [80, 40] gives 80
    // x 40 at (10, 20).
    if (const auto size = json.find("size"); size != json.end()) {
        const auto values = size->get<std::vector<float>>();
        if (values.size() != 2) throw base::FormatError("\"size\" needs two numbers");
        object.setSize(values[0], values[1]);
    }
    object.color = color(json, object.color);
    if (const auto visible = json.find("visible"); visible != json.end()) object.setVisible(visible->get<bool>());
    readGears(json, object);
    if (auto* field = object.asTextField()) {
        field->fontSize = number(json, "fontSize", field->fontSize);
        const std::string align = text(json, "align", "left");
        // Any word other than "center" and "right" means left.
        field->align = align == "center" ? Align::Center : align == "right" ? Align::Right : Align::Left;
        field->setText(text(json, "text"));
    }
    if (auto* button = object.asButton()) button->title = text(json, "title");
    // Setting the address starts the load at once, while the tree is still being built.
    if (auto* loader = dynamic_cast<Loader*>(&object)) loader->setUrl(text(json, "url"));
    // The content item is set only when a file is named, so a loader without one loads nothing.
    if (auto* loader = dynamic_cast<Loader3D*>(&object); loader && !text(json, "file").empty())
        loader->setContentItem(std::make_shared<Loader3D::ContentItem>(Loader3D::ContentItem{text(json, "file")}));
    if (auto* bar = object.asProgress()) {
        bar->max = number(json, "max", 100);
        bar->setValue(number(json, "value", 0));
    }
}

}  // namespace

std::shared_ptr<Package> Package::addPackage(std::string_view assetPath) {
    // A package already held is returned without reading the file again.
    if (const auto* held = registry().byPath.find(packageKey(assetPath))) return *held;
    try {
        std::optional<AssetFile> file = builtinResources().readFile(assetPath);
        if (!file) throw base::FileNotFoundError("No such package");
        // The explicit std::string selects the private overload, which takes the description's
        // text.
        return addPackage(std::string(assetPath), base::asText(file->bytes));
    } catch (const base::Error& error) {
        logError("Cannot add the GUI package " + std::string(assetPath) + ": " + error.what());
        return nullptr;
    }
}

std::shared_ptr<Package> Package::addPackage(std::string_view assetPath, LoadResource loader) {
    // For a package already held, the new loader is not used; the package keeps what it has.
    if (const auto* held = registry().byPath.find(packageKey(assetPath))) return *held;
    try {
        DestroyMethod destroyMethod = DestroyMethod::Destroy;
        // For "ui/Main" the loader is asked for "ui/Main_gui" with the extension ".bytes". Without
        // a loader nothing is found, which ends in the catch below.
        const Ref<Object> found =
            loader ? loader(std::string(assetPath) + "_gui", ".bytes", base::typeOf<TextAsset>(), destroyMethod)
                   : nullptr;
        const Ref<TextAsset> description = found.as<TextAsset>();
        if (!description) throw base::FileNotFoundError("No description");
        // The package receives the loader only after its description was accepted; loadItem uses
        // it from then on.
        auto package = addPackage(std::string(assetPath), description->text());
        package->_loader = std::move(loader);
        return package;
    } catch (const base::Error& error) {
        logError("Cannot add the GUI package " + std::string(assetPath) + ": " + error.what());
        return nullptr;
    }
}

Ref<Object> Package::loadItem(const Item& item, const base::Type& type) const {
    // Packages added without a loader give null for each item.
    if (!_loader || item.file.empty()) return nullptr;
    const base::Path file(item.file);
    DestroyMethod destroyMethod = DestroyMethod::Destroy;
    // The loader takes name and extension apart: "icons/a.png" is passed as "icons/a" and ".png".
    return _loader(base::Path(file).replace_extension().string(), file.extension().string(), type, destroyMethod);
}

// Parses a description and enters the package in the registry as the last step, so a description
// that fails leaves the registry as it was.
std::shared_ptr<Package> Package::addPackage(std::string assetPath, std::string_view description) {
    const std::string key = packageKey(assetPath);
    if (const auto* held = registry().byPath.find(key)) return *held;
    const Json json = base::parseJson(description);
    auto package = std::make_shared<Package>();
    package->_assetPath = std::move(assetPath);
    // Errors of the JSON library are turned into FormatError, because the callers catch only
    // base::Error.
    try {
        package->_name = text(json, "name");
        package->_id = text(json, "id", package->_name);
        if (const auto found = json.find("dependencies"); found != json.end())
            for (const Json& each : *found) package->_dependencies.push_back({text(each, "id"), text(each, "name")});
        if (const auto found = json.find("items"); found != json.end())
            for (const Json& each : *found)
                package->_items.push_back(
                    {static_cast<ItemType>(base::saturate(number(each, "type", 9))), text(each, "file")});
        // The components are copied out of the parsed document, which ends with this call, and are
        // read again for each object created. Without the member an empty object stands in, so
        // lookups simply find nothing.
        const auto found = json.find("components");
        package->_components = std::make_shared<const Json>(found == json.end() ? Json::object() : *found);
    } catch (const nlohmann::json::exception& error) {
        throw base::FormatError(error.what());
    }
    // A name is required because getByName and removePackage identify packages by it.
    if (package->_name.empty()) throw base::FormatError("A GUI package needs a name");
    registry().byPath[key] = package;
    return package;
}

// The registry is keyed by path, so this walks through it. Two paths may carry the same name; the
// first match is returned.
std::shared_ptr<Package> Package::getByName(std::string_view name) {
    for (const auto& [path, package] : registry().byPath)
        if (package->_name == name) return package;
    return nullptr;
}

void Package::removePackage(std::string_view name) {
    // Removes every package of that name. One that is still held elsewhere lives on, but can no
    // longer be found here.
    registry().byPath.eraseIf([name](const std::string&, const auto& package) { return package->_name == name; });
}

std::vector<std::shared_ptr<Package>> Package::packages() {
    // A copy, so callers may add or remove packages while they go through it.
    std::vector<std::shared_ptr<Package>> held;
    for (const auto& [path, package] : registry().byPath) held.push_back(package);
    return held;
}

std::shared_ptr<Widget> Package::createObject(std::string_view packageName, std::string_view componentName) {
    const auto package = getByName(packageName);
    return package ? package->createObject(componentName) : nullptr;
}

std::shared_ptr<Widget> Package::createObject(std::string_view componentName) const {
    if (!_components || !_components->is_object()) return nullptr;
    const auto found = _components->find(componentName);
    if (found == _components->end()) return nullptr;
    // Catches std::exception, since build() also lets errors of the JSON library through. One bad
    // child therefore gives up the whole object.
    try {
        auto object = build(*found, 0);
        // The name asked for replaces any name in the component's own description.
        object->name = std::string(componentName);
        object->asCom()->resourceUrl = "gui:" + _name + "/" + std::string(componentName);
        return object;
    } catch (const std::exception& error) {
        logError("Cannot create " + std::string(componentName) + " of " + _name + ": " + error.what());
        return nullptr;
    }
}

// Gives the shared string itself, so assigning to the result changes the branch for all packages.
std::string& Package::branch() { return registry().branch; }

std::shared_ptr<Widget> Package::build(const Json& description, int depth) const {
    // The outermost component has depth 0, so 33 levels are allowed. This is also what stops a
    // component that contains itself.
    if (depth > 32) throw base::FormatError("Components nest too deeply");
    auto component = std::make_shared<Component>();
    readCommon(description, *component);
    if (const auto found = description.find("controllers"); found != description.end())
        for (const Json& each : *found)
            component->addController(
                std::make_shared<Controller>(text(each, "name"), each.value("pages", std::vector<std::string>{})));
    if (const auto found = description.find("children"); found != description.end()) {
        for (const Json& each : *found) {
            const std::string type = text(each, "type", "graph");
            std::shared_ptr<Widget> child;
            if (type == "component") {
                const std::string inner = text(each, "component");
                // Nested components are looked up in this package only.
                const auto nested = _components->find(inner);
                if (nested == _components->end()) throw base::FormatError("No component \"" + inner + "\"");
                child = build(*nested, depth + 1);
                child->asCom()->resourceUrl = "gui:" + _name + "/" + inner;
            } else {
                child = make(type);
            }
            // For a nested component this comes after build() applied its own description, so the
            // entry's values win: a component sized 200 x 100 placed with a rect of [10, 20, 50,
            // 50] becomes 50 x 50.
            readCommon(each, *child);
            component->addChild(std::move(child));
        }
    }
    return component;
}

}  // namespace host::gui
