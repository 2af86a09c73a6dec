#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/online/Records.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
struct Image;
}  // namespace engine

// What every login button asks for.
inline constexpr const char* kLoginPermissions = "user_friends, public_profile";

// The online client. Operations that begin with "fb" reach the social network, those with "bu" the score server.
//
// Nothing blocks. A callback runs once, on the engine's thread: inside the call when the answer is at hand, else in a
// later frame, when the caller may be gone. A failure is an empty result, with `fbEErrorCode::Failure` where there is
// a code.
class ZivarevEvorir : public engine::Object {
public:
    using CodeCallback = std::function<void(fbEErrorCode)>;
    template <class Result>
    using Callback = std::function<void(const Result&)>;
    template <class Result>
    using CodedCallback = std::function<void(const Result&, fbEErrorCode)>;

    static ZivarevEvorir* getInstance();
    // Makes this client the wallet's way to the score server.
    static void ServeWallet();

    // --- The social network's dialogs, reached through the host ---

    // Logs in to the social network, then to the score server, and switches the per-user store to that player.
    // Input is blocked while the social network's dialog is open. A second login replaces a pending one.
    void fbLoginWrapper(const std::string& permissions, CodeCallback callback);
    // The social network's half of `fbLoginWrapper`.
    void fbLogin(const std::string& permissions, CodeCallback callback);
    // Answers inside the call. The per-user store keeps its user.
    void fbLogout(const CodeCallback& callback);
    // Answers inside the call; "not logged in" whenever there is no connection.
    void fbIsLoggedIn(const std::function<void(fbELoginStatus)>& callback);
    // The answer of `fbIsLoggedIn` as a plain value.
    bool IsLoggedIn();
    std::string fbAccessToken();

    void fbSendRequestToFriends(const std::string& title, const std::string& message, const std::string& data,
                                fbERequestType action, const std::string& objectId, fbERequestFilter filter,
                                const std::vector<fbSFriendsList>& recipients,
                                const std::vector<fbSFriendsList>& secondList, CodedCallback<fbSSendRequest> callback);
    // The dialog has its own texts and reports nothing, so the callback is never called.
    void fbInviteFriends(const std::string& title, const std::string& message,
                         const CodedCallback<fbSSendRequest>& callback);
    void fbShare(const std::string& title, const std::string& message, const std::string& pictureUrl,
                 const buSGraphActionStory& story);
    void fbOpenShareDialog(const std::string& name, const std::string& caption, const std::string& description,
                           const std::string& link, const std::string& pictureUrl, const CodeCallback& callback);
    // The requests that the player opened from a notification.
    std::vector<std::string> GetNotifiedRequestIds();
    bool buHasInternetConnection();
    void rateUsClicked();

    // False darkens the running scene and stops all input; true undoes it. While a login or a request dialog is
    // pending, true does nothing: the dialog's end lifts the cover.
    void SetRunningSceneEnabled(bool enabled);
    bool IsLoginPending() const;

    // --- The graph API ---

    void fbGetBasicUserInfo(const std::string& id, CodedCallback<fbSBasicUserInfo> callback);
    void fbGetMyBasicUserInfo(CodedCallback<fbSBasicUserInfo> callback);
    void fbGetPlayingFriends(Callback<std::vector<fbSFriendsList>> callback);
    // Asks for the friends who could be invited. The reply is not read and the callback is never called.
    void fbGetFriends(const Callback<std::vector<fbSFriendsList>>& callback);
    // Null when there is no picture. The first size fetched for an id serves every later call.
    void fbGetFriendProfileImage(const std::string& id, fbEProfileImageType size,
                                 std::function<void(engine::Sprite*)> callback);
    void fbGetMyProfileImage(fbEProfileImageType size, std::function<void(engine::Sprite*)> callback);
    void fbUploadFeed(const fbSFeedData& post, CodeCallback callback);
    void fbGetRequests(CodedCallback<std::vector<fbSRequest>> callback);
    void fbDeleteRequest(const std::string& requestId, CodeCallback callback);
    void fbDeleteBatchRequest(const std::vector<std::string>& requestIds, CodeCallback callback);
    // Null when there is no picture. The image lasts only as long as the callback runs.
    void buGetImageFromUrl(const std::string& address, std::function<void(const engine::Image*)> callback);

    // --- The score server ---

    // Sends results and a change of coins, to which the player's offline coins are added. Updates travel one at a
    // time, in order. When the callback runs, the wallet already holds the server's balance. It may be empty.
    void buUpdateServerData(const std::vector<buSLevelData>& levels, int resetVersion, int coinsDiff,
                            CodedCallback<buUpdateData> callback);
    void buGetServersData(CodedCallback<buSMyLevelsData> callback);
    void buGetFriendsLevels(Callback<std::vector<buSFriendsLevels>> callback);
    // `level` is the index from 0. The rows come unsorted and may include the player's own.
    void buGetFriendsHighScores(int level, Callback<std::vector<buSFriendsScoreForLevel>> callback);
    // Milliseconds since 1970, or 0 when the server cannot be asked.
    void buGetServerTime(std::function<void(unsigned long long)> callback);

    // A request body as it travels: deflated, then Base64.
    static std::string ZipData(const std::string& text);
    // An access token as it travels: XXTEA under the shared key, then Base64.
    static std::string Encrypt(const std::string& token);

private:
    // The polls that bring a dialog's result from the host's thread to the engine's.
    void CheckLoginChanged();
    void CheckReqChanged();
};
