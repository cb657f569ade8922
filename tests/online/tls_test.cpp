#include "OnlineFixture.h"

namespace jw::online_testing {
namespace {

// The server's certificate is its own, made here: the client trusts it only when told to, and checks that it
// names the address it reached.
class TlsTest : public OnlineTest {
  protected:
    void MakeCertificate(const std::string& name) {
        certificate_ = (certificates_.path() / "server.pem").string();
        key_ = (certificates_.path() / "server.key").string();
        const CommandResult made =
            RunCommand({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=jadewell-test", "-addext", "subjectAltName=" + name, "-keyout", key_,
                        "-out", certificate_});
        ASSERT_EQ(made.exitStatus, 0) << made.output;
    }

    // The outcome of one request: 0 when it succeeded, else the error's code.
    int Probe(const std::string& caFile) {
        engine_.reset();
        engine_ = std::make_unique<Engine>(ConfigIn(gameData_.path()));
        HttpBackendConfig config;
        config.address = "https://127.0.0.1:" + std::to_string(server_->port());
        config.caFile = caFile;
        engine_->SetBackend(MakeHttpBackendService(config));
        int code = -1;
        Lifetime asking;
        engine_->backend().SendAccountRecoveryEmail("", "nobody@example.org",
                                                    Guard(asking, [&] { code = 0; }),
                                                    Guard(asking, [&](const BackendError& error) {
                                                        code = error.code;
                                                        report_ = error.report;
                                                    }));
        EXPECT_TRUE(RunUntil([&] { return code != -1; }));
        return code;
    }

    TempFolder certificates_;
    std::string certificate_;
    std::string key_;
    std::string report_;
};

TEST_F(TlsTest, OnlyACertificateThatIsTrustedAndNamesTheServerIsAccepted) {
    MakeCertificate("IP:127.0.0.1");
    StartServer({"--cert", certificate_, "--key", key_});
    // Trusted: the server's own answer arrives (no account with that address).
    EXPECT_EQ(Probe(certificate_), BackendErrors::kAccountNotFound);
    // The system's certificates do not vouch for it.
    EXPECT_EQ(Probe(""), BackendErrors::kConnectionError);
    EXPECT_NE(report_.find("SSL"), std::string::npos) << report_;
}

TEST_F(TlsTest, ATrustedCertificateForAnotherNameIsRefused) {
    MakeCertificate("DNS:elsewhere.example.org");
    StartServer({"--cert", certificate_, "--key", key_});
    EXPECT_EQ(Probe(certificate_), BackendErrors::kConnectionError);
}

}  // namespace
}  // namespace jw::online_testing

namespace jw::online_testing {
namespace {

TEST(ServerAddressTest, PasswordsTravelOnlyOverHttpsOrToThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.org", true},
        {"https://10.0.0.5:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://[::1]:9000/", true},
        {"http://play.example.org", false},
        {"http://localhost.example.org", false},
        {"http://127.0.0.10:80", false},
        {"ftp://127.0.0.1", false},
    };
    for (auto [address, allowed] : cases) EXPECT_EQ(MayCarryPasswords(address), allowed) << address;
}

}  // namespace
}  // namespace jw::online_testing
