/*
 * Describes each Android channel edition as a table of steps, and creates an edition from its
 * class name. `run` looks an operation up in the edition's table, and `call` turns the step found
 * into a call on the Java activity, with the role's data in the form that the step names. The
 * activity has to be fetched by `run` first, at the operation that the table sets for it. The test
 * and iOS editions have no steps here and only hand identifiers to `QuietEdition`.
 */
#include "launcher/channel/channel_editions.h"

#include <algorithm>

#include "base/number.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/device/application_java.h"

namespace Platform {
namespace {

using enum ChannelOp;
using enum JavaArgs;

// Each row ties an operation to a Java method, the form of its arguments and whether a failure is
// swallowed. The method names are looked up at run time and must match the Java side letter by
// letter: some editions have "Login", another "login". An operation without a row makes no Java
// call.
constexpr JavaStep tavrelSteps[] = {
    {LateInit, "initSDK", None, true},
    {Login, "Login"},
    {UserCenter, "CenterInfo"},
    {DrawCode, "AnchorDraw"},
    {CreateRole, "CreateRole", Role, true},
    {UpgradeRole, "pushLevel", LevelFightText, true},
    {RealName, "realName"},
};
constexpr JavaStep korbuSteps[] = {{Login, "Login"}, {Logout, "loginOut"}};
constexpr JavaStep drummSteps[] = {
    {Init, "Init"}, {Login, "login"}, {EnterGame, "savePlayerInfo"}, {RealName, "getCertificationInfo"}};
// `EnterGame` needs no method name here, because `call` deals with `LogOnly` before it would use
// one.
constexpr JavaStep varohSteps[] = {
    {Login, "Login"},
    {EnterGame, "", LogOnly},
    {CreateRole, "CreateRole", Role, true},
    {UpgradeRole, "pushLevel", LevelFightText, true},
};
constexpr JavaStep zelluSteps[] = {
    {Login, "Login"},
    {CreateRole, "CreateRole", Role, true},
    {UpgradeRole, "pushLevel", LevelFightNumber, true},
    {RealName, "getCertificationInfo"},
};
// Two operations share one Java method, yet only `CreateRole` swallows its failure: the guard
// belongs to the operation and not to the method.
constexpr JavaStep selkaSteps[] = {
    {Login, "Login"},
    {EnterGame, "reportRoleInfo", ReportRole},
    {CreateRole, "reportRoleInfo", ReportRole, true},
    {RealName, "getRealNameInfo"},
};

// The third field is the operation at which `run` fetches the activity. It is `LateInit` here and
// `Init` in the other tables, so in this edition a step that runs earlier finds no activity and is
// dropped.
const AndroidEditionTable tavrel{"Tavrel", false, LateInit, tavrelSteps};
const AndroidEditionTable korbu{"Korbu", false, Init, korbuSteps};
const AndroidEditionTable drumm{"Drumm", true, Init, drummSteps};
const AndroidEditionTable varoh{"Varoh", true, Init, varohSteps};
const AndroidEditionTable zellu{"Zellu", true, Init, zelluSteps};
const AndroidEditionTable selka{"Selka", true, Init, selkaSteps};

// The result is a signed 32-bit number, so a server id sent this way can be at most 2147483647.
// Role ids are sent as text and have no such limit.
int number(std::string_view text) { return base::parse<std::int32_t>(text); }

// Nothing is cached, so an identifier is read when its edition is constructed.
std::string setting(std::string_view name, std::string_view fallback) {
    return host::application().setting(name, fallback);
}

// The Apple identifiers are settings of each build.
std::string teamId() { return setting("ios.teamIdentifier", "OVX7Q2K9LM"); }
std::string urlScheme() { return setting("ios.urlScheme", "ovixtavrel"); }

}  // namespace

std::shared_ptr<host::device::JavaObject> currentActivity() {
    host::device::JavaClass player(host::device::playerClass);
    auto activity = player.getStatic<std::shared_ptr<host::device::JavaObject>>("currentActivity");
    player.release();
    return activity;
}

void AndroidEdition::run(ChannelOp op, const RoleArgs& role) {
    // The first row for an operation wins; a second one for the same operation would never run.
    const auto step = std::ranges::find(_table.steps, op, &JavaStep::op);
    // Worked out before the `try`, because the handler needs it. An operation without a row counts
    // as unguarded.
    const bool guarded = step != _table.steps.end() && step->guarded;
    try {
        // Comes before the step, since one operation may need both: the first table's `LateInit`
        // fetches the activity and then calls "initSDK" on it. An edition without a row for this
        // operation still gets its activity.
        if (op == _table.obtainsActivity) m_jo = currentActivity();
        if (step != _table.steps.end()) call(*step, role);
    } catch (...) {
        // A guarded step fails silently, without a log line, and that includes a failure to fetch
        // the activity above. Anything else goes on to the caller.
        if (!guarded) throw;
    }
}

void AndroidEdition::call(const JavaStep& step, const RoleArgs& role) {
    // Handled ahead of the activity test, so the line is logged even when there is no activity.
    if (step.args == LogOnly) {
        Loger::Log(base::format("platform enter game:{0} {1} {2} {3}", role.serverid, role.servername, role.roleid,
                                role.rolename));
        return;
    }
    // A step that comes before the activity was fetched is dropped without an error.
    if (!m_jo) return;
    switch (step.args) {
        case None: m_jo->call(step.method); break;
        case Role: m_jo->call(step.method, number(role.serverid), role.servername, role.roleid, role.rolename); break;
        // Differs from the next form only in the last argument. For level "30" and fight "1200"
        // this one sends the number 30 and the text "1200", the next one 30 and 1200. The Java
        // method is chosen by its argument types, so the two cannot stand in for each other.
        case LevelFightText:
            m_jo->call(step.method, number(role.serverid), role.servername, role.roleid, role.rolename,
                       number(role.level), role.fight);
            break;
        case LevelFightNumber:
            m_jo->call(step.method, number(role.serverid), role.servername, role.roleid, role.rolename,
                       number(role.level), number(role.fight));
            break;
        case ReportRole:
            // Here the role comes before the server, and the server id stays text. All five
            // arguments are strings, so a swapped pair would compile unnoticed.
            m_jo->call(step.method, role.roleid, "0", role.rolename, role.serverid, role.servername);
            break;
        // Already returned above; the case only keeps the switch complete for this value.
        case LogOnly: break;
    }
}

Platform_Android_Tavrel::Platform_Android_Tavrel() : AndroidEdition(tavrel) {}
Platform_Android_Korbu::Platform_Android_Korbu() : AndroidEdition(korbu) {}
Platform_Android_Drumm::Platform_Android_Drumm() : AndroidEdition(drumm) {}
Platform_Android_Varoh::Platform_Android_Varoh() : AndroidEdition(varoh) {}
Platform_Android_Zellu::Platform_Android_Zellu() : AndroidEdition(zellu) {}
Platform_Android_Selka::Platform_Android_Selka() : AndroidEdition(selka) {}

Platform_Test::Platform_Test() : QuietEdition({"Test", "", teamId(), ""}) {}
Platform_iOS_Tavrel::Platform_iOS_Tavrel()
    : QuietEdition({"Tavrel", setting("ios.bundleIdentifier", "com.ovix.tavrel"), teamId(), urlScheme()}) {}
// Has its own settings for the bundle and the team but shares the URL scheme with the edition
// above, so a change to that setting reaches both.
Platform_iOS_Tavreltestflight::Platform_iOS_Tavreltestflight()
    : QuietEdition({"Tavrel", setting("ios.testflight.bundleIdentifier", "com.ovix.tavrel.beta"),
                    setting("ios.testflight.teamIdentifier", "OVX3N8P4RT"), urlScheme()}) {}

// Gives every class a creator of the same signature, so that plain function pointers fit into the
// constant table below.
template <class T>
std::shared_ptr<IPlatform> make() {
    return std::make_shared<T>();
}

// The name must match exactly. Each call makes a new object, and an unknown name gives null, which
// the caller has to expect.
std::shared_ptr<IPlatform> createChannelClass(std::string_view className) {
    using Factory = std::shared_ptr<IPlatform> (*)();
    // A new edition can be created by name only once it has a row here.
    static constexpr std::pair<std::string_view, Factory> classes[] = {
        {"Platform_Test", &make<Platform_Test>},
        {"Platform_iOS_Tavrel", &make<Platform_iOS_Tavrel>},
        {"Platform_Android_Tavrel", &make<Platform_Android_Tavrel>},
        {"Platform_iOS_Tavreltestflight", &make<Platform_iOS_Tavreltestflight>},
        {"Platform_Android_Varoh", &make<Platform_Android_Varoh>},
        {"Platform_Android_Selka", &make<Platform_Android_Selka>},
        {"Platform_Android_Drumm", &make<Platform_Android_Drumm>},
        {"Platform_Android_Zellu", &make<Platform_Android_Zellu>},
        {"Platform_Android_Korbu", &make<Platform_Android_Korbu>},
    };
    for (const auto& [name, factory] : classes)
        if (name == className) return factory();
    return nullptr;
}

}  // namespace Platform
