#pragma once

#include "net/sessions/message_manager.h"

namespace Tavrin::Net {

/// Makes session managers by transport. Main thread only.
struct SessionMgrCreater {
    /// `ESMT_UDP` is KCP over UDP.
    enum class ESessionMgrType { ESMT_TCP = 0, ESMT_UDP = 1, ESMT_External = 2 };
    using createExtenMgr = base::Delegate<std::shared_ptr<MessageManager>(ESessionMgrType)>;

    /// Game code's maker for every type that is not built in.
    static createExtenMgr& fnCreateExtMgr();
    /// Null when nobody makes that type.
    static std::shared_ptr<MessageManager> createMgr(ESessionMgrType type);
};

}  // namespace Tavrin::Net
