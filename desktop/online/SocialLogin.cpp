#include "desktop/online/SocialLogin.h"

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/SocialHost.h"
#include "Classes/online/wire/RequestWrapper.h"
#include "engine/net/Url.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"
#include "services/wire/Decoding.h"

using namespace engine;
using namespace host_social;

namespace {

// Holds the `ownerPrefix` and then the token.
constexpr const char* kLoginCredential = "social_login";

std::string ownerPrefix(const std::string& player, const std::string& id) {
    return url::form({{"player", player}, {"id", id}, {"token", ""}});
}

void postToGraph(const std::string& path, const std::string& form, RequestWrapper::JsonCallback callback) {
    RequestWrapper::sendRequestHandleJson(OnlineSettings::get().graphUrl + "//" + path, std::move(callback), Cached::No,
                                          HttpMethod::Post, form);
}

}  // namespace

SocialLogin::SocialLogin(std::string player, const ShowNotice& showNotice) : m_player(std::move(player)) {
    host().defineVoid(kLogin, [this](const HostArguments&) { logIn(); });
    host().define(kLogout, [this](const HostArguments&) {
        logOut();
        return true;
    });
    host().define(kIsLoggedIn, [this](const HostArguments&) { return !token().empty(); });
    host().define(kGetAccessToken, [this](const HostArguments&) { return token(); });
    host().defineVoid(kSendRequest, [this](const HostArguments& texts) { sendRequest(texts); });
    host().defineConstant(kGetOpenedRequestIds, "");

    host().defineVoid(kInviteFriends, [showNotice](const HostArguments&) {
        showNotice("Everyone who plays here with --player NAME is your friend.");
    });
    for (const HostMethod& share : {kShareStory, kShareDialog}) {
        host().define(share, [showNotice](const HostArguments&) {
            showNotice("There is nowhere to share to on the desktop.");
            return false;
        });
    }
}

SocialLogin::~SocialLogin() {
    for (const HostMethod& method : {kLogin, kLogout, kIsLoggedIn, kGetAccessToken, kSendRequest}) {
        host().undefine(method);
    }
}

// A kept login counts only under the same name, and only if the game got as far as switching to that player.
const std::string& SocialLogin::token() {
    if (!m_token) {
        const std::string prefix = ownerPrefix(m_player, store().readText(FBUserDefault::kLastLoggedUserKey));
        const std::string& kept = credentials::read(kLoginCredential);
        m_token = kept.starts_with(prefix) ? kept.substr(prefix.size()) : "";
    }
    return *m_token;
}

void SocialLogin::logIn() {
    postToGraph("login", url::form({{"name", m_player}}), [this](Reply reply, bool failed) {
        const std::string granted = reply.TextOrEmpty("access_token");
        if (failed || granted.empty()) return Java_velmora_bubble_Facebook_callBackFBLoginFail(nullptr, nullptr);
        m_token = granted;
        credentials::write(kLoginCredential, ownerPrefix(m_player, reply.TextOrEmpty("id")) + granted);
        Java_velmora_bubble_Facebook_callBackFBLoginSuccess(nullptr, nullptr);
    });
}

void SocialLogin::logOut() {
    m_token = "";
    credentials::write(kLoginCredential, "");
}

void SocialLogin::sendRequest(const HostArguments& texts) {
    std::string ids = texts[kRecipients].asText();
    std::erase_if(ids, [](char character) { return character == '[' || character == ']'; });
    const std::string form = url::form({{"access_token", token()},
                                        {"to", ids},
                                        {"action_type", texts[kAction].asText()},
                                        {"object_id", texts[kObjectId].asText()},
                                        {"data", texts[kData].asText()}});
    postToGraph("me/apprequests", form, [ids](Reply reply, bool failed) {
        const auto requestId = reply.Text("request");
        if (failed || !requestId) return Java_velmora_bubble_Facebook_callBackFBRequestFail(nullptr, nullptr);
        const auto pieces = services::split(ids, ',');
        const std::vector<std::string> recipients(pieces.begin(), pieces.end());
        Java_velmora_bubble_Facebook_callBackFBRequestSuccess(nullptr, nullptr, requestId->c_str(), &recipients);
    });
}
