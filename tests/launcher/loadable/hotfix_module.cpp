// A second script module for the tests: entry classes that log their calls, and a class with an instance method.

#include "base/module.h"
#include "base/object.h"
#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/modules/native_module.h"

namespace Hotfix {

class Init {
public:
    static void Start() { host::logInfo("Init.Start"); }
    static void Update() { host::logInfo("Init.Update"); }
    static void LateUpdate() { host::logInfo("Init.LateUpdate"); }
    static void fixedUpdate() { host::logInfo("Init.fixedUpdate"); }
    static int Add(int a, int b) { return a + b; }
    // Methods are registered under the exact strings given here, so renaming a C++ function alone
    // leaves its registered name as it was. Note that fixedUpdate starts with a small letter,
    // unlike its neighbours.
    static void describe(base::TypeBuilder<Init>& type) {
        type.method("Start", &Init::Start);
        type.method("Update", &Init::Update);
        type.method("LateUpdate", &Init::LateUpdate);
        type.method("fixedUpdate", &Init::fixedUpdate);
        type.method("Add", &Init::Add);
    }
};

class Test {
public:
    static void Start() { host::logInfo("Test.Start"); }
    static void Update() { host::logInfo("Test.Update"); }
    static void describe(base::TypeBuilder<Test>& type) {
        type.method("Start", &Test::Start);
        type.method("Update", &Test::Update);
    }
};

class Pair : public base::Object {
public:
    // Joins the numbers with a comma and no space, so Run(3, -4) gives "3,-4".
    std::string Run(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    static void describe(base::TypeBuilder<Pair>& type) { type.method("Run", &Pair::Run); }
};

}  // namespace Hotfix

// The C linkage keeps the symbol name unmangled, so it can be looked up by name. The result is the
// module interface version, not a success flag or a count of the added types.
extern "C" int ovixModuleEntry(int, base::Module& registry) {
    registry.add<Hotfix::Init, Hotfix::Test, Hotfix::Pair>();
    return host::modules::moduleInterfaceVersion;
}
