#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/stream.h"

// What the client lends the package manager. The services may be called on the main thread and, for decryption, on
// the manager's own threads; they keep no state that needs a lock.
namespace host::package {

/// A stored bundle that is about to be opened.
struct DecryptFileInfo {
    std::string bundleName;    ///< As the manifest names it; it enters the key of an encrypted bundle.
    std::string fileLoadPath;  ///< The local file.
};

/// Which files of a package the application package ships, so that they need no download.
class IBuildinQueryServices {
public:
    virtual ~IBuildinQueryServices() = default;
    virtual bool query(std::string_view packageName, std::string_view fileName) = 0;
};

/// Where the content server has a file of the package.
class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;
    virtual std::string getRemoteMainURL(std::string_view fileName) = 0;
    /// Tried when the main address fails.
    virtual std::string getRemoteFallbackURL(std::string_view fileName) = 0;
};

/// Files that a store delivered beside the application. Asked before the content server.
class IDeliveryQueryServices {
public:
    virtual ~IDeliveryQueryServices() = default;
    virtual bool query(std::string_view packageName, std::string_view fileName) = 0;
    virtual std::string getFilePath(std::string_view packageName, std::string_view fileName) = 0;
};

/// Opens bundles that the manifest marks as encrypted. Each form of `BundleForm` but `Plain` goes through these.
class IDecryptionServices {
public:
    virtual ~IDecryptionServices() = default;
    /// Where the engine bundle begins in a file of the form `Offset`.
    virtual std::uint64_t getFileOffset() = 0;
    /// The whole plain bundle of a file of the form `Memory`; nothing on failure.
    virtual std::optional<base::Bytes> readFileData(const DecryptFileInfo& fileInfo) = 0;
    /// A seekable stream that reads a file of the form `Stream` as the plain bundle.
    virtual std::shared_ptr<base::Stream> loadFromStream(const DecryptFileInfo& fileInfo) = 0;
    /// Of the reads that the engine makes through that stream.
    virtual std::uint32_t getManagedReadBufferSize() = 0;
};

}  // namespace host::package
