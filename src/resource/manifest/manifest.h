#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/type_fwd.h"

// The records that describe the content of the bundle back end. Each is stored as JSON under its field names.
namespace ovix::resource {

/// A stored file.
struct FileEntry {
    std::string name;
    int size = 0;          ///< As stored.
    int rsize = 0;         ///< Once decrypted.
    std::string checksum;  ///< CRC-16 of the stored bytes, as four lower-case digits.

    static void describe(base::TypeBuilder<FileEntry>& type);
};

/// The content of the checksum file, which describes the manifest file.
struct ManifestEntry {
    std::string name;  ///< It enters the key derivation.
    int size = 0;
    int rsize = 0;
    std::string checksum;
    int chunkSize = 0;

    static void describe(base::TypeBuilder<ManifestEntry>& type);
};

/// One build of the content: its bundles, and what each of them holds.
struct Manifest {
    static constexpr std::string_view ManifestFileName = "manifest.pkg";
    static constexpr std::string_view ChecksumFileName = "checksum.txt";
    static constexpr std::string_view EmbeddedManifestFileName = "streamingassets-manifest.json";
    static constexpr std::string_view EmbeddedBundlesBasePath = "packages";
    static constexpr std::string_view EncryptionSalt = "VORK";
    static constexpr std::string_view AssetListDataExt = ".bytes";

    enum class BundleType { AssetBundle = 0, ZipArchive = 1, FileList = 2, RawFile = 3 };

    /// Flags.
    enum class BundleLoad { Startup = 1, Important = 2, Normal = 4, Optional = 8, Any = 15 };

    struct BundleInfo {
        BundleType type = BundleType::AssetBundle;
        BundleLoad load{};
        bool encrypted = false;
        int rsize = 0;
        int priority = 0;  ///< A larger number is fetched earlier.
        std::string name;  ///< Of the file, on the server and in the local root.
        int size = 0;
        std::string checksum;
        std::string comment;  ///< A free label, by which bundles can be selected.
        std::string tag;
        std::vector<std::string> dependencies;
        std::vector<std::string> assets;
        std::vector<FileEntry> files;  ///< The loose files that a file-list bundle stands for.

        bool startup() const { return load == BundleLoad::Startup; }

        static void describe(base::TypeBuilder<BundleInfo>& type);
    };

    struct ResIdInfo {
        std::string key;    ///< "pack_group_res"
        std::string value;  ///< The asset's path.

        static void describe(base::TypeBuilder<ResIdInfo>& type);
    };

    int chunkSize = 0;  ///< Of every encrypted bundle.
    int build = 0;
    int timestamp = 0;
    std::string tag;
    std::vector<std::shared_ptr<BundleInfo>> bundles;
    /// Absent keeps the id table that is installed; a list, even an empty one, replaces it.
    std::optional<std::vector<ResIdInfo>> resIdPaths;

    static void describe(base::TypeBuilder<Manifest>& type);
};

/// Records are shared, since the download queue tells them apart by identity.
using BundleInfoPtr = std::shared_ptr<Manifest::BundleInfo>;
using BundleInfoList = std::vector<BundleInfoPtr>;

/// The bundles that ship in the application package.
struct EmbeddedManifest {
    std::vector<FileEntry> bundles;

    static void describe(base::TypeBuilder<EmbeddedManifest>& type);
};

/// The content of a file-list bundle.
struct FileListManifest {
    std::vector<FileEntry> files;

    static void describe(base::TypeBuilder<FileListManifest>& type);
};

/// The side file that marks a local file as verified.
struct Metadata {
    static constexpr std::string_view Ext = ".meta";

    std::string checksum;
    int size = 0;

    static void describe(base::TypeBuilder<Metadata>& type);
};

}  // namespace ovix::resource
