#include "launcher/version/http_request_helper.h"

#include <cfenv>
#include <cmath>

#include "base/digest.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "common/core/routine_executor.h"
#include "host/app/clock.h"
#include "host/web/web_request.h"
#include "launcher/version/game_version_reader_help.h"
#include "launcher/version/patch_update_helper.h"

namespace Game {
namespace {

using ovix::common::GameCfg;

constexpr float requestTimeoutSeconds = 3;

bool isReserved(unsigned char c) {
    constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return c < 32 || c > 126 || reserved.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string HttpRequestHelper::escape(std::string_view value) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ')
            escaped += '+';
        else if (isReserved(c)) {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        } else
            escaped += ch;
    }
    return escaped;
}

std::string HttpRequestHelper::getRequestQuery(const Parameters& para) {
    std::string query;
    for (const auto& [key, value] : para) query.append(key).append("=").append(escape(value)).append("&");
    return query;
}

std::int64_t HttpRequestHelper::GetTimeStamp(bool bflag) {
    const auto since = host::clock().now().time_since_epoch();
    const double seconds = std::chrono::duration<double>(since).count();
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::int64_t>(std::nearbyint(bflag ? seconds : seconds * 1000));
}

std::string HttpRequestHelper::fillCommonProtoData(const std::string& apiUrl, Parameters& para, bool,
                                                   bool useSpareUrl) {
    // An absent value goes out empty.
    para["pt"] = GameCfg::ptTag;
    para["channel"] = GameCfg::channel;
    para["time"] = std::to_string(GetTimeStamp(true));
    para["version"] = GameCfg::appver;
    para["gversion"] = GameVersionReaderHelp::ResVrsion();
    return GameCfg::getBaseUrl(useSpareUrl) + apiUrl + "?" + getRequestQuery(para);
}

void HttpRequestHelper::reqHttpWithParam(const std::string& url, Parameters para, Callback cb) {
    const std::string fullUrl = fillCommonProtoData(url, para, false, PatchUpdateHelper::NeedChangeSpareUrl());
    Loger::Log("req url:" + fullUrl);
    request(fullUrl, std::move(cb), false);
}

void HttpRequestHelper::request(const std::string& url, Callback cb, bool) {
    RoutineExecutor::DoStartRoutineQueue(requestSync(url, std::move(cb)));
}

host::Routine HttpRequestHelper::requestSync(std::string url, Callback cb) {
    const auto request = host::WebRequest::get(url, requestTimeoutSeconds);
    co_yield request;
    if (request->result() == host::WebRequest::Result::Success)
        cb(1, std::string(request->text()));
    else
        cb(static_cast<int>(request->result()),
           base::format("error:{0}\n响应码{1}\n", request->error(), request->status()));
}

std::string HttpRequestHelper::Md5Sum(std::string_view text) { return base::toHex(base::md5(base::asBytes(text))); }

}  // namespace Game
