/*
 * Runs an HTTPS server inside the test and checks when the client accepts its self-signed
 * certificate. The constructor completes the certificate, starts the server on a free port and
 * waits until it runs, so that a fetch finds it listening. A hook may accept what the standard
 * check rejects, but not a wrong host name.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "host/web/http_client.h"
#include "host/web/web_request.h"

namespace host {
namespace {

/// Serves HTTPS with a certificate for "localhost" that it has signed itself.
class Certificates : public testing::Test {
protected:
    Certificates() {
        X509* const certificate = _certificate.get();
        X509_NAME* const name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        // An issuer equal to the subject makes the certificate its own root.
        X509_set_issuer_name(certificate, name);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, _key.get());
        // The signature covers the fields set above, so it has to come last.
        X509_sign(certificate, _key.get(), EVP_sha256());

        _server.emplace(certificate, _key.get());
        _server->Get("/", [](const auto&, auto& response) { response.status = 200; });
        _port = _server->bind_to_any_port("127.0.0.1");
        _listener = std::jthread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::yield();
    }
    // Without the stop, listen_after_bind() would not return and joining the listener thread would
    // hang.
    ~Certificates() override { _server->stop(); }

    void fetchFrom(const std::string& hostName) {
        HttpClient().get("https://" + hostName + ":" + std::to_string(_port), {.timeout = std::chrono::seconds(30)});
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> _key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> _certificate{X509_new(), X509_free};
    // Optional because the server can be built only once the certificate is signed.
    std::optional<httplib::SSLServer> _server;
    int _port = 0;
    // Declared last so that it is destroyed, and thereby joined, first, while the server it uses
    // still exists.
    std::jthread _listener;
};

TEST_F(Certificates, AnUntrustedOneNeedsTheHooksConsentAndTheRightName) {
    EXPECT_THROW(fetchFrom("localhost"), HttpError);
    setCertificateHook([](bool standardVerdict) { return standardVerdict; });
    EXPECT_THROW(fetchFrom("localhost"), HttpError);
    setCertificateHook([](bool) { return true; });
    EXPECT_NO_THROW(fetchFrom("localhost"));
    EXPECT_THROW(fetchFrom("127.0.0.1"), HttpError);
}

}  // namespace
}  // namespace host
