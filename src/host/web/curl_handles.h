#pragma once

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// libcurl's handles, owned and set up the one way that the host uses them. Private to this folder.
namespace host {

/// One transfer: HTTP(S) only, redirects followed, certificates verified, and no proxy for this machine.
class CurlEasy {
public:
    CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* get() const { return _handle.get(); }

    template <class Argument>
    void set(CURLoption option, Argument argument) {
        curl_easy_setopt(get(), option, argument);
    }

    /// Throws HttpError for an address with a NUL, which libcurl would cut short.
    void setUrl(const std::string& url);
    /// 0 while no reply has come.
    int status() const;
    std::string errorText(CURLcode code) const;

private:
    char _errorText[CURL_ERROR_SIZE] = {};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle;
};

/// Drives transfers and keeps their connections. One thread at a time, except `wake`.
class CurlMulti {
public:
    CurlMulti();

    /// A transfer must be removed before it is destroyed. Removing one that is not there does nothing.
    void add(CurlEasy& transfer);
    void remove(CurlEasy& transfer);

    /// Does what can be done without waiting, and reports the transfers that this ended.
    void advance(const std::function<void(CURL*, CURLcode)>& ended);
    /// Returns when there is something to advance, after `wake`, or when the time is up.
    void wait(std::chrono::milliseconds atMost);
    void wake();

private:
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _handle;
};

inline bool isSuccessStatus(int status) { return status >= 200 && status < 300; }
std::string statusErrorText(int status);

}  // namespace host
