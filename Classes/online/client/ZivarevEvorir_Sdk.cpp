/*
 * Connects the client's social calls to the host platform. A login or a friend request stores its
 * callback, covers the running scene, turns input off and starts a poll. The host's thread later
 * leaves an answer in the shared `Dialogs` state, and the poll takes it, lifts the cover and runs
 * the callback. The remaining calls go straight to the host, and those that need an answer get it
 * at once. Login and request have one callback slot each, so a second call of the same kind
 * replaces the callback of the first.
 */
#include <mutex>

#include "Classes/foundation/bridges/Connection.h"
#include "Classes/foundation/bridges/HostAnswer.h"
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/online/SocialHost.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace engine;
using namespace host_social;

namespace {

constexpr const char* kLoginPoll = "login";
constexpr const char* kRequestPoll = "request";
// Indexed by the numeric value of `fbERequestType`, so the order here must follow that enum, and a
// new enumerator needs its own entry.
constexpr const char* kActionWords[] = {"turn", "send", "askfor", ""};
// Indexed by the numeric value of `fbERequestFilter` in the same way.
constexpr const char* kFilterWords[] = {"", "app_users", "app_non_users"};
constexpr Rgba kCoverColor{0, 0, 0, 170};
constexpr int kCoverZ = 100;

struct Dialogs {
    // Written by the host's thread.
    HostAnswer loginAnswer;
    // Keeps the request's outcome and its details together. `giveRequestResult` fills both under
    // this lock and `CheckReqChanged` takes both under it, so the poll cannot see an outcome whose
    // details are still being written.
    std::mutex requestMutex;
    HostAnswer requestAnswer;
    fbSSendRequest reqReq;

    ZivarevEvorir::CodeCallback loginCallback;
    ZivarevEvorir::CodedCallback<fbSSendRequest> reqCallback;
    Timers polls;
    // The dark cover, while it is shown.
    Ref<ColorLayer> bgLayer;
};

Dialogs& dialogs() {
    // Created on first use and never deleted, so a host callback that arrives late in the
    // program's life still finds it.
    static auto* state = new Dialogs;
    return *state;
}

// Runs on the host's thread for a host callback, but on the caller's thread when
// `fbSendRequestToFriends` cannot reach the host.
void giveRequestResult(bool sent, fbSSendRequest request) {
    const std::lock_guard lock(dialogs().requestMutex);
    dialogs().reqReq = std::move(request);
    dialogs().requestAnswer.Give(sent);
}

std::string idList(const std::vector<fbSFriendsList>& friends) {
    std::string ids;
    // The first id is recognised by its address, and every other one gets a comma in front. Ids 12
    // and 34 give "[12,34]", and an empty list gives "[]" because `front()` is then not reached.
    for (const fbSFriendsList& person : friends) ids += (&person == &friends.front() ? "" : ",") + person.id;
    return "[" + ids + "]";
}

}  // namespace

ZivarevEvorir* ZivarevEvorir::getInstance() {
    static auto* shared = new ZivarevEvorir;
    return shared;
}

void ZivarevEvorir::fbLogin(const std::string& permissions, CodeCallback callback) {
    // What waits now answers a login that has been replaced.
    dialogs().loginAnswer.Take();
    dialogs().loginCallback = std::move(callback);
    SetRunningSceneEnabled(false);
    dialogs().polls.eachTick(kLoginPoll, [this](float) { CheckLoginChanged(); });
    // A call that fails leaves a negative answer, which takes the same route as one from the host:
    // the poll picks it up, lifts the cover and runs the callback.
    if (!host().call(kLogin, {permissions})) dialogs().loginAnswer.Give(false);
}

// The callback comes last, because it may open the next dialog.
void ZivarevEvorir::CheckLoginChanged() {
    const auto loggedIn = dialogs().loginAnswer.Take();
    // Empty means that no answer has come yet, so the poll goes on. An answer of false is a failed
    // login and does end it.
    if (!loggedIn) return;
    // Must come before the scene is enabled, because `SetRunningSceneEnabled(true)` returns early
    // while this poll is active.
    dialogs().polls.cancel(kLoginPoll);
    SetRunningSceneEnabled(true);
    // The slot is emptied before the call. If the callback starts another login, the one stored by
    // that login is kept and not cleared afterwards.
    if (const auto callback = std::exchange(dialogs().loginCallback, {})) callback(CodeFor(*loggedIn));
}

bool ZivarevEvorir::IsLoginPending() const {
    return dialogs().polls.isActive(kLoginPoll);
}

void ZivarevEvorir::fbLogout(const CodeCallback& callback) {
    const bool loggedOut = host().callBool(kLogout);
    if (callback) callback(CodeFor(loggedOut));
    SetRunningSceneEnabled(true);
}

void ZivarevEvorir::fbIsLoggedIn(const std::function<void(fbELoginStatus)>& callback) {
    callback(IsLoggedIn() ? fbELoginStatus::LoggedIn : fbELoginStatus::NotLoggedIn);
}

bool ZivarevEvorir::IsLoggedIn() {
    // Without a connection the host is not asked, and the player counts as not logged in.
    return buHasInternetConnection() && host().callBool(kIsLoggedIn);
}

std::string ZivarevEvorir::fbAccessToken() {
    return host().callText(kGetAccessToken);
}

void ZivarevEvorir::fbSendRequestToFriends(const std::string& title, const std::string& message,
                                           const std::string& data, fbERequestType action, const std::string& objectId,
                                           fbERequestFilter filter, const std::vector<fbSFriendsList>& recipients,
                                           const std::vector<fbSFriendsList>& secondList,
                                           CodedCallback<fbSSendRequest> callback) {
    // Drops a leftover result, which the poll would otherwise hand to the new callback.
    dialogs().requestAnswer.Take();
    dialogs().reqCallback = std::move(callback);
    SetRunningSceneEnabled(false);
    dialogs().polls.eachTick(kRequestPoll, [this](float) { CheckReqChanged(); });
    const HostArguments texts{title,
                              message,
                              data,
                              kActionWords[static_cast<int>(action)],
                              objectId,
                              kFilterWords[static_cast<int>(filter)],
                              idList(recipients),
                              idList(secondList)};
    if (!host().call(kSendRequest, texts)) giveRequestResult(false, {});
}

void ZivarevEvorir::CheckReqChanged() {
    std::unique_lock lock(dialogs().requestMutex);
    const auto sent = dialogs().requestAnswer.Take();
    if (!sent) return;
    const fbSSendRequest request = std::move(dialogs().reqReq);
    // Released before the callback runs, because that may send another request. If the host cannot
    // be called then, `giveRequestResult` locks this mutex on the same thread, which `std::mutex`
    // does not allow while it is held.
    lock.unlock();

    dialogs().polls.cancel(kRequestPoll);
    SetRunningSceneEnabled(true);
    if (const auto callback = std::exchange(dialogs().reqCallback, {})) callback(request, CodeFor(*sent));
}

void ZivarevEvorir::fbInviteFriends(const std::string&, const std::string&, const CodedCallback<fbSSendRequest>&) {
    host().call(kInviteFriends);
}

void ZivarevEvorir::fbShare(const std::string& title, const std::string& message, const std::string& pictureUrl,
                            const buSGraphActionStory& story) {
    host().call(kShareStory, {title, message, pictureUrl, story.action, story.objectType, story.appNamespace});
}

void ZivarevEvorir::fbOpenShareDialog(const std::string& name, const std::string& caption,
                                      const std::string& description, const std::string& link,
                                      const std::string& pictureUrl, const CodeCallback& callback) {
    callback(CodeFor(host().callBool(kShareDialog, {name, caption, description, link, pictureUrl})));
}

std::vector<std::string> ZivarevEvorir::GetNotifiedRequestIds() {
    const std::string text = host().callText(kGetOpenedRequestIds);
    // Without this check an empty text would give one empty id instead of no ids.
    if (text.empty()) return {};
    log::info("ADADASDSADASD {}", text);
    // Starts with one empty id that grows until a comma opens the next, so "12,34" gives 12 and
    // 34. A comma at the end would leave an empty id in the list.
    std::vector<std::string> ids(1);
    for (const char character : text) {
        if (character == ',') {
            ids.emplace_back();
        } else {
            ids.back() += character;
        }
    }
    return ids;
}

bool ZivarevEvorir::buHasInternetConnection() {
    return HasInternetConnection();
}

void ZivarevEvorir::rateUsClicked() {
    host().call(host_activity::kRateUsClicked);
}

void ZivarevEvorir::SetRunningSceneEnabled(bool enabled) {
    // While a login or a request still waits for its answer, enabling does nothing, so the dialog
    // that ends first cannot uncover the scene under the other.
    if (enabled && (IsLoginPending() || dialogs().polls.isActive(kRequestPoll))) return;
    Ref<ColorLayer>& cover = dialogs().bgLayer;
    Scene* scene = director().runningScene();
    // At most one cover exists, and disabling twice adds no second one. The reference in `bgLayer`
    // keeps it valid for removal even if another scene runs by then.
    if (enabled && cover) {
        cover->removeFromParent();
        cover = nullptr;
    } else if (!enabled && !cover && scene) {
        cover = ColorLayer::create(kCoverColor);
        scene->addChild(cover, kCoverZ);
    }
    // Input follows the flag even when the cover has not changed, for example when no scene was
    // running to put it on.
    director().input().setEnabled(enabled);
}

void Java_velmora_bubble_Facebook_callBackFBLoginSuccess(JNIEnv*, jclass) {
    // Only stores the answer, since this is the host's thread. The scene and the callback are left
    // to the poll.
    dialogs().loginAnswer.Give(true);
}

void Java_velmora_bubble_Facebook_callBackFBLoginFail(JNIEnv*, jclass) {
    dialogs().loginAnswer.Give(false);
}

void Java_velmora_bubble_Facebook_callBackFBRequestSuccess(JNIEnv*, jclass, jstring requestId,
                                                           jobjectArray recipients) {
    // A null array becomes an empty list and a null id an empty string, so the callback gets a
    // complete request either way.
    giveRequestResult(true, {recipients ? *recipients : std::vector<std::string>(), requestId ? requestId : ""});
}

void Java_velmora_bubble_Facebook_callBackFBRequestFail(JNIEnv*, jclass) {
    giveRequestResult(false, {});
}
