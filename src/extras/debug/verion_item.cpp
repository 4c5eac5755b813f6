#include "extras/debug/verion_item.h"

#include <cstring>

#include "base/digest.h"
#include "base/files.h"
#include "base/format.h"
#include "base/stream.h"
#include "base/text.h"
#include "base/type_builder.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "common/files/zip_reader.h"
#include "extras/debug/remote_debug_util.h"
#include "host/app/log.h"
#include "host/app/preferences.h"
#include "host/modules/script_runtime.h"
#include "host/scene/scene_object.h"
#include "host/web/web_request.h"
#include "resource/core/content_address.h"

namespace ovix::extras {
namespace {

std::string codeKey(const std::string& name) { return name + "_recoderCodeVTool"; }
std::string resKey(const std::string& name) { return name + "_recoderResVTool"; }

}  // namespace

void VerionItem::onCreate() {
    const std::string& name = sceneObject().name();
    if (codeV) codeV->text = host::preferences::getText(codeKey(name), "0.1");
    if (resV) resV->text = host::preferences::getText(resKey(name), "0.1");
    if (loadBtn)
        loadBtn->onClick += [self = host::Ref<VerionItem>(this)] {
            if (self) self->load();
        };
    common::GameCfg::InitCfg();
}

void VerionItem::load() {
    const std::string& name = sceneObject().name();
    const std::string code = codeV ? codeV->text : std::string();
    const std::string res = resV ? resV->text : std::string();
    host::preferences::setText(codeKey(name), code);
    host::preferences::setText(resKey(name), res);

    const host::Ref<GameRecordPlayer> player = GameRecordPlayer::me();
    if (!player) return;
    // The tester's choice counts: the first usable toggle that is on, else the first usable one.
    std::optional<std::size_t> chosen, firstEnabled;
    for (std::size_t i = 0; i < player->cdns.size(); ++i) {
        const auto& toggle = player->cdns[i];
        if (!toggle || !toggle->enabled()) continue;
        if (!firstEnabled) firstEnabled = i;
        if (toggle->isOn()) {
            chosen = i;
            break;
        }
    }
    if (!chosen) chosen = firstEnabled;
    if (chosen == 0u) common::GameCfg::CDN = DeveloperSettings::localContentServer;
    if (chosen == 1u) common::GameCfg::CDN = DeveloperSettings::testContentServer;
    player->resVer = res;
    startRoutine(doLoad(this, code));
}

std::optional<base::Bytes> VerionItem::readToolModule(base::ByteSpan file) {
    std::size_t at = 0;
    // The leading string: its length in groups of 7 bits, least significant first.
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (at >= file.size() || shift > 28) return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(file[at++]);
        length |= std::uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80)) break;
    }
    if (length > file.size() - at) return std::nullopt;
    at += length;
    base::Bytes module;
    while (at < file.size()) {
        if (file.size() - at < 4) return std::nullopt;
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw |= std::uint32_t{static_cast<std::uint8_t>(file[at + i])} << (8 * i);
        at += 4;
        const auto record = static_cast<std::int32_t>(raw);
        if (record < 0 || static_cast<std::uint64_t>(record) > file.size() - at) return std::nullopt;
        module.insert(module.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                      file.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(record)));
        at += static_cast<std::size_t>(record);
    }
    return module;
}

host::Routine VerionItem::doLoad(host::Ref<VerionItem> self, std::string version) {
    const std::string url = resource::joinUrl(common::GameCfg::CDN, "code/" + version + ".lib");
    Loger::Log("更新 code：" + url);
    const auto request = host::WebRequest::get(url);
    co_yield request;
    // A failed download ends quietly: the picker stays.
    if (request->result() != host::WebRequest::Result::Success || !self) co_return;

    const base::Path toolFile = base::Path(common::GameCfg::PersistentDataPath()) / "debugTool.res";
    std::optional<base::Bytes> module;
    try {
        const common::ZipReader archive(std::make_shared<base::MemoryStream>(request->bytes()));
        if (archive.entryCount() == 0) throw base::FormatError("The tool archive is empty");
        base::createParentFolders(toolFile);
        base::writeFile(toolFile, archive.read(0, ToolFileLimit));
        module = readToolModule(base::readFile(toolFile));
    } catch (const base::Error& error) {
        host::logWarning("The developer tool is not loaded: " + std::string(error.what()));
        co_return;
    }
    if (!module) {
        host::logWarning("The developer tool is not loaded: its file is damaged");
        co_return;
    }
    // Code from the network runs only when it is the code the build trusts.
    const std::string digest = base::toHex(base::sha256(*module));
    if (DeveloperSettings::trustedToolDigest.empty() ||
        !base::equalsIgnoringCase(digest, DeveloperSettings::trustedToolDigest)) {
        host::logWarning("The developer tool is not loaded: it is not the trusted one");
        co_return;
    }
    const base::Module* tool = nullptr;
    try {
        tool = &host::modules::ScriptRuntime::loadModule("debugTool", *module);
    } catch (const base::Error& error) {
        host::logError("The developer tool is not loaded: " + std::string(error.what()));
        co_return;
    }
    if (self) self->startTool(*tool);
}

void VerionItem::startTool(const base::Module& tool) {
    const host::Ref<GameRecordPlayer> player = GameRecordPlayer::me();
    if (!player) return;
    for (const auto& toggle : player->cdns)
        if (toggle) toggle->sceneObject().setActive(false);
    if (player->versionItems) player->versionItems->setActive(false);
    if (!player->battleLoader) return;
    player->battleLoader->setActive(true);
    if (const base::Type* type = host::modules::ScriptRuntime::findClass(tool, "BattleLoader"))
        player->battleLoader->addComponent(*type);
    else
        host::logError("The developer tool has no type BattleLoader");
}

void VerionItem::describe(base::TypeBuilder<VerionItem>& type) {
    type.extends<host::Behaviour>();
    type.field("codeV", &VerionItem::codeV);
    type.field("resV", &VerionItem::resV);
    type.field("loadBtn", &VerionItem::loadBtn);
}

}  // namespace ovix::extras
