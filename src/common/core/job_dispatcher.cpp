#include "common/core/job_dispatcher.h"

#include <utility>

#include "base/immortal.h"
#include "common/core/main_thread_queue.h"

namespace ovix {
namespace {

common::MainThreadQueue& backlog() {
    static base::Immortal<common::MainThreadQueue> instance;
    return *instance;
}

}  // namespace

void JobDispatcher::Initialize() {
    if (backlog().isOpen())
        Clear();
    else
        backlog().open();
}

void JobDispatcher::DispatchMain(Action action) { backlog().dispatch(std::move(action)); }

void JobDispatcher::Update() { backlog().drain(); }

void JobDispatcher::Clear() { backlog().clear(); }

void JobDispatcher::destroy() { backlog().close(); }

}  // namespace ovix
