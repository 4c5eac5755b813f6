#include "launcher/hotload/module_check.h"

#include "host/app/application.h"
#include "launcher/hotload/hot_update_entrance.h"
#include "resource/core/content_address.h"
#include "resource/core/resource_manager.h"

namespace GameRuntime {
namespace {

std::optional<base::ByteSpan> span(const std::optional<base::Bytes>& bytes) {
    return bytes ? std::optional<base::ByteSpan>(*bytes) : std::nullopt;
}

}  // namespace

std::optional<host::modules::ModuleDigestList> ModuleCheck::verify(const std::optional<base::Bytes>& list,
                                                                   const std::optional<base::Bytes>& signature,
                                                                   std::string& error) {
    return host::modules::ModuleDigestList::verify(host::application().setting(publicKeySetting), span(list),
                                                   span(signature), error);
}

void ModuleCheck::loadPackaged(Callback cb) {
    using ovix::resource::AssetPtr;
    using ovix::resource::ResourceManager;
    ResourceManager::LoadAsset(digestListPath, [cb](const AssetPtr& listAsset) {
        std::optional<base::Bytes> list = listAsset->isValid() ? listAsset->ReadAllBytes() : std::nullopt;
        ResourceManager::LoadAsset(std::string(digestListPath) + ".sig",
                                   [cb, list = std::move(list)](const AssetPtr& signatureAsset) {
                                       const std::optional<base::Bytes> signature =
                                           signatureAsset->isValid() ? signatureAsset->ReadAllBytes() : std::nullopt;
                                       std::string error;
                                       auto digests = verify(list, signature, error);
                                       cb(std::move(digests), std::move(error));
                                   });
    });
}

void ModuleCheck::download(const std::string& folderUrl, Callback cb) {
    const std::string list = ovix::resource::joinUrl(folderUrl, digestListFile);
    using Game::Helper::DownloaderHelper;
    DownloaderHelper::directDownloadDll(list, [list, cb](std::optional<base::Bytes> listBytes) {
        DownloaderHelper::directDownloadDll(
            list + ".sig", [cb, listBytes = std::move(listBytes)](std::optional<base::Bytes> signature) {
                std::string error;
                auto digests = verify(listBytes, signature, error);
                cb(std::move(digests), std::move(error));
            });
    });
}

}  // namespace GameRuntime
