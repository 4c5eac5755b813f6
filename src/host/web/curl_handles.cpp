#include "host/web/curl_handles.h"

#include <openssl/ssl.h>

#include <cstdlib>
#include <mutex>

#include "base/immortal.h"
#include "base/number.h"
#include "host/app/log.h"
#include "host/web/http_client.h"
#include "host/web/web_request.h"

namespace host {
namespace {

constexpr long maximumRedirects = 32;

struct HookSlot {
    std::mutex mutex;
    CertificateHook hook;
};

HookSlot& hookSlot() {
    static base::Immortal<HookSlot> slot;
    return *slot;
}

CertificateHook certificateHook() {
    const std::lock_guard lock(hookSlot().mutex);
    return hookSlot().hook;
}

int verifyChain(X509_STORE_CTX* chain, void*) {
    const bool standardVerdict = X509_verify_cert(chain) == 1;
    const CertificateHook hook = certificateHook();
    if (!hook) return standardVerdict;

    bool accepted = false;
    guarded([&] { accepted = hook(standardVerdict); });
    if (accepted != standardVerdict) X509_STORE_CTX_set_error(chain, accepted ? X509_V_OK : X509_V_ERR_CERT_REJECTED);
    return accepted;
}

CURLcode prepareTls(CURL*, void* context, void*) {
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), verifyChain, nullptr);
    return CURLE_OK;
}

/// The option replaces the environment's list, so that list is repeated in it.
std::string hostsWithoutProxy() {
    const std::string loopback = "localhost,127.0.0.0/8,::1";
    for (const char* variable : {"no_proxy", "NO_PROXY"})
        if (const char* hosts = std::getenv(variable))
            return hosts == std::string_view("*") ? hosts : loopback + "," + hosts;
    return loopback;
}

template <class Handle>
Handle* create(Handle* (*make)()) {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    Handle* handle = started == CURLE_OK ? make() : nullptr;
    if (!handle) throw HttpError("Cannot start the HTTP library");
    return handle;
}

void check(CURLMcode code) {
    if (code != CURLM_OK) throw HttpError(curl_multi_strerror(code));
}

}  // namespace

void setCertificateHook(CertificateHook hook) {
    const std::lock_guard lock(hookSlot().mutex);
    hookSlot().hook.swap(hook);
}

CurlEasy::CurlEasy() : _handle(create(curl_easy_init), curl_easy_cleanup) {
    set(CURLOPT_ERRORBUFFER, +_errorText);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // Or cancelling would wait for a name look-up to end.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, maximumRedirects);
    set(CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_SSL_CTX_FUNCTION, prepareTls);
}

void CurlEasy::setUrl(const std::string& url) {
    if (url.find('\0') != url.npos) throw HttpError("The address holds a NUL");
    set(CURLOPT_URL, url.c_str());
}

int CurlEasy::status() const {
    long status = 0;
    curl_easy_getinfo(get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::string CurlEasy::errorText(CURLcode code) const { return _errorText[0] ? _errorText : curl_easy_strerror(code); }

CurlMulti::CurlMulti() : _handle(create(curl_multi_init), curl_multi_cleanup) {}

void CurlMulti::add(CurlEasy& transfer) { check(curl_multi_add_handle(_handle.get(), transfer.get())); }

void CurlMulti::remove(CurlEasy& transfer) { curl_multi_remove_handle(_handle.get(), transfer.get()); }

void CurlMulti::advance(const std::function<void(CURL*, CURLcode)>& ended) {
    int count = 0;
    check(curl_multi_perform(_handle.get(), &count));
    while (const CURLMsg* message = curl_multi_info_read(_handle.get(), &count))
        if (message->msg == CURLMSG_DONE) ended(message->easy_handle, message->data.result);
}

void CurlMulti::wait(std::chrono::milliseconds atMost) {
    check(curl_multi_poll(_handle.get(), nullptr, 0, base::saturate(atMost.count()), nullptr));
}

void CurlMulti::wake() { curl_multi_wakeup(_handle.get()); }

std::string statusErrorText(int status) { return "HTTP status " + std::to_string(status); }

}  // namespace host
