/*
 * Describes the channel enum and the configuration record to the type system, which lets
 * PlatformMgr turn the channel's text into an enum value and back, and fill the record from the
 * JSON of the configuration.
 */
#include "launcher/channel/platform_enum.h"

#include "base/enum_text.h"
#include "base/type_builder.h"

namespace Platform {

void describe(base::TypeBuilder<PlatformEnum>& type) {
    type.named("Platform.PlatformEnum");
    OVIX_VALUES(type, PlatformEnum, Test, iOS_Tavrel, Android_Tavrel, iOS_Tavreltestflight, Android_Quenby,
                Android_Varoh, Android_Selka, Android_Drumm, Android_Zellu, Android_Korbu);
}

std::string toText(PlatformEnum platform) { return base::enumName(platform); }

void PlatformInfo::describe(base::TypeBuilder<PlatformInfo>& type) {
    type.named("Platform.PlatformInfo");
    OVIX_FIELDS(type, PlatformInfo, platform, server, serverSpare, pt, cdn, channel, branch, appver, language,
                galog_server, sdk_name);
}

}  // namespace Platform
