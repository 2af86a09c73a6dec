/*
 * Drives the client behind http() against small local servers that answer with raw bytes, and
 * checks what goes over the wire and what comes back. Completions run only inside
 * mailbox::deliver(), so a test first waits until the client is idle, or cancels, and then
 * delivers before it reads m_responses. The echo server answers with the request itself, so a
 * response body shows what was sent. The last test covers the address helpers alone.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <latch>

#include "engine/core/Mailbox.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "tests/support/RawServer.h"

using namespace engine;
using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace testing;

namespace {

class Http : public Test {
protected:
    void send(HttpRequest request) {
        http().send(std::move(request), [this](const HttpResponse& response) { m_responses.push_back(response); });
    }

    // Returns the newest response, so it relies on a failed transfer completing too, and on no
    // other request being under way.
    HttpResponse exchange(HttpRequest request) {
        send(std::move(request));
        http().waitUntilIdle();
        mailbox::deliver();
        return m_responses.back();
    }

    std::vector<HttpResponse> m_responses;
};

constexpr int kFarBeyondACancel = 120;

std::string echo(const std::string& request) {
    return RawServer::reply(200, request);
}

TEST_F(Http, CarriesMethodsPathsHeadersAndBinaryBodiesInOrder) {
    const RawServer server(echo);
    // The s suffix keeps the zero byte, so the body is four bytes long; a plain literal would end
    // after the a.
    const std::string binary = "a\0b\xff"s;
    send({.url = server.url() + "//me/../x?a=%2F"});
    send({HttpMethod::Post, server.url() + "/", {"Content-Encoding: deflate"}, binary});
    send({HttpMethod::Delete, server.url() + "//7"});
    send({HttpMethod::Post, server.url() + "/", {"content-type: text/plain"}, "x"});
    http().waitUntilIdle();
    EXPECT_THAT(m_responses, IsEmpty()) << "completions wait for the engine's thread";

    mailbox::deliver();
    ASSERT_EQ(m_responses.size(), 4u);
    EXPECT_THAT(m_responses[0].body, StartsWith("GET //me/../x?a=%2F HTTP"));
    // A body is labelled only as its request says.
    EXPECT_THAT(m_responses[1].body, AllOf(StartsWith("POST / "), HasSubstr("Content-Encoding: deflate\r\n"),
                                           Not(HasSubstr("Content-Type")), EndsWith("\r\n\r\n" + binary)));
    EXPECT_THAT(m_responses[2].body, StartsWith("DELETE //7 "));
    EXPECT_THAT(m_responses[3].body, AllOf(HasSubstr("\r\ncontent-type: text/plain\r\n"),
                                           Not(HasSubstr("Content-Type")), EndsWith("\r\n\r\nx")));
}

TEST_F(Http, AnErrorStatusKeepsItsBodyAndABrokenTransferHasNone) {
    std::string answer = RawServer::reply(404, "gone");
    // Holds answer by reference, so that assigning to it in the loop below changes what this same
    // server sends next.
    const RawServer server([&](const std::string&) { return answer; });
    const HttpResponse refusal = exchange({.url = server.url()});
    EXPECT_FALSE(refusal.succeeded());
    EXPECT_EQ(refusal.body, "gone");

    // In turn: no reply, no HTTP, 7 bytes where 100 are promised, a body one byte over the limit,
    // a redirect that leads to itself without end, and a redirect to a local file.
    const std::string broken[] = {
        "",
        "garbage",
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut off",
        RawServer::reply(200, std::string(HttpResponse::kMaxBodySize + 1, 'x')),
        RawServer::reply(302, "", "Location: /again\r\n"),
        RawServer::reply(302, "", "Location: file:///etc/passwd\r\n"),
    };
    for (const std::string& bytes : broken) {
        answer = bytes;
        EXPECT_THAT(exchange({.url = server.url()}), FieldsAre(0, "", Not(""))) << bytes.substr(0, 70);
    }
}

TEST_F(Http, FollowsRedirectsButFetchesOnlyWebAddresses) {
    const RawServer target(echo);
    const RawServer signpost(
        [&](const std::string&) { return RawServer::reply(302, "", "Location: " + target.url() + "/there\r\n"); });
    EXPECT_THAT(exchange({.url = signpost.url()}).body, StartsWith("GET /there "));

    for (const std::string& address : {"file:///etc/passwd"s, ""s, target.url().substr("http://"s.size())}) {
        EXPECT_EQ(exchange({.url = address}).status, 0) << address;
    }
}

TEST_F(Http, ASilentServerTimesOutAndCancellingDoesNotWaitForIt) {
    // Declared before the server, so that it outlives it. Each handler blocks on it until
    // count_down() below, which keeps the server silent.
    std::latch over(1);
    const RawServer server([&](const std::string&) { return over.wait(), ""; });
    const HttpResponse timedOut = exchange({.url = server.url(), .readTimeoutSeconds = 1});
    EXPECT_EQ(timedOut.status, 0);

    // The server speaks only after the cancel, so a cancel that waited for the transfer would wait until the transfer's
    // time ran out. That is far beyond what a cancel takes on any machine, however busy: the transfers must have been
    // broken off, and not have timed out.
    send({.url = server.url(), .readTimeoutSeconds = kFarBeyondACancel});
    send({.url = server.url(), .readTimeoutSeconds = kFarBeyondACancel});
    std::this_thread::sleep_for(50ms);
    http().cancelAll();
    mailbox::deliver();
    EXPECT_THAT(m_responses, AllOf(SizeIs(3), Each(Field(&HttpResponse::status, 0))));
    // Response 0 is the timeout, and 1 and 2 are the cancelled requests.
    for (const std::size_t cancelled : {1u, 2u}) {
        EXPECT_NE(m_responses[cancelled].problem, timedOut.problem) << cancelled;
    }
    over.count_down();

    const RawServer healthy(echo);
    EXPECT_TRUE(exchange({.url = healthy.url()}).succeeded());
}

TEST(Url, EncodesValuesAndKnowsThisMachine) {
    // The two UTF-8 bytes of é become %C3%A9, a space becomes %20 and not a plus, and an empty
    // value keeps its equals sign.
    EXPECT_EQ(url::form({{"id", "Ab_1-2.3"}, {"to", "me/feed?x=&é "}, {"none", ""}}),
              "id=Ab_1-2.3&to=me%2Ffeed%3Fx%3D%26%C3%A9%20&none=");
    for (const char* own : {"http://127.0.0.1:80", "http://localhost/x", "https://[::1]:1"}) {
        EXPECT_TRUE(url::isLoopback(own)) << own;
    }
    for (const char* other : {"http://127.0.0.1.example.org", "http://localhost@example.org", "http://10.0.0.1", ""}) {
        EXPECT_FALSE(url::isLoopback(other)) << other;
    }
}

}  // namespace
