#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "host/app/routine.h"

namespace Game {

/// GET requests to the version service with the common parameters, one after another on the shared serial queue.
/// Main thread.
class HttpRequestHelper {
public:
    using Parameters = base::OrderedMap<std::string, std::string>;
    /// The request's result code (1 for success) and the reply's text, or an error text.
    using Callback = base::Delegate<void(int code, const std::string& text)>;

    /// Uses the spare address while the version check asks it to.
    static void reqHttpWithParam(const std::string& url, Parameters para, Callback cb);
    /// The base address, `apiUrl`, "?" and the query, after the common parameters have been set into `para`.
    static std::string fillCommonProtoData(const std::string& apiUrl, Parameters& para, bool useBackUrl,
                                           bool useSpareUrl);
    /// "key=value&" for each entry, in order; values are escaped, keys are not.
    static std::string getRequestQuery(const Parameters& para);
    /// The value's UTF-8 bytes in the query form of the version service.
    static std::string escape(std::string_view value);
    /// Since 1970 in seconds, else milliseconds, rounded half to even.
    static std::int64_t GetTimeStamp(bool bflag);

    static void request(const std::string& url, Callback cb, bool useBackUrl);
    /// One GET with a time-out of three seconds.
    static host::Routine requestSync(std::string url, Callback cb);
    /// 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view text);
};

}  // namespace Game
