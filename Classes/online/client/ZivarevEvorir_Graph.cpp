/*
 * Asks the Graph API for profiles, friends, pictures and requests, posts to the feed, and turns
 * replies into the game's own structs. A method builds an address, usually with the access token
 * held at that moment, and hands it to RequestWrapper with a lambda that owns the caller's
 * callback. The helpers above the methods build those addresses and read the replies. How a
 * failure reaches the caller depends on the method: an error code, an empty list or a null
 * pointer.
 */
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wire/JsonBody.h"
#include "Classes/online/wire/RequestWrapper.h"
#include "engine/net/Url.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kMe = "me";
// Indexed by the numeric value of fbEProfileImageType, so the order must follow that enum, with
// one word for each value it has.
constexpr const char* kPictureSizeWords[] = {"square", "small", "normal", "large"};
constexpr int kMaxFirstNameCharacters = 10;

// The doubled slash is part of the API.
std::string graphUrl(const std::string& path) {
    return OnlineSettings::get().graphUrl + "//" + path;
}

// Reads the token afresh for each address, so a request built after a login goes out under the new
// token. The result is an encoded name and value without a leading "?" or "&", which the caller
// adds.
std::string tokenField() {
    return url::form({{"access_token", ZivarevEvorir::getInstance()->fbAccessToken()}});
}

// The path of an object, such as a person or a request, with the token.
std::string objectPath(const std::string& id) {
    // The id is encoded so that a "/" or "?" in it cannot change the path. The token opens the
    // query here, so a further field would have to follow with "&".
    return url::encode(id) + "?" + tokenField();
}

// Only the error flag decides the code that the callback gets; the body of the reply is not read.
void postForm(const std::string& address, const std::string& form, ZivarevEvorir::CodeCallback callback) {
    RequestWrapper::sendRequest(
        address, [callback = std::move(callback)](const std::string&, bool hasError) { callback(CodeFor(!hasError)); },
        Cached::No, HttpMethod::Post, form);
}

// Tells the login failures apart by the subcode in the reply's "error" object. A reply without a
// subcode counts as 0 and so ends as the general Failure.
fbEErrorCode readLoginProblem(Reply reply) {
    switch (reply.Object("error").Number("error_subcode").value_or(0)) {
        case 458: return fbEErrorCode::AppRemoved;
        case 463: return fbEErrorCode::LoginExpired;
        case 467: return fbEErrorCode::InvalidToken;
        default: return fbEErrorCode::Failure;
    }
}

// A missing field becomes empty text rather than a failure, and a missing or unknown gender
// becomes Other.
fbSBasicUserInfo readProfile(Reply reply) {
    const std::string gender = reply.TextOrEmpty("gender");
    return {.id = reply.TextOrEmpty("id"),
            .firstName = reply.TextOrEmpty("first_name"),
            .lastName = reply.TextOrEmpty("last_name"),
            .locale = reply.TextOrEmpty("locale"),
            .name = reply.TextOrEmpty("name"),
            .username = reply.TextOrEmpty("username"),
            .gender = gender == "male"     ? fbEGender::Male
                      : gender == "female" ? fbEGender::Female
                                           : fbEGender::Other};
}

// The first word of a name, cut between whole UTF-8 characters.
std::string shortFirstName(const std::string& name) {
    std::string first;
    int characters = 0;
    for (const char byte : name) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so only the other
        // bytes count as a new character. "é" is the bytes C3 A9: C3 is counted and A9 is not.
        const bool startsCharacter = (byte & 0xc0) != 0x80;
        // The limit is tested when an eleventh character starts, so all bytes of the tenth are
        // already in. "Maximiliano Roy" gives "Maximilian", "Ann Roy" gives "Ann", and a name that
        // starts with a space gives empty text.
        if (byte == ' ' || (startsCharacter && ++characters > kMaxFirstNameCharacters)) break;
        first += byte;
    }
    return first;
}

fbERequestType readAction(const std::string& word) {
    if (word == "turn") return fbERequestType::Turn;
    if (word == "send") return fbERequestType::Send;
    return word == "askfor" ? fbERequestType::AskFor : fbERequestType::Other;
}

// Gives nothing for an entry that lacks its own id or its sender, or that has an object without an
// id. An entry with no object at all is good, and its objectId stays empty.
std::optional<fbSRequest> readRequest(Reply entry) {
    const Reply from = entry.Object("from");
    const Reply object = entry.Object("object");
    if (!entry.Text("id") || !from || (object && !object.Text("id"))) return std::nullopt;
    return fbSRequest{.fromId = from.TextOrEmpty("id"),
                      .toId = entry.Object("to").TextOrEmpty("id"),
                      .fromFirstName = shortFirstName(from.TextOrEmpty("name")),
                      .toName = entry.Object("to").TextOrEmpty("name"),
                      .data = entry.TextOrEmpty("data"),
                      .requestId = entry.TextOrEmpty("id"),
                      .objectId = object.TextOrEmpty("id"),
                      .action = readAction(entry.TextOrEmpty("action_type"))};
}

}  // namespace

void ZivarevEvorir::fbGetBasicUserInfo(const std::string& id, CodedCallback<fbSBasicUserInfo> callback) {
    const auto answer = [callback = std::move(callback)](Reply reply, bool failed) {
        // The reply is read even after a failure, since its error object says whether the player
        // has to log in again or something else went wrong.
        if (failed) return callback({}, readLoginProblem(reply));
        callback(readProfile(reply), fbEErrorCode::Success);
    };
    RequestWrapper::sendRequestHandleJson(graphUrl(objectPath(id)), answer, Cached::Yes);
}

void ZivarevEvorir::fbGetMyBasicUserInfo(CodedCallback<fbSBasicUserInfo> callback) {
    fbGetBasicUserInfo(kMe, std::move(callback));
}

// A failed request gives an empty list, which the caller cannot tell from having no friends who
// play.
void ZivarevEvorir::fbGetPlayingFriends(Callback<std::vector<fbSFriendsList>> callback) {
    const auto answer = [callback = std::move(callback)](Reply reply, bool failed) {
        if (failed) return callback({});
        std::vector<fbSFriendsList> friends;
        for (const Reply& entry : reply.Objects("data")) {
            friends.push_back({entry.TextOrEmpty("id"), entry.TextOrEmpty("name")});
        }
        callback(friends);
    };
    RequestWrapper::sendRequestHandleJson(graphUrl("v2.2/me/friends?" + tokenField()), answer, Cached::Yes);
}

void ZivarevEvorir::fbGetFriends(const Callback<std::vector<fbSFriendsList>>&) {
    RequestWrapper::sendRequestHandleJson(
        graphUrl("v2.0/me/invitable_friends?" + tokenField()), [](Reply, bool) {}, Cached::Yes);
}

void ZivarevEvorir::fbGetFriendProfileImage(const std::string& id, fbEProfileImageType size,
                                            std::function<void(Sprite*)> callback) {
    // An empty id is answered inside the call, without a request. Otherwise the callback runs with
    // the reply, and gets null when the body gives no texture.
    if (id.empty()) return callback(nullptr);
    std::string address = graphUrl(url::encode(id) + "/picture?type=" + kPictureSizeWords[static_cast<int>(size)]);
    // "me" means whoever the token belongs to, so this address needs it. It joins with "&" because
    // "type" has already opened the query.
    if (id == kMe) address += "&" + tokenField();

    // The error flag is not asked: a good picture may hold the bytes "error" by chance, and an error reply is no
    // picture.
    const auto answer = [id, callback = std::move(callback)](const std::string& body, bool) {
        // An id comes from outside, so it must not be able to name one of the game's own pictures.
        Texture* texture = textures().addEncoded("person:" + id, body);
        callback(texture ? Sprite::fromTexture(texture) : nullptr);
    };
    // An empty stored user matches nothing here, since an empty id has already returned.
    const bool isOwn = id == FBUserDefault::getInstance()->getUser();
    RequestWrapper::sendRequest(address, answer, isOwn ? Cached::Yes : Cached::No);
}

void ZivarevEvorir::fbGetMyProfileImage(fbEProfileImageType size, std::function<void(Sprite*)> callback) {
    fbGetFriendProfileImage(kMe, size, std::move(callback));
}

// The token travels in the address and the post's fields in the form body, where url::form encodes
// them.
void ZivarevEvorir::fbUploadFeed(const fbSFeedData& post, CodeCallback callback) {
    const std::string form = url::form({{"caption", post.caption},
                                        {"message", post.message},
                                        {"description", post.description},
                                        {"name", post.name},
                                        {"picture", post.picture},
                                        {"link", post.link}});
    postForm(graphUrl("me/feed?" + tokenField()), form, std::move(callback));
}

void ZivarevEvorir::fbGetRequests(CodedCallback<std::vector<fbSRequest>> callback) {
    // These are the fields that readRequest reads; one more read there has to be asked for here as
    // well.
    const std::string address = graphUrl("me/apprequests?fields=id,to,data,from,action_type,object.id&" + tokenField());
    RequestWrapper::sendRequestHandleJson(address, [callback = std::move(callback)](Reply reply, bool failed) {
        if (failed) return callback({}, fbEErrorCode::Failure);
        std::vector<fbSRequest> requests;
        for (const Reply& entry : reply.Objects("data")) {
            // An entry that cannot be used is left out without failing the rest, so Success may
            // come with fewer requests than the server listed, or with none.
            if (auto request = readRequest(entry)) requests.push_back(std::move(*request));
        }
        callback(requests, fbEErrorCode::Success);
    });
}

// The request counts as deleted only when the whole body is the word true. The error flag is not
// consulted, and an empty body is a failure.
void ZivarevEvorir::fbDeleteRequest(const std::string& requestId, CodeCallback callback) {
    const auto answer = [callback = std::move(callback)](const std::string& body, bool) {
        callback(CodeFor(body == "true"));
    };
    RequestWrapper::sendRequest(graphUrl(objectPath(requestId)), answer, Cached::No, HttpMethod::Delete);
}

// Deletes many requests with one POST. The code tells only how the POST itself went: the results
// of the single deletions are not looked at. An empty list still sends a request, with an empty
// batch.
void ZivarevEvorir::fbDeleteBatchRequest(const std::vector<std::string>& requestIds, CodeCallback callback) {
    std::vector<JsonBody> items;
    for (const std::string& id : requestIds) {
        items.push_back(JsonBody::Of({{"method", std::string("DELETE")}, {"relative_url", objectPath(id)}}));
    }
    // The JSON is encoded as one form value, so the "?" and "=" inside each relative_url stay part
    // of the batch and do not split the outer form.
    const std::string form = tokenField() + "&" + url::form({{"batch", JsonBody(items).Print()}});
    postForm(OnlineSettings::get().graphUrl + "/", form, std::move(callback));
}

// The image lives only as long as the callback runs, so a caller that needs it later must copy
// what it wants. A body that cannot be decoded gives null.
void ZivarevEvorir::buGetImageFromUrl(const std::string& address, std::function<void(const Image*)> callback) {
    RequestWrapper::sendRequest(address, [callback = std::move(callback)](const std::string& body, bool) {
        const auto image = Image::decode(body);
        callback(image ? &*image : nullptr);
    });
}
