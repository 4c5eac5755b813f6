// Every reader of outside data, fed seeded damage of a good sample: each must throw one of our errors or read
// something, never crash, hang or allocate without bound. The sanitizers watch the rest.
#include <chrono>
#include <random>

#include <nlohmann/json.hpp>

#include "base/digest.h"
#include "base/error.h"
#include "base/json.h"
#include "base/signature.h"
#include "base/stream.h"
#include "common/config/client_log.pb.h"
#include "common/files/gzip.h"
#include "common/files/zip_reader.h"
#include "common/files/zip_writer.h"
#include "common/text/xml_helper.h"
#include "extras/ui/emoji_text.h"
#include "extras/ui/emoji_text_data.h"
#include "graph/params/relay_node.h"
#include "graph/storage/graph_node_utils.h"
#include "graph/storage/object_serializer.h"
#include "graph/types.h"
#include "host/assets/bundle.h"
#include "host/kcp/conversation.h"
#include "host/modules/module_digests.h"
#include "host/package/package_manifest.h"
#include "host/scene/scene_object.h"
#include "net/sessions/packetizer.h"
#include "resource/manifest/manifest_files.h"
#include "resource/tables/data_loader.h"
#include "support/host_test.h"
#include "support/resource/bundle_content.h"

/// Under the address sanitizer, any one allocation above 256 MiB ends the case with a report: no sample here, however
/// damaged, holds anything near that much, so such a request comes from a length that was believed.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=256:allocator_may_return_null=0"; }

namespace {

using base::Bytes;
using base::ByteSpan;

/// One damaged copy of `good`, the same for the same seed.
Bytes mutated(const Bytes& good, std::uint32_t seed) {
    // Every draw below comes from this one generator, so adding or reordering draws changes what
    // each seed produces. The distribution's algorithm is left to the standard library, so a seed
    // may give other damage with another library.
    std::mt19937 random(seed);
    // Gives 0 to n - 1. Zero is handled apart because n - 1 would wrap to the largest size_t and
    // allow any index.
    const auto below = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    Bytes bytes = good;
    // One to three damages, each applied to the result of the one before. The loop stops early
    // once a cut has emptied the copy, since the cases below need at least one byte to index.
    const int damages = 1 + static_cast<int>(below(3));
    for (int d = 0; d < damages && !bytes.empty(); ++d) {
        const std::size_t at = below(bytes.size());
        switch (below(6)) {
            case 0:  // bit flips
                // Flips one to four bits at positions of their own, without using `at`. The count
                // is drawn once, in the initializer. Two flips of the same bit cancel, so a copy
                // can equal the good sample.
                for (std::size_t i = 0, n = 1 + below(4); i < n; ++i)
                    bytes[below(bytes.size())] ^= std::byte(1u << below(8));
                break;
            case 1:  // cut
                // `at` is at most size - 1, so a cut removes at least one byte, and at 0 it
                // removes them all.
                bytes.resize(at);
                break;
            case 2: {  // a duplicated run
                // Up to 64 bytes, limited to what follows `at`: with 10 bytes and `at` 7, at most
                // 3 are repeated.
                const std::size_t length = std::min(bytes.size() - at, 1 + below(64));
                // The run is copied out first, because insert must not be given iterators into the
                // vector it changes.
                const Bytes run(bytes.begin() + at, bytes.begin() + at + length);
                bytes.insert(bytes.begin() + at, run.begin(), run.end());
                break;
            }
            case 3: {  // an inserted run of noise
                // Adds 1 to 32 random bytes without overwriting any, so everything from `at` on
                // moves back and stored offsets no longer fit.
                Bytes run(1 + below(32));
                for (std::byte& b : run) b = std::byte(below(256));
                bytes.insert(bytes.begin() + at, run.begin(), run.end());
                break;
            }
            case 4: {  // a huge length, in either byte order
                // Values at the edges of 32-bit arithmetic: 0x7fffffff is the largest signed
                // value, 0x80000000 turns negative when read as signed, and 0xfffffff0 wraps to 0
                // when 16 is added.
                static constexpr std::uint32_t huge[] = {0xffffffffu, 0x7fffffffu, 0x80000000u, 0x00ffffffu,
                                                         0xfffffff0u};
                const std::uint32_t value = huge[below(std::size(huge))];
                const bool little = below(2) == 0;
                // For 0x00ffffff, little order writes ff ff ff 00 and big order 00 ff ff ff. Close
                // to the end, only the bytes that still fit are overwritten, so the copy keeps its
                // length.
                for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
                    bytes[at + i] = std::byte(value >> (little ? 8 * i : 8 * (3 - i)));
                break;
            }
            default:  // a zeroed run
                // Clears 1 to 16 bytes, fewer at the end of the copy; the length stays the same.
                for (std::size_t i = at, end = std::min(bytes.size(), at + 1 + below(16)); i < end; ++i) bytes[i] = {};
        }
    }
    return bytes;
}

// Applies to each call of feed, so it scales the running time of every case. Raising it keeps the
// present seeds and adds new ones after them.
constexpr int mutationsPerReader = 300;

/// Feeds the good sample and then its damaged copies. The good one must read; a damaged one may read or throw one of
/// our errors. Anything else fails the case, naming the seed that reproduces it.
void feed(const Bytes& good, const std::function<void(ByteSpan)>& read) {
    // A failure here returns from feed alone: the damaged copies are skipped, but the case goes on
    // to its next feed.
    ASSERT_NO_THROW(read(good)) << "the good sample";
    for (std::uint32_t seed = 0x0b5e'0000u; seed < 0x0b5e'0000u + mutationsPerReader; ++seed) {
        const Bytes bytes = mutated(good, seed);
        // Started after the copy is made, so only the reader's own time counts.
        const auto start = std::chrono::steady_clock::now();
        try {
            read(bytes);
        } catch (const base::Error&) {
        } catch (const std::exception& e) {
            // Standard exceptions such as std::bad_alloc or std::out_of_range end up here, so a
            // reader has to turn them into base::Error itself.
            ADD_FAILURE() << "seed " << seed << " threw a foreign error: " << e.what();
        }
        // Checked whether the read returned or threw. It reports a slow read afterwards and does
        // not interrupt one.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "seed " << seed;
    }
}

std::string_view text(ByteSpan bytes) { return base::asText(bytes); }

/// Named as the file, so that `-R bad_bytes` picks these cases out.
struct bad_bytes : support::HostTest {
    // GoogleTest builds a new fixture object for each case, so this is evaluated anew for each.
    base::Path root = scratchFolder();
};

TEST_F(bad_bytes, JsonAndXml) {
    feed(base::toBytes(R"({"name":"turret","level":[1,2,3],"aim":{"x":0.5,"y":-2e3},"on":true,"tag":null})"),
         [](ByteSpan bytes) { (void)base::parseJson(text(bytes)); });
    // A declaration, a comment, an entity and a CDATA section give the damage different kinds of
    // markup to hit.
    feed(base::toBytes(R"(<?xml version="1.0"?><map w="3" h="2"><!-- c --><row v="1,2,3">a &amp; b</row>)"
                       R"(<row v="4,5,6"><![CDATA[x<y]]></row></map>)"),
         [](ByteSpan bytes) {
             // Damaged text can still be well-formed XML, so the attributes are converted to
             // numbers too. In the good sample "w" belongs to the map and not to its rows, so an
             // absent attribute must read without an error.
             for (const auto& row : ovix::common::XmlHelper::LoadXml(text(bytes)).FindChilds("row")) {
                 (void)row.AttributeInts("v");
                 (void)row.AttributeUint("w");
             }
         });
}

TEST_F(bad_bytes, RichTextAndItsEmojiTable) {
    const auto font = std::make_shared<host::ui::Font>();
    // Mixes both line endings, an empty line and keys of different lengths.
    const std::string goodTable =
        "id\tkey\tframes\tx\ty\tsize\r\n1\t[1]\t1\t0.25\t0.5\t0.125\r\n"
        "2\t[12]\t3\t0\t0\t0.25\r\n\r\n3\t[123]\t2\t0.5\t0\t0.25\n";
    // Both feeds use this one path, with one argument damaged and the other good, so a failure
    // points to the damaged one.
    const auto show = [&](std::string_view content, std::string_view table) {
        const auto object = host::SceneObject::create("text");
        const auto emoji = host::makeAsset<host::TextAsset>(base::toBytes(table));
        object->addComponent<ovix::extras::EmojiTextData>(
            [&](ovix::extras::EmojiTextData& data) { data.emojiCfg = emoji; });
        const auto text = object->addComponent<ovix::extras::EmojiText>();
        text->setFont(font);
        text->setRectangle({0, 0, 80, 100});
        text->setText(std::string(content));
        host::ui::rebuildGraphics();
        host::destroyImmediately(object);
    };
    // Has quoted and unquoted links, a key that the table lacks ([9]) and multi-byte characters,
    // which damage can split.
    const std::string goodText = "Go <a href=shop>to the [12] shop</a> or <a href=\"home\">home</a> [1]x[123]你好[9]";
    feed(base::toBytes(goodText), [&](ByteSpan bytes) { show(text(bytes), goodTable); });
    feed(base::toBytes(goodTable), [&](ByteSpan bytes) { show(goodText, text(bytes)); });
}

TEST_F(bad_bytes, GzipAndZip) {
    base::MemoryStream packed;
    {
        // The inner scope ends the writer before the packed bytes are taken.
        ovix::common::GZipOutputStreamWithOutTime gzip(packed);
        gzip.IsStreamOwner = false;
        gzip.write(base::asBytes(std::string_view("a gzip member, a gzip member, a gzip member")));
        gzip.Finish();
    }
    feed(packed.take(), [](ByteSpan bytes) { (void)ovix::common::gunzip(bytes, 1 << 20); });

    base::writeFile(root / "a.txt", "first entry, first entry");
    base::writeFile(root / "b.txt", "second");
    const ovix::common::ZipInput inputs[] = {{"a.txt", root / "a.txt"}, {"dir/b.txt", root / "b.txt"}};
    ovix::common::writeZip(root / "z.zip", inputs);
    feed(base::readFile(root / "z.zip"), [](ByteSpan bytes) {
        // Opening the archive and reading its entries are both exercised, as damage to an entry's
        // data can leave the entry list intact. The count comes from the damaged bytes as well.
        const ovix::common::ZipReader zip(std::make_shared<base::MemoryStream>(Bytes(bytes.begin(), bytes.end())));
        for (std::size_t i = 0; i < zip.entryCount(); ++i) (void)zip.read(i, 1 << 20);
    });
}

TEST_F(bad_bytes, ManifestsAndSideFiles) {
    support::BundleContent content;
    content.add("a.ab", base::toBytes("first bundle"));
    // The dependency is set before manifestFile and manifestEntry serialize the manifest, so both
    // include it.
    content.add("b.zip", base::toBytes("second"), false, ovix::resource::Manifest::BundleType::ZipArchive)
        ->dependencies = {"a.ab"};
    const Bytes manifest = content.manifestFile();
    ovix::resource::ManifestEntry entry = content.manifestEntry();
    feed(manifest, [&](ByteSpan bytes) {
        // The size follows the copy, so a changed length alone does not contradict the entry: a
        // copy cut to 100 bytes gets size 100. The checksum stays that of the good file.
        entry.size = static_cast<int>(bytes.size());
        (void)ovix::resource::Helpers::ParseManifestStream(
            std::make_shared<base::MemoryStream>(Bytes(bytes.begin(), bytes.end())), entry, content.password());
    });

    // Past the cipher and the gzip member, the manifest is JSON.
    feed(base::toBytes(base::toJson(content.manifest())),
         [](ByteSpan bytes) { (void)base::fromJson<ovix::resource::Manifest>(text(bytes)); });

    // The file itself stays good, with the ten bytes its side file states; only the side file is
    // damaged.
    const base::Path file = root / "c.bin";
    base::writeFile(file, "0123456789");
    feed(base::toBytes(R"({"checksum":"abcd","size":10})"), [&](ByteSpan bytes) {
        // IsFileValid takes a path, so each copy has to be on disk before the call.
        base::writeFile(file.string() + ".meta", text(bytes));
        (void)ovix::resource::Helpers::IsFileValid(file, "abcd", 10);
    });
}

TEST_F(bad_bytes, EngineBundles) {
    const Bytes packed = host::BundleWriter()
                             .add("Assets/a.txt", "a text asset")
                             .add("b.scene", R"({"objects": [{"name": "b"}]})")
                             .finish();
    feed(packed, [](ByteSpan bytes) {
        // A null bundle is accepted as a refusal, just like one of our errors.
        if (const auto bundle = host::Bundle::open(Bytes(bytes.begin(), bytes.end()), "mutated")) {
            for (const char* path : {"Assets/a.txt", "b.scene"}) (void)bundle->load(path);
            // Every copy is opened under the same name, so each is unloaded, along with what was
            // loaded from it, before the next.
            bundle->unload(host::Bundle::Loaded::Destroy);
        }
    });
}

TEST_F(bad_bytes, Tables) {
    ovix::common::ClientLogOne row;
    row.set_typename_("login");
    row.set_paramint1(7);
    row.set_paramstr1("from the table");
    // Needs more than 32 bits, so the sample also holds a wide integer.
    row.set_paramlint1(1LL << 40);
    const std::string stored = row.SerializeAsString();
    // The protobuf wire format carries no checksum, so many damaged rows still parse, with other
    // values.
    feed(base::toBytes(stored), [](ByteSpan bytes) {
        (void)ovix::resource::DataLoaderUtils::deserializationDBData<ovix::common::ClientLogOne>(
            Bytes(bytes.begin(), bytes.end()));
    });
}

TEST_F(bad_bytes, GraphFiles) {
    ovix::graph::registerTypes();
    const auto graph = std::make_shared<Pb::Graph::BaseGraph>();
    graph->AddNode(Pb::Graph::BaseNode::CreateFromType(base::typeOf<Pb::Graph::RelayNode>()));
    graph->AddNode(Pb::Graph::BaseNode::CreateFromType(base::typeOf<Pb::Graph::RelayNode>()));
    // One reader serves both feeds below, so createGraph has to accept the plain object form as
    // well as the pickled one.
    const auto read = [](ByteSpan bytes) { (void)Pb::Graph::GraphNodeUtils::createGraph(bytes); };
    feed(Pb::Graph::writeObject(*graph), read);
    feed(Pb::Graph::GraphNodeUtils::SerializeGraph(*graph), read);  // pickled
}

TEST_F(bad_bytes, NetworkFramesAndKcpDatagrams) {
    // Three frames, each with a four-byte big-endian payload length, two more header bytes and the
    // payload. The lengths 2, 0 and 3 leave out the six header bytes, which makes 8 + 6 + 9 = 23
    // bytes.
    const Bytes wire = support::hex("00000002 0102 aabb  00000000 0009  00000003 0001 616263");
    feed(wire, [](ByteSpan bytes) {
        Tavrin::Net::StreamPacketizer packetizer;
        // Pieces of five bytes are shorter than a six-byte header, so even the first header
        // arrives split. The good sample comes as four pieces of five and one of three.
        for (std::size_t at = 0; at < bytes.size(); at += 5)
            packetizer.InputBytes(bytes, static_cast<int>(at),
                                  static_cast<int>(std::min<std::size_t>(5, bytes.size() - at)));
        while (const auto packet = packetizer.CreatePacket()) Tavrin::IO::HeldBuffer held(packet);
        // Takes the same bytes in a single call, and is reached only if the stream packetizer did
        // not throw.
        Tavrin::Net::StandPacketizer whole;
        whole.InputBytes(bytes, 0, static_cast<int>(bytes.size()));
        while (const auto packet = whole.CreatePacket()) Tavrin::IO::HeldBuffer held(packet);
    });

    Bytes datagram;
    {
        // Each output replaces the one before, so `datagram` ends up as the last one sent.
        host::kcp::Conversation sender(7, [&](ByteSpan out) { datagram.assign(out.begin(), out.end()); });
        sender.send(base::asBytes(std::string_view("a reliable message")));
        sender.update(100);  // Opens the congestion window; the next flush sends.
        sender.update(200);
    }
    // An empty sample would make every damaged copy empty too, and the feed would check nothing.
    ASSERT_FALSE(datagram.empty());
    feed(datagram, [](ByteSpan bytes) {
        // Has the sender's conversation number, 7; KCP refuses a datagram that carries another.
        host::kcp::Conversation receiver(7, [](ByteSpan) {});
        (void)receiver.input(bytes);
        Bytes message;
        // Drains every complete message; the loop needs no body.
        while (receiver.receive(message)) {
        }
        // Lets the receiver act on what it took in, such as sending acknowledgements, which the
        // empty callback discards.
        receiver.update(200);
    });
}

TEST_F(bad_bytes, PackageManifestsAndModuleDigests) {
    host::package::PackageManifest manifest;
    manifest.packageName = "MainPackage";
    manifest.packageVersion = "v1";
    manifest.bundleList = {{"b0", std::string(64, 'a'), 10}, {"b1", std::string(64, 'b'), 20}};
    // Refers to "b0" by its index in the bundle list, so damage to this digit can name a bundle
    // that is not there.
    manifest.bundleList[1].dependIDs = {0};
    manifest.assetList = {{"Assets/a.prefab", 0}, {"Assets/b.prefab", 1}};
    feed(base::toBytes(manifest.text()),
         [](ByteSpan bytes) { (void)host::package::PackageManifest::parse(text(bytes), "MainPackage"); });

    // The keys are new in each run, but the damage depends only on the seed and the list, so a
    // seed still gives the same damaged list.
    const auto [privateKey, publicKey] = base::newEd25519Keys();
    const std::string list =
        base::toHex(base::sha256(base::asBytes(std::string_view("m")))) + " Assets/code/m.dll.bytes\n" +
        base::toHex(base::sha256(base::asBytes(std::string_view("n")))) + " Assets/code/n.dll.bytes\n";
    // Covers the good list only, so in the first feed a changed copy no longer matches it.
    const Bytes signature = base::signEd25519(privateKey, base::asBytes(list));
    feed(base::toBytes(list), [&](ByteSpan bytes) {
        std::string error;
        (void)host::modules::ModuleDigestList::verify(publicKey, bytes, signature, error);
    });
    // The signature checks the text, so a damaged list only reaches the line reader when it is signed itself.
    feed(base::toBytes(list), [&](ByteSpan bytes) {
        std::string error;
        (void)host::modules::ModuleDigestList::verify(publicKey, bytes, base::signEd25519(privateKey, bytes), error);
    });
}

}  // namespace
