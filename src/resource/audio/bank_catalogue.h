#pragma once

#include <string>
#include <vector>

#include "base/type_fwd.h"

// The bank catalogue "BankCatalogue.json" that the sound authoring tool writes. Members are named as in the file;
// others are ignored.
namespace ovix::audio {

struct JSMediaRef {
    std::string Id;

    static void describe(base::TypeBuilder<JSMediaRef>& type);
};

struct JSMedia {
    std::string Id;
    bool Streaming = false;
    std::string Path;

    static void describe(base::TypeBuilder<JSMedia>& type);
};

struct JSEvent {
    std::string Id;
    std::string Name;
    std::string DurationType;
    std::vector<JSMediaRef> MediaRefs;

    static void describe(base::TypeBuilder<JSEvent>& type);
};

struct JSSoundBank {
    std::string Id;
    std::string Language;
    std::string ShortName;  ///< The bank's name.
    std::string Path;       ///< Of the bank file, within the bank folder, with either kind of slash.
    std::vector<JSMedia> Media;
    std::vector<JSEvent> Events;

    static void describe(base::TypeBuilder<JSSoundBank>& type);
};

struct JSCatalogue {
    std::vector<JSSoundBank> SoundBanks;

    static void describe(base::TypeBuilder<JSCatalogue>& type);
};

struct BankCfg {
    JSCatalogue Catalogue;

    static void describe(base::TypeBuilder<BankCfg>& type);
};

}  // namespace ovix::audio
