/*
 * Stores graphs and other objects as bytes, reads them back and checks what survives, including
 * files that are damaged, renamed or in an older form. Most graph tests start from one sample
 * graph whose classes come from a module loaded at run time, so these are reached by name through
 * reflection. The graph is written in two forms, both of which createGraph reads, and running the
 * loaded graph shows whether its values and connections still work. The later tests go beneath the
 * graph to shared and weak references between plain objects, and to the header of the pickled
 * form.
 */
#include <dlfcn.h>

#include "graph/graph_fixture.h"
#include "graph/storage/object_serializer.h"
#include "graph/storage/pickle.h"
#include "graph/storage/utility_attribute.h"
#include "host/assets/asset.h"

namespace Pb::Graph {
namespace {

using GraphNodeUtils::createGraph;
using support::hex;

// The module's classes have no declarations here, so their fields are reached by name. The name
// must exist in the object's dynamic type, since the lookup result is used directly.
base::Value fieldOf(base::Object& object, std::string_view name) {
    return object.dynamicType().findField(name)->get(base::viewOf(object));
}

void setField(base::Object& object, std::string_view name, const base::Value& value) {
    object.dynamicType().findField(name)->set(base::viewOf(object), value);
}

/// The new name must be as long as the old.
base::Bytes renamed(const base::Bytes& file, std::string_view from, std::string_view to) {
    // Replaces every occurrence, whether it is a class name, a field name or stored text, so
    // `from` must occur only where the change is meant.
    return base::toBytes(base::replaceAll(base::asText(file), from, to));
}

class GraphFile : public GraphTest {
protected:
    /// Prints 21, by way of classes from a loaded module.
    void buildQuest() {
        // The handle is not closed: the registered classes go on using the module's code.
        void* module = dlopen(support::loadableModule("game_nodes").c_str(), RTLD_NOW);
        reinterpret_cast<void (*)()> (&base::deref(static_cast<char*>(dlsym(module, "registerGameNodes"))))();

        graph = createIfDerived<BaseGraph>(*base::findType("quest.QuestGraph, quests"));
        setField(*graph, "title", "Dragon");
        // Added before all other nodes, so the tests can find it as `nodes[0]`.
        const NodePtr multiply = graph->AddNode(BaseNode::CreateFromType(*base::findType("quest.Multiply")));
        const auto reward = createIfDerived<BaseNodeData>(*base::findType("quest.Reward"));
        setField(*reward, "factor", 3);
        dynamic_cast<BaseLogicNode&>(*multiply).setNodeData(reward);

        const std::string gold = addParameter("gold", "IntParameter");
        graph->SetParameterValue("gold", 7);
        const auto relay = add<RelayNode>();
        const auto action = add<Action>();
        then(add<StartNode>(), action);
        link(addParameterNode(gold, ParameterAccessor::Get), "output", relay, "input");
        link(relay, "output", multiply, "in");
        link(multiply, "out", action, "a");
        graph->AddStickyNote(std::make_shared<StickyNote>("Mind the tail"));
        graph->OpenPinned(base::typeOf<Data>());
        // The parameter's 7 goes through the relay into Multiply, whose factor is 3, and the
        // action receives 7 * 3 = 21. This run also leaves the 7 in the node's "in" field, which
        // the storing test relies on.
        EXPECT_THAT(run(graph), ElementsAre("21"));
    }
};

TEST_F(GraphFile, AGraphOfModuleClassesIsStoredLoadedClonedAndRun) {
    UtilityRefelection::GetAllTypes();  // The module comes after this snapshot.
    buildQuest();
    for (const base::Bytes& file : {GraphNodeUtils::SerializeGraph(*graph), writeObject(*graph)}) {
        const GraphPtr loaded = createGraph(file);
        EXPECT_EQ(fieldOf(*loaded, "title").toText(), "Dragon");
        EXPECT_EQ(fieldOf(*loaded->nodes[0], "in").as<int>(), 7);
        // The run before storing computed 21, yet the loaded node reads -1: the output's value is
        // not carried over, whereas the input's is.
        EXPECT_EQ(fieldOf(*loaded->nodes[0], "out").as<int>(), -1);
        EXPECT_EQ(loaded->stickyNotes->at(0)->title, "Mind the tail");
        EXPECT_EQ(loaded->pinnedElements->at(0)->editorType.type, &base::typeOf<Data>());
        // An edge must refer to the graph it was loaded into, not to the one that was stored.
        for (const EdgePtr& edge : loaded->edges) EXPECT_EQ(edge->owner.lock(), loaded);
        loaded->OnGraphEnable();
        EXPECT_THAT(run(loaded->Clone()), ElementsAre("21"));
    }
    const InputAttribute* marker = nullptr;
    // This lookup succeeds only if types registered after the snapshot above are found as well.
    ASSERT_TRUE(
        UtilityAttribute::TryGetFieldAttribute(*UtilityRefelection::GetType("quest.Multiply", "quests"), "in", marker));
    EXPECT_EQ(marker->name, "In");
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(GraphFile, EveryParameterClassIsStored) {
    for (const base::Type* type : UtilityRefelection::GetChildrenTypes<ExposedParameter>())
        if (type != &base::typeOf<ExposedParameter>()) graph->AddExposedParameter(type->fullName(), *type);
    const GraphPtr loaded = reloaded();
    // The number of concrete parameter classes; it has to follow when one is added or removed.
    // Each parameter is named after its type, which keeps the names distinct for the lookup below.
    ASSERT_EQ(loaded->exposedParameters.size(), 23u);
    for (const ParameterPtr& parameter : graph->exposedParameters) {
        const ParameterPtr twin = loaded->GetExposedParameter(parameter->name);
        EXPECT_TRUE(twin->Equals(*parameter) && twin->settings->Equals(*parameter->settings)) << parameter->name;
    }
}

TEST_F(GraphFile, DamageThrowsOrLoads) {
    buildQuest();
    // Taken by value, because the loop damages the bytes in place.
    for (base::Bytes file : {GraphNodeUtils::SerializeGraph(*graph), writeObject(*graph)}) {
        for (std::size_t i = 0; i < file.size(); ++i) {
            // No proper beginning of a file may load, not even the empty one at i = 0.
            EXPECT_THROW(createGraph(std::span(file).first(i)), base::FormatError) << "cut at " << i;
            // Flips the lowest bit and then one of the other seven, by position: i = 0 gives 2, i
            // = 6 gives 128 and i = 7 gives 2 again. That reaches every bit position without
            // trying all eight on each byte.
            for (const std::byte bit : {std::byte{1}, std::byte(2 << i % 7)}) {
                file[i] ^= bit;
                // Both outcomes pass, a graph that loads and runs or an error of the base kind.
                // Any other exception, or a crash, fails the test.
                try {
                    const GraphPtr loaded = createGraph(file);
                    loaded->OnGraphEnable();
                    processorFor(loaded->Clone())->Run();
                } catch (const base::Error&) {
                }
                // A second flip restores the byte, so the file has only one damaged bit at a time.
                file[i] ^= bit;
            }
        }
    }
}

TEST_F(GraphFile, BytesThatDoNotReadAsAPlainGraphAreUnpickled) {
    buildQuest();
    const base::Bytes plain = writeObject(*graph);
    // A pickle whose payload was kept as it is reads too, though it holds the plain form right after its flags.
    base::Bytes kept{std::byte{0}};
    base::append(kept, plain);
    EXPECT_THAT(run(createGraph(kept)), ElementsAre("21"));

    // Whatever fails as a plain graph is tried as a pickle, so a damaged plain file reports what the pickle reader
    // makes of its first byte, "O".
    base::Bytes otherVersion = plain, trailing = plain;
    otherVersion[4] = std::byte{9};
    trailing.push_back(std::byte{0});
    // "O" is 0x4F, or 0100 1111 in binary. The pickle reader takes the version from the low three
    // bits, 111, which is the 7 in the message.
    for (const base::Bytes& file : {otherVersion, trailing, base::Bytes(plain.begin(), plain.end() - 1)})
        EXPECT_THAT([&] { createGraph(file); },
                    ThrowsMessage<base::FormatError>(HasSubstr("Pickle version 7 is not supported")));
}

TEST_F(GraphFile, WhatThisBuildLacksIsLeftOutAndWhatDoesNotFitIsRefused) {
    buildQuest();
    const base::Bytes file = writeObject(*graph);
    // The unknown class costs its node and the two edges on it, relay to Multiply and Multiply to
    // action. The rest of the graph still loads, with one error that names the class.
    const GraphPtr withoutClass = createGraph(renamed(file, "quest.Multiply", "quest.Divide__"));
    EXPECT_EQ(withoutClass->nodes.size(), graph->nodes.size() - 1);
    EXPECT_EQ(withoutClass->edges.size(), graph->edges.size() - 2);
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("quest.Divide__")));
    // An unknown field is skipped, so the factor 3 is lost and the run prints the bare 7 instead
    // of 21.
    EXPECT_THAT(run(createGraph(renamed(file, "factor", "tax___"))), ElementsAre("7"));
    // The two spaces pad the name to its old length. This class is known but is node data, not a
    // node, so the whole file is refused instead of leaving one node out.
    EXPECT_THROW(createGraph(renamed(file, "quest.Multiply", "quest.Reward  ")), base::FormatError);

    graph->edges.back()->inputFieldName = "no such port";
    EXPECT_EQ(reloaded()->edges.size(), graph->edges.size() - 1);
}

TEST_F(GraphFile, AVeryLongChainNeedsNoStack) {
    NodePtr last = add<Data>();
    while (graph->nodes.size() < 100'000) last = feed(last, add<Data>())->inputNode;
    const auto action = add<Action>();
    // The chain now has 100,000 nodes. Storing, loading, enabling and running all have to pass
    // along it, so one nested call per node in any of them could exhaust the stack.
    dynamic_cast<Data&>(*last).value = "end";
    feed(last, action);
    then(add<StartNode>(), action);
    graph = reloaded();
    graph->OnGraphEnable();
    EXPECT_THAT(run(graph), ElementsAre("end"));
}

TEST_F(GraphFile, OldGraphsAreMigrated) {
    const auto kept = addValue(1), lost = addValue(2);
    feed(lost, kept);
    // Three entries in the old node form: one good, one of an unknown class and one with broken
    // text. `lost` is not among them, so its edge to `kept` must go as well.
    graph->serializedNodes = {
        JsonSerializer::SerializeNode(*kept), {"No.Such, module", "{}"}, {base::typeOf<Data>().qualifiedName(), "{"}};
    const auto addOld = [&](const std::string& name, const std::string& type, base::Value value, std::string text) {
        const auto old = graph->serializedParameterList.emplace_back(std::make_shared<ExposedParameter>());
        old->guid = old->name = name;
        old->type = type;
        // The wrapper is built as a float whatever `type` says, and its text is then overwritten.
        // That allows a live value without text, text without a value, or neither.
        old->serializedValue.emplace(std::move(value), base::typeOf<float>(), name).serializedValue = std::move(text);
    };
    addOld("boxed", "float", 1.5f, "");
    addOld("text", "float", {}, "2.5");
    addOld("garbled", "float", {}, "2,5!");
    addOld("unknown", "No.Such", {}, "");

    const GraphPtr loaded = reloaded();
    ASSERT_EQ(loaded->nodes.size(), 1u);
    EXPECT_EQ(loaded->nodes[0]->GUID, kept->GUID);
    EXPECT_THAT(loaded->edges, IsEmpty());
    std::vector<std::string> parameters;
    for (const ParameterPtr& each : loaded->exposedParameters)
        parameters.push_back(each->guid + "=" + each->value().toText());
    // Guids and order are kept. The live value wins 1.5, the text is parsed to 2.5 and the
    // unreadable text falls back to 0, while the parameter of unknown type is left out.
    EXPECT_THAT(parameters, ElementsAre("boxed=1.5", "text=2.5", "garbled=0"));
    EXPECT_THAT(infos(), ElementsAre("Migrated: 1.5 | boxed"));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("FormatError"), HasSubstr("Can't migrate parameter of type No.Such")));
}

struct Holder : base::Object {
    std::string name;
    std::vector<std::shared_ptr<Holder>> owned;
    // Weak, so a child can point back to its owner without the two keeping each other alive.
    std::weak_ptr<Holder> back;
    base::Value box;

    // Leaves a record of the order in which loaded objects are told that they are complete.
    void afterLoad() override { trace.push_back(name); }
    static void describe(base::TypeBuilder<Holder>& type) { OVIX_FIELDS(type, Holder, name, owned, back, box); }
};

class StoredObjects : public GraphTest {
protected:
    StoredObjects() { base::Module::create("holders").add<Holder>(); }

    static std::shared_ptr<Holder> read(base::ByteSpan file) {
        return std::static_pointer_cast<Holder>(readObject(file, base::typeOf<Holder>()));
    }

    std::shared_ptr<Holder> root = std::make_shared<Holder>();
};

TEST_F(StoredObjects, KeepIdentityAndLoadOwnersLast) {
    const auto child = std::make_shared<Holder>();
    root->name = "root";
    // The same child twice with a null between, and once more in the box: loading must give one
    // shared object and keep the gap.
    root->owned = {child, nullptr, child};
    root->box = child;
    child->name = "child";
    child->back = root;
    child->box = base::ValueMap{{"list", base::ValueList{INT64_MIN, 0.25, hex("00ff"), &base::typeOf<Holder>(), {}}}};

    const auto loaded = read(writeObject(*root));
    const auto twin = loaded->box.as<std::shared_ptr<Holder>>();
    EXPECT_THAT(loaded->owned, ElementsAre(twin, nullptr, twin));
    EXPECT_EQ(twin->back.lock(), loaded);
    EXPECT_TRUE(twin->box == child->box);
    // A child is complete before its owner hears of it, so an owner's afterLoad may use what it
    // owns.
    EXPECT_THAT(trace, ElementsAre("child", "root"));
    EXPECT_THROW(createGraph(writeObject(*root)), base::FormatError);
}

TEST_F(StoredObjects, NameEngineObjectsThroughTheResolver) {
    const auto asset = host::makeAsset<host::TextAsset>();
    root->box = asset;
    // With no resolver set, the asset cannot be named and its place loads as empty.
    EXPECT_TRUE(read(writeObject(*root))->box.empty());
    // The first function names an object as it is written, the second finds it by that name on
    // reading. The loaded box then holds the very same asset, not a copy.
    engineReferenceResolver() = {[](base::Object&) { return "story"; },
                                 [asset](std::string_view name, const base::Type&) {
                                     return name == "story" ? asset->shared_from_this() : nullptr;
                                 }};
    EXPECT_EQ(read(writeObject(*root))->box.object(), asset.get());
}

TEST_F(StoredObjects, ThatCouldNotBeFreedAreRefused) {
    // The file ends with the root's last field; its box is made to refer to object 0, which is the root.
    root->box = true;
    base::Bytes file = writeObject(*root);
    file.end()[-3] = std::byte{10};
    file.end()[-2] = std::byte{0};
    // A box owns what it holds. A root inside its own box would keep its use count above zero for
    // good, so the reader refuses it.
    EXPECT_THAT([&] { read(file); }, ThrowsMessage<base::FormatError>(HasSubstr("owns itself")));

    Holder* last = root.get();
    // Hangs maxStoredDepth objects beneath the root, each owned by the one before, which with the
    // root itself is one level too many. Here it is the writer that refuses.
    for (int i = 0; i < maxStoredDepth; ++i) last = last->owned.emplace_back(std::make_shared<Holder>()).get();
    EXPECT_THROW(writeObject(*root), base::InvalidOperationError);
}

TEST(Pickle, TheHeaderIsAsShortAsTheDifferenceAllows) {
    EXPECT_THAT(pickle({}), IsEmpty());
    EXPECT_EQ(pickle(hex("010203")), hex("00 010203"));
    for (const std::size_t size : {200, 260, 265, 266, 267, 268, 270, 65'000, 100'000}) {
        const base::Bytes plain(size), pickled = pickle(plain);
        // The top two bits of the first byte tell how many bytes hold the size difference: 0, 1 or
        // 2 as they read, but 4 for code 3.
        const int code = std::to_integer<int>(pickled[0]) >> 6;
        const std::size_t difference = size - (pickled.size() - 1 - (code == 3 ? 4 : code));
        // The difference is the plain size less the packed payload. Up to 255 it takes one byte,
        // up to 65535 two, and beyond that four, as for the 100,000 bytes here. The sizes around
        // 266 straddle the first limit.
        EXPECT_EQ(code, 1 + (difference > 255) + (difference > 65535)) << size;
        // The cast keeps the low eight bits, so the difference is stored lowest byte first.
        EXPECT_EQ(pickled[1], std::byte(difference)) << size;
        EXPECT_EQ(unpickle(pickled), plain) << size;
    }
}

TEST(Pickle, BadHeadersAreRefusedBeforeAnythingIsAllocated) {
    // In the last case 0x40 means a one-byte difference, which is 5. With a payload of two bytes
    // the result should have 2 + 5 = 7 bytes, but only one comes out. The second case announces
    // two bytes of difference and has just one.
    const std::pair<const char*, const char*> cases[] = {
        {"01", "Pickle version 1 is not supported"},
        {"80 01", "Pickle is corrupted: Source buffer is too small."},
        {"c0 ffffffff 00", "Pickle is corrupted: "},
        {"c0 ffffff7f 00", "Pickle is corrupted: "},
        {"40 05 1041", "Expected 7 bytes but 1 has been decoded"},
    };
    for (const auto& each : cases)
        EXPECT_THAT([&] { unpickle(hex(each.first)); }, ThrowsMessage<base::FormatError>(HasSubstr(each.second)));
}

TEST(GraphNodeUtils, ARectangleComesBackFromTheVectorWithItsSizesSwapped) {
    const host::FixedVector4 vector = GraphNodeUtils::convertRect2Vec4({1, 2.5f, 3, -4});
    // The raw number is 2.5 with 32 fraction bits: 2 above them and 0x80000000 / 2^32 = 0.5
    // within. Width 3 and height -4 change places here, and converting back does not undo it.
    EXPECT_EQ(vector, (host::FixedVector4{1, host::Fixed::fromRaw(0x2'8000'0000), -4, 3}));
    EXPECT_EQ(GraphNodeUtils::convertVec42Rect(vector), (host::Rect{1, 2.5f, -4, 3}));
}

}  // namespace
}  // namespace Pb::Graph
