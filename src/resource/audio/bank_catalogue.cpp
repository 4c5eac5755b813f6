/*
 * Gives the type builder the fields of each catalogue struct, nested from BankCfg through the
 * sound banks down to their media, events and media references, so that the bank loader can read a
 * whole catalogue with a single fromJson<BankCfg> call.
 */
#include "resource/audio/bank_catalogue.h"

#include "base/type_builder.h"

namespace ovix::audio {

void JSMediaRef::describe(base::TypeBuilder<JSMediaRef>& type) { OVIX_FIELDS(type, JSMediaRef, Id); }
void JSMedia::describe(base::TypeBuilder<JSMedia>& type) { OVIX_FIELDS(type, JSMedia, Id, Streaming, Path); }
void JSEvent::describe(base::TypeBuilder<JSEvent>& type) {
    OVIX_FIELDS(type, JSEvent, Id, Name, DurationType, MediaRefs);
}
void JSSoundBank::describe(base::TypeBuilder<JSSoundBank>& type) {
    OVIX_FIELDS(type, JSSoundBank, Id, Language, ShortName, Path, Media, Events);
}
void JSCatalogue::describe(base::TypeBuilder<JSCatalogue>& type) { OVIX_FIELDS(type, JSCatalogue, SoundBanks); }
void BankCfg::describe(base::TypeBuilder<BankCfg>& type) { OVIX_FIELDS(type, BankCfg, Catalogue); }

}  // namespace ovix::audio
