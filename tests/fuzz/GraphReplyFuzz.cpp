// Any bytes as the social graph's replies to the game's client and to the desktop's social login, while the score
// server answers as it should. The first line is a script of calls (see OnlineWorld.h):
//   l  log in through the services alone       L  log in, the graph's part fuzzed            O  log out
//   M  the player's profile                    I  a friend's profile                         P  the playing friends
//   G  the invitable friends                   R  the inbox's requests                       A  accept them
//   X  discard them                            D  delete one request                         K  delete a batch
//   S  send a request to the friends           F  a friend's picture                         Y  the player's picture
//   W  a picture from the web                  E  post to the feed
//   H  the friends' scores                     V  the friends' levels
// Every callback must run exactly once (a request dialog's at most once, as the next one replaces it), the dark cover
// must be lifted in the end, and pictures keep to the size of a decodable one.
#include <cstdint>

#include "Classes/online/OnlineSettings.h"
#include "Classes/online/popups/RequestHandling.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/fuzz/OnlineWorld.h"

using namespace engine;

namespace {

constexpr int kLongestSide = 4096;

OnlineWorld& world() {
    static auto* world = new OnlineWorld(OnlineWorld::Server::Graph);
    return *world;
}

// What the last replies brought, for the calls that act on it.
struct Found {
    std::vector<fbSFriendsList> friends;
    std::vector<fbSRequest> requests;
};

Found& found() {
    static Found found;
    return found;
}

void checkSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kLongestSide || height > kLongestSide) {
        OnlineWorld::fail("a picture has an impossible size");
    }
}

std::function<void(Sprite*)> checkPicture() {
    return world().expect<Sprite*>([](Sprite* sprite) {
        if (!sprite) return;
        if (!sprite->texture()) OnlineWorld::fail("a picture without a texture");
        checkSize(static_cast<int>(sprite->texture()->size().width),
                  static_cast<int>(sprite->texture()->size().height));
    });
}

std::string someFriend() {
    return found().friends.empty() ? std::string("7") : found().friends.front().id;
}

bool call(char letter) {
    OnlineWorld& w = world();
    auto* client = ZivarevEvorir::getInstance();
    switch (letter) {
        case 'M': client->fbGetMyBasicUserInfo(w.expect<const fbSBasicUserInfo&, fbEErrorCode>()); return true;
        case 'I':
            client->fbGetBasicUserInfo(someFriend(), w.expect<const fbSBasicUserInfo&, fbEErrorCode>());
            return true;
        case 'P':
            client->fbGetPlayingFriends(w.expect<const std::vector<fbSFriendsList>&>(
                [](const std::vector<fbSFriendsList>& friends) { found().friends = friends; }));
            return true;
        case 'G':
            client->fbGetFriends(
                [](const std::vector<fbSFriendsList>&) { OnlineWorld::fail("the invitable friends were answered"); });
            return true;
        case 'R':
            client->fbGetRequests(w.expect<const std::vector<fbSRequest>&, fbEErrorCode>(
                [](const std::vector<fbSRequest>& requests, fbEErrorCode) { found().requests = requests; }));
            return true;
        case 'A':
            // As the inbox does when the player accepts.
            client->SetRunningSceneEnabled(false);
            AcceptRequests(found().requests);
            return true;
        case 'X': DiscardRequests(found().requests); return true;
        case 'D': client->fbDeleteRequest("5", w.expect<fbEErrorCode>()); return true;
        case 'K': client->fbDeleteBatchRequest({"5", "6"}, w.expect<fbEErrorCode>()); return true;
        case 'S':
            client->fbSendRequestToFriends(
                "Send lives", "I sent you lives!", "", fbERequestType::Send, OnlineSettings::get().lifeObjectId,
                fbERequestFilter::AppUsers, found().friends, {},
                w.expect<const fbSSendRequest&, fbEErrorCode>({}, OnlineWorld::Answer::AtMostOnce));
            return true;
        case 'F':
            client->fbGetFriendProfileImage(someFriend(), fbEProfileImageType::Square, checkPicture());
            return true;
        case 'Y': client->fbGetMyProfileImage(fbEProfileImageType::Large, checkPicture()); return true;
        case 'W':
            client->buGetImageFromUrl(std::string(OnlineWorld::kGraphUrl) + "/share.png",
                                      w.expect<const Image*>([](const Image* image) {
                                          if (!image) return;
                                          checkSize(image->width, image->height);
                                          if (image->pixels.size() != std::size_t(image->width) * image->height * 4)
                                              OnlineWorld::fail("a picture's pixels do not fill it");
                                      }));
            return true;
        case 'E':
            client->fbUploadFeed({.name = "Zantovi", .message = "Level 5!"}, w.expect<fbEErrorCode>());
            return true;
        case 'H':
            client->buGetFriendsHighScores(0, w.expect<const std::vector<buSFriendsScoreForLevel>&>());
            return true;
        case 'V': client->buGetFriendsLevels(w.expect<const std::vector<buSFriendsLevels>&>()); return true;
        default: return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    found() = {};
    world().run({reinterpret_cast<const char*>(data), size}, call);
    return 0;
}
