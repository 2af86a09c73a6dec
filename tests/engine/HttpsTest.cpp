/*
 * Runs a TLS server on this machine with a certificate signed by its own key, and checks that the
 * client gives up over the certificate before the request reaches the handler.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>

#include "engine/core/Handle.h"
#include "engine/net/Http.h"

using namespace engine;

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr long kHour = 3600;

// In date and made out to the right host, so that its only flaw is who signed it.
Handle<X509, X509_free> selfSigned(EVP_PKEY* key) {
    Handle<X509, X509_free> certificate(X509_new());
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kHour);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kHour);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate has them.
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key);
    // Signing comes last, because the signature covers the fields set above.
    X509_sign(certificate.get(), key, EVP_sha256());
    return certificate;
}

TEST(Https, AServerThatNobodyVouchesForNeverSeesTheRequest) {
    const Handle<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    httplib::SSLServer server(selfSigned(key.get()).get(), key.get());
    std::atomic<bool> asked = false;
    server.Get("/me", [&](const httplib::Request&, httplib::Response&) { asked = true; });
    const int port = server.bind_to_any_port(kHost);
    ASSERT_GT(port, 0);
    // The thread is joined when the test ends, so server.stop() has to make listen_after_bind()
    // return before that.
    const std::jthread listening([&] { server.listen_after_bind(); });

    const std::string address = "https://" + std::string(kHost) + ":" + std::to_string(port) + "/me";
    const HttpResponse response = makeNetworkTransport()->perform({.url = address}, {});
    server.stop();
    EXPECT_FALSE(response.succeeded());
    EXPECT_THAT(response.problem, testing::HasSubstr("certificate"));
    EXPECT_FALSE(asked);
}

}  // namespace
