/*
 * Checks what the game puts on the wire and what it makes of the replies: the JSON conversion, the
 * encoding of tokens and bodies, the reply cache and the masking of the log. Replies are set up by
 * address on the fixture's server, while a raw server stands in where the exact bytes of a request
 * matter.
 */
#include "Classes/foundation/json/JsonConverter.h"
#include "Classes/foundation/json/JsonValues.h"
#include "Classes/foundation/shared/SharedMethods.h"
#include "Classes/online/wire/RequestWrapper.h"
#include "engine/core/Value.h"
#include "tests/online/OnlineTest.h"
#include "tests/support/RawServer.h"

using namespace engine;
using namespace std::string_literals;
using namespace testing;

namespace {

class Wire : public OnlineTest {
protected:
    // Answers whether the callback ran inside the call.
    bool fetchCached(const std::string& path) {
        // A cached reply runs the callback before sendRequest returns, so the list has already
        // grown. A reply from the server arrives only during the tick, which also leaves the list
        // complete for the caller.
        const std::size_t before = m_bodies.size();
        RequestWrapper::sendRequest(
            m_listener->url() + path, [this](const std::string& body, bool) { m_bodies.push_back(body); }, Cached::Yes);
        const bool atOnce = m_bodies.size() > before;
        tick(2);
        return atOnce;
    }

    std::vector<std::string> m_bodies;
};

TEST_F(Wire, JsonSurvivesBothWaysAndOnlyObjectsAreReplies) {
    auto* converter = JsonConverter::sharedConverter();
    // The keys are not in alphabetical order, so equal text also shows that the converter keeps
    // the order it read.
    const std::string text = R"({"z":[[1,2.5],[]],"a":null,"t":"q\"é","o":{"b":true,"c":false}})";
    const auto dictionary = converter->dictionaryFrom(text);
    EXPECT_EQ(converter->compactFrom(dictionary), text);
    for (const char* other : {"", "[]", "null", "7", "\"x\"", "{\"a\":"})
        EXPECT_FALSE(converter->dictionaryFrom(other));

    // The later of two equal keys wins, and its fraction is cut towards zero, -1.9 to -1; a number
    // too large for an int stops at INT_MAX.
    const auto numbers = converter->dictionaryFrom(R"({"a":1,"a":-1.9,"big":1e300})");
    EXPECT_EQ(Reply(numbers).Number("a"), -1);
    EXPECT_EQ(Reply(numbers).Number("big"), INT_MAX);

    // A Node has no form in JSON: it is left out with a log line, and the rest is still written.
    const auto mixed = make<Dictionary>();
    mixed->set("node", Node::create());
    mixed->set("count", JsonNumber::create(3));
    EXPECT_EQ(converter->strFrom(mixed), "{\n\t\"count\":\t3\n}");
    EXPECT_TRUE(logged("JsonConverter encountered an unrecognized type"));
    EXPECT_EQ(converter->strFrom(nullptr), std::nullopt);
}

TEST_F(Wire, TokensAndBodiesAreEncodedAsTheServerExpects) {
    EXPECT_EQ(ZivarevEvorir::Encrypt("abcde"), "iYu2OYGspxiQRY94");
    // Lengths 1 to 69 meet every remainder that blocks of 16 bytes and Base64's groups of three
    // can leave; \xff tries a byte outside ASCII.
    for (std::string token = "\xff"; token.size() < 70; token += 'k') {
        EXPECT_EQ(services::deciphered(*services::fromBase64(ZivarevEvorir::Encrypt(token)), kKey), token);
    }
    EXPECT_EQ(SharedMethods::SToULL(" 1748779200000ms"), 1748779200000u);
    EXPECT_EQ(SharedMethods::SToULL("x1"), 0u);

    std::vector<std::string> seen;
    const RawServer server([&](const std::string& request) { return seen.push_back(request), ""; });
    // Both addresses lead to the one raw server, so the requests land in the same list in the
    // order they are sent.
    OnlineSettings::get().scoreServerUrl = OnlineSettings::get().graphUrl = server.url();
    player().setUser("42");
    client().buGetServersData([](auto&&...) {});
    client().fbUploadFeed({.name = "a+b"}, [](auto) {});
    settle();
    // Base64 is no form: a server that decoded it as one would read each "+" as a blank.
    ASSERT_THAT(seen, SizeIs(2));
    EXPECT_THAT(seen[0], AllOf(StartsWith("POST /1.1/velmora/getListLevelStars "),
                               HasSubstr("\r\nContent-Encoding: deflate\r\n"), Not(HasSubstr("Content-Type")),
                               EndsWith("\r\n\r\neJyrVkpLykxRslIyMVKqBQAcBgO2")));
    EXPECT_THAT(seen[1], AllOf(StartsWith("POST //me/feed?"),
                               HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
                               Not(HasSubstr("Content-Encoding"))));
}

TEST_F(Wire, OnlyGoodRepliesAreCachedAndNoMoreThan512) {
    const std::pair<std::string, int> bad[] = {{"", 200}, {"busy", 503}, {R"({"error":1})", 200}};
    for (const auto& [body, status] : bad) {
        answerWith("/item", body, status);
        EXPECT_FALSE(fetchCached("/item0"));
    }
    answerWith("/item", "a\0b"s);
    EXPECT_FALSE(fetchCached("/item0"));
    EXPECT_TRUE(fetchCached("/item0"));
    EXPECT_THAT(m_bodies, ElementsAre("", "busy", R"({"error":1})", "a\0b"s, "a\0b"s));

    // The cache holds /item0 already, so /item511 is its 512th entry. A full cache turns /item512
    // away instead of dropping an older reply.
    for (int i = 1; i <= 512; ++i) fetchCached("/item" + std::to_string(i));
    EXPECT_TRUE(fetchCached("/item511"));
    EXPECT_FALSE(fetchCached("/item512"));
}

TEST_F(Wire, NoTokenOrKeyReachesTheLog) {
    logIn();
    const std::string token = client().fbAccessToken();
    answerWith("friends", R"({"error":{"message":"Bad token )" + token + R"("},"next":"/x?access_token=OTHER&p=2"})");
    client().fbGetPlayingFriends([](auto&&) {});
    // Were the text cut at 1024 characters before the token is masked, four x's and the token's
    // first four characters could stand at its end; that piece is looked for below.
    answerWith("long", std::string(1020, 'x') + token);
    fetchCached("/long?access_token=" + token);
    settle();

    EXPECT_TRUE(logged("//v2.2/me/friends?access_token=***"));
    EXPECT_TRUE(logged("Received Http: {\"error\":{\"message\":\"Bad token ***"));
    for (const std::string& secret : {token, "xxxx" + token.substr(0, 4), "OTHER"s, std::string(kKey)}) {
        EXPECT_FALSE(logged(secret)) << secret;
    }
}

}  // namespace
