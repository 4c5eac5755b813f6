/*
 * Picks the manager class for a transport and leaves other types to a maker that game code can
 * register.
 */
#include "net/sessions/session_mgr_creater.h"

#include "base/immortal.h"
#include "net/sessions/stream_session_manager.h"

namespace Tavrin::Net {

// Returns a reference to the one shared delegate, so callers register a maker by assigning to the
// result.
SessionMgrCreater::createExtenMgr& SessionMgrCreater::fnCreateExtMgr() {
    static base::Immortal<createExtenMgr> maker;
    return *maker;
}

std::shared_ptr<MessageManager> SessionMgrCreater::createMgr(ESessionMgrType type) {
    switch (type) {
        case ESessionMgrType::ESMT_TCP: return MessageManager::create<TcpSessionManager>();
        case ESessionMgrType::ESMT_UDP: return MessageManager::create<KcpSessionManager>();
        default: return fnCreateExtMgr() ? fnCreateExtMgr()(type) : nullptr;
    }
}

}  // namespace Tavrin::Net
