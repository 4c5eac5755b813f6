#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/type_fwd.h"
#include "host/app/routine.h"

namespace Game {

/// Asks the version service for the content address before the resource system starts. A failed attempt is tried
/// again a second later, the later ones of a cycle against the spare address, and after a cycle the user chooses
/// between retry and quit. Main thread.
class PatchUpdateHelper {
public:
    struct NodeData {
        bool download = false;
        bool audit = false;
        std::string tover;
        std::string url;  ///< The content address.
        bool forceUpdate = false;
        std::string login;   ///< Replaces the server address when not empty.
        std::string login2;  ///< Replaces the spare address when not empty.
        std::string pt;      ///< Replaces the platform tag when not empty.
        static void describe(base::TypeBuilder<NodeData>& type);
    };
    struct ResPatchData {
        int status = 0;  ///< 1 for a good reply.
        std::string msg;
        std::optional<NodeData> data;
        static void describe(base::TypeBuilder<ResPatchData>& type);
    };

    using Callback = base::Delegate<void(const std::string& url, bool audit)>;
    /// Outcome 1 good, 99 the application must be updated, 2 to 4 the request failed, -2 an empty reply, -3 a reply
    /// that is not good.
    using AttemptCallback = base::Delegate<void(int code, const std::string& url, bool audit)>;

    /// One attempt; `cb` runs once, after a good reply.
    static void initUpdateUrl(Callback cb);
    static void getUpdateUrl(AttemptCallback cb);
    static void retryUpdateUrl(Callback cb);
    static host::Routine reGetUpdateUrl(Callback cb);
    /// Reads a reply into its outcome, address and audit flag, and applies the addresses that it moves.
    static void onReply(int code, const std::string& text, const AttemptCallback& cb);

    static bool NeedChangeSpareUrl() { return _getUpdateCount > _retryCount; }
    static int GetUpdateCount() { return _getUpdateCount; }
    static void initVerCertificate();
    /// Accepts a server's certificate only when the standard validation found nothing wrong with it.
    static bool onRemoteCertificateValidationCallback(bool standardVerdict) { return standardVerdict; }
    static void linkToAppShop(const std::string& url);

    /// The content address in the editor.
    static inline std::string defUpdateUrl;

private:
    static void onAttempt(int code, const std::string& url, bool audit, const Callback& cb);

    static inline int _getUpdateCount = 0;
    static constexpr int _retryCount = 3;
};

}  // namespace Game
