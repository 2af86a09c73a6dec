/*
 * Runs the Graph client and the sprites that load pictures against a local test server, and checks
 * the requests that leave as well as the results that come back. Calls start the work, settle()
 * lets the replies arrive, and the answers gathered by the callbacks are compared afterwards. A
 * reply set with answerWith() replaces the backend's own for matching requests.
 */
#include "Classes/online/pictures/WebSprite.h"
#include "Classes/online/pictures/WebSpriteCache.h"
#include "services/graph/Portrait.h"
#include "tests/online/OnlineTest.h"

using namespace engine;
using namespace testing;
using enum fbEErrorCode;
using services::TokenState;

namespace {

class GraphClient : public OnlineTest {
protected:
    // Logging in sends requests of its own. They are taken off the list here, so that a test finds
    // just those it caused.
    GraphClient() {
        logIn();
        takeRequests("");
    }

    // On the screen, and with its finished loads listed in `m_loads`.
    WebSprite& showPicture(const std::string& id) {
        // The scene holds the sprite as its child once this handle is gone, so the returned
        // reference is good until the sprite is removed.
        const auto sprite = WebSprite::createWithFriendId(id, 0.5f, 2, m_loads.callback());
        director().runningScene()->addChild(sprite);
        return *sprite;
    }
    static bool isCached(const std::string& key) { return WebSpriteCache::getInstance()->get(key); }

    Answers<std::string> m_loads;
};

TEST_F(GraphClient, TheProfileTellsWhyALoginIsBadAndAFailureIsNotRemembered) {
    Answers<fbSBasicUserInfo> profiles;
    const auto ask = [&] {
        client().fbGetMyBasicUserInfo(profiles.callback());
        settle();
    };
    for (const char* body : {"", "garbage", R"({"error":"no"})"}) {
        answerWith("//me", body);
        ask();
    }
    // From here the backend answers again. Had one of the three failures been remembered, the
    // states below could not each give a code of their own.
    answerNormally();
    for (const auto state : {TokenState::Expired, TokenState::AppRemoved, TokenState::Invalid, TokenState::Good}) {
        // The state changes on the server alone; the client keeps sending the same token and
        // learns of the change from the reply.
        m_backend->administer([&](auto& accounts, auto&) { accounts.setTokenState(player().getUser(), state); });
        ask();
    }
    EXPECT_THAT(profiles.codes,
                ElementsAre(Failure, Failure, Failure, LoginExpired, AppRemoved, InvalidToken, Success));
    EXPECT_THAT(profiles.results.back(),
                FieldsAre(player().getUser(), "Ann", "Archer", "en_US", "Ann Archer", "", fbEGender::Other));

    // The id is a number where a text is expected, so it comes out empty, while the usable fields
    // beside it are kept.
    answerWith("//7", R"({"id":7,"first_name":"Eve","gender":"female"})");
    client().fbGetBasicUserInfo("7", profiles.callback());
    settle();
    EXPECT_THAT(profiles.results.back(), FieldsAre("", "Eve", "", "", "", "", fbEGender::Female));
}

TEST_F(GraphClient, OutsideTextCannotChangeAPathOrAForm) {
    const std::string token = "access_token=" + client().fbAccessToken();
    Answers<fbEErrorCode> codes;
    // The slash, question mark and equals sign must be escaped, or this id would reach the feed
    // with a query instead of naming one user.
    client().fbGetBasicUserInfo("me/feed?x=", [](auto&&...) {});
    client().fbGetFriends({});
    client().fbGetFriendProfileImage("a b", fbEProfileImageType::Large, [](Sprite*) {});
    // The own picture is asked for with the token, a friend's without it.
    client().fbGetMyProfileImage(fbEProfileImageType::Small, [](Sprite* own) { EXPECT_TRUE(own); });
    // An unescaped message would end at the ampersand and add a second link field to the form.
    client().fbUploadFeed({"L", "P", "N", "C", "D", "a&link=b"}, codes.callback());
    client().fbDeleteRequest("1_2", codes.callback());
    // The quote in the first id would close the JSON string of the batch. It travels as %22 inside
    // the relative address, so the batch still holds two entries.
    client().fbDeleteBatchRequest({"1\"", "2"}, codes.callback());
    settle();

    const auto requests = takeRequests("");
    ASSERT_THAT(requests,
                ElementsAre(FieldsAre("GET", "//me%2Ffeed%3Fx%3D?" + token, ""),
                            FieldsAre("GET", "//v2.0/me/invitable_friends?" + token, ""),
                            FieldsAre("GET", "//a%20b/picture?type=large", ""),
                            FieldsAre("GET", "//me/picture?type=small&" + token, ""),
                            FieldsAre("POST", "//me/feed?" + token,
                                      "caption=C&message=a%26link%3Db&description=D&name=N&picture=P&link=L"),
                            FieldsAre("DELETE", "//1_2?" + token, ""), FieldsAre("POST", "/", StartsWith(token))));
    EXPECT_EQ(services::parseFields(requests.back().body)["batch"],
              R"([{"method":"DELETE","relative_url":"1%22?)" + token + R"("},{"method":"DELETE","relative_url":"2?)" +
                  token + R"("}])");
    EXPECT_THAT(codes.results, ElementsAre(Success, Failure, Failure)) << "there are no such requests";
}

TEST_F(GraphClient, AWriteThatNeverArrivedIsNoSuccess) {
    Answers<fbEErrorCode> codes;
    answerWith("//9", "true");
    client().fbDeleteRequest("9", codes.callback());
    settle();
    // With the listener gone the writes get no reply at all, which must count as a failure and not
    // as an empty success.
    m_listener.reset();
    client().fbUploadFeed({}, codes.callback());
    client().fbDeleteBatchRequest({"9"}, codes.callback());
    settle();
    EXPECT_THAT(codes.results, ElementsAre(Success, Failure, Failure));
}

TEST_F(GraphClient, ListsKeepWhatIsUsable) {
    // The bare 3 is skipped, and the friend whose name is a number stays with an empty name. The
    // next page is not followed: one list comes back.
    answerWith("friends", R"({"data":[{"id":"1","name":"A"},3,{"id":"2","name":5}],"paging":{"next":"/more"}})");
    // A request needs an id and a sender that is an object, and an object it names must not be
    // blank. So "a" and "b" stay, and the other four entries are dropped.
    answerWith("apprequests", R"({"data":[
        {"id":"a","to":{"id":"t","name":"T U"},"from":{"id":"f","name":"Fay Day"},"data":"3","object":{"id":"o"},
         "action_type":"askfor"},
        {"id":"b","to":"t","from":{"name":"Éléonorissima"},"object":7},
        {"id":"no sender","from":"f"}, {"from":{}}, {"id":"blank object","from":{},"object":{}}, []]})");
    Answers<std::vector<fbSFriendsList>> friends;
    Answers<std::vector<fbSRequest>> requests;
    client().fbGetPlayingFriends(friends.callback());
    client().fbGetRequests(requests.callback());
    settle();
    EXPECT_THAT(friends.results, ElementsAre(ElementsAre(FieldsAre("1", "A"), FieldsAre("2", ""))));
    // The sender's name is cut to its first word, and to 10 letters. Letters are counted, not
    // bytes: "Éléonoriss" has 10 letters but takes 12 bytes in UTF-8.
    EXPECT_THAT(requests.results.at(0),
                ElementsAre(FieldsAre("f", "t", "Fay", "T U", "3", "a", "o", fbERequestType::AskFor),
                            FieldsAre("", "", "Éléonoriss", "", "", "b", "", fbERequestType::Other)));
}

TEST_F(GraphClient, APictureTakesThePlaceholdersSizeAndALateOneIsIgnored) {
    const std::string bob = addPlayer("Bob");
    const std::string cid = addPlayer("Cid");
    WebSprite& sprite = showPicture(bob);
    const Rect box = sprite.boundingBox();
    EXPECT_THAT(sprite.children(), SizeIs(1)) << "the spinner";
    // Bob's picture is still on its way here, so his reply arrives for a sprite that now wants
    // Cid's. The sprite on the next line is gone before its reply.
    sprite.replaceResourceWithFriendId(cid);
    showPicture(bob).removeFromParent();
    settle();

    EXPECT_THAT(m_loads.results, ElementsAre(cid));
    EXPECT_EQ(sprite.texture(), WebSpriteCache::getInstance()->get(cid));
    EXPECT_FALSE(isCached(bob));
    EXPECT_EQ(sprite.boundingBox(), box);
    EXPECT_THAT(sprite.children(), IsEmpty());

    // The same holds by address, also when the second picture comes from the cache.
    const std::string address = m_listener->url() + "//" + bob + "/picture?type=large";
    sprite.replaceResourceWithUrl(address);
    settle();
    // The namespace is spelled out because GoogleMock has a testing::Ref too, and both namespaces
    // are in use.
    const engine::Ref<Texture> large = sprite.texture();
    EXPECT_EQ(large->size(), Size(256, 256));
    sprite.replaceResourceWithUrl(m_listener->url() + "//" + cid + "/picture?type=small");
    // The large picture is cached and the small one has yet to arrive. When it does, it must not
    // replace the later choice.
    sprite.replaceResourceWithUrl(address);
    settle();
    EXPECT_EQ(sprite.texture(), large);
}

TEST_F(GraphClient, EveryPictureLoadEnds) {
    answerWith("//junk", "no picture");
    // Bytes after the end of the image do not spoil it, even when they read "error": this is the
    // one load of the five that gives a picture.
    answerWith("//odd", services::portraitPng("odd", 8) + "error");
    for (const char* id : {"", "unknown", "junk", "odd"}) showPicture(id);
    director().runningScene()->addChild(WebSprite::createWithUrl("file:///etc/passwd", 1, 1, m_loads.callback()));
    settle();
    EXPECT_THAT(m_loads.results, ElementsAre("", "unknown", "junk", "odd", "file:///etc/passwd"));
    for (const WebSprite* sprite : allOf<WebSprite>(*director().runningScene())) {
        EXPECT_THAT(sprite->children(), IsEmpty());
        // Both sides must agree: "odd" has left the placeholder, and each failed load still shows
        // it.
        EXPECT_EQ(sprite->texture()->name() == "facebook_profile.png", sprite->getLoadedResource() != "odd");
    }
}

TEST_F(GraphClient, TheCacheDropsItsSmallestKeyAndTheOwnPictureComesBackAtOnce) {
    const std::string own = player().getUser();
    answerWith("picture", services::portraitPng("any", 8));
    // These are 11 pictures, one more than the cache keeps. The own id sorts before "z0", so it is
    // the one dropped, although "z0" was loaded earlier.
    for (const std::string id : {"z0", own.c_str(), "z1", "z2", "z3", "z4", "z5", "z6", "z7", "z8", "z9"})
        showPicture(id);
    settle();
    EXPECT_TRUE(isCached("z0"));
    EXPECT_FALSE(isCached(own));

    m_loads.results.clear();
    showPicture("z9");
    // There is no settle() after this, so the own picture must arrive within the call although the
    // cache has dropped it.
    showPicture(own);
    EXPECT_THAT(m_loads.results, ElementsAre("z9", own));
}

}  // namespace
