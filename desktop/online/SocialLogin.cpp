/*
 * Answers the game's social calls by posting to the graph, and keeps one login for each player
 * name. The constructor reads the kept logins, picks the account to start on and then defines the
 * host methods; the graph's replies reach the game through its Java_velmora_bubble_Facebook
 * callbacks. m_token is the token in use now, while the entries in m_logins are what the next
 * start reads. Whatever changes that list calls keepLogins to save it.
 */
#include "desktop/online/SocialLogin.h"

#include <algorithm>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/SocialHost.h"
#include "Classes/online/client/UpdateQueue.h"
#include "Classes/online/wire/RequestWrapper.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"
#include "services/wire/Decoding.h"

using namespace engine;
using namespace host_social;

namespace {

// All the names' logins, each a form of the fields below, parted by blanks.
constexpr const char* kLoginCredential = "social_login";
// Relies on url::form to escape blanks in the values; a bare one in a name would split a login in
// two.
constexpr char kLoginSeparator = ' ';
constexpr const char* kPlayerField = "player";
constexpr const char* kIdField = "id";
constexpr const char* kKnownField = "known";
constexpr const char* kTokenField = "token";

void postToGraph(const std::string& path, const std::string& form, RequestWrapper::JsonCallback callback) {
    RequestWrapper::sendRequestHandleJson(OnlineSettings::get().graphUrl + "//" + path, std::move(callback), Cached::No,
                                          HttpMethod::Post, form);
}

}  // namespace

SocialLogin::SocialLogin(std::string player, const ShowNotice& showNotice) : m_player(std::move(player)) {
    // Comes first, so that m_token is settled before the host can be asked for it.
    chooseAccount();
    host().defineVoid(kLogin, [this](const HostArguments&) { logIn(); });
    host().define(kLogout, [this](const HostArguments&) {
        logOut();
        return true;
    });
    host().define(kIsLoggedIn, [this](const HostArguments&) { return !m_token.empty(); });
    host().define(kGetAccessToken, [this](const HostArguments&) { return m_token; });
    host().defineVoid(kSendRequest, [this](const HostArguments& texts) { sendRequest(texts); });
    host().defineConstant(kGetOpenedRequestIds, "");

    host().defineVoid(kInviteFriends, [showNotice](const HostArguments&) {
        showNotice("Everyone who connects here with --player NAME is your friend.");
    });
    for (const HostMethod& share : {kShareStory, kShareDialog}) {
        host().define(share, [showNotice](const HostArguments&) {
            showNotice("There is nowhere to share to on the desktop.");
            return false;
        });
    }
}

SocialLogin::~SocialLogin() {
    // These handlers hold `this`. The others that the constructor defines hold a constant or their
    // own copy of showNotice, so they may stay.
    for (const HostMethod& method : {kLogin, kLogout, kIsLoggedIn, kGetAccessToken, kSendRequest}) {
        host().undefine(method);
    }
}

SocialLogin::KeptLogin* SocialLogin::mine() {
    // The pointer leads into m_logins and is good only until that vector grows.
    const auto found = std::ranges::find(m_logins, m_player, &KeptLogin::player);
    return found == m_logins.end() ? nullptr : &*found;
}

// The account that the store is on when the game starts is the last one that it switched to.
void SocialLogin::chooseAccount() {
    const std::string last = notes::ReadText(FBUserDefault::kLastLoggedUserKey);
    for (const std::string_view kept : services::split(credentials::read(kLoginCredential), kLoginSeparator)) {
        services::Fields fields = services::parseFields(kept);
        KeptLogin login{fields[kPlayerField], fields[kIdField], fields[kTokenField], fields.contains(kKnownField)};
        // `logIn` saves a new account without the mark, and this line adds it on a later start.
        // Say the graph answered id 7: once the game has switched the store to 7, `last` is 7 and
        // the login becomes known. An empty id is left out because `last` is empty for a guest.
        login.known = login.known || (!login.id.empty() && login.id == last);
        const bool isNew = std::ranges::find(m_logins, login.player, &KeptLogin::player) == m_logins.end();
        if (!login.player.empty() && isNew) m_logins.push_back(std::move(login));
    }
    const KeptLogin* login = mine();
    const std::string account = login && login->known ? login->id : "";
    m_token = login && login->known ? login->token : "";
    // Saved before the store moves to another account, as new marks were worked out from the old
    // value of `last`.
    keepLogins();
    if (account == last) return;

    log::info("{} plays {}", m_player, account.empty() ? "as a guest" : "on the account " + account);
    store().writeText(FBUserDefault::kLastLoggedUserKey, account);
    store().flush();
    // It carried the other account's coins.
    credentials::write(UpdateQueue::kLastTokenCredential, "");
}

void SocialLogin::keepLogins() const {
    std::string kept;
    for (const KeptLogin& login : m_logins) {
        if (!kept.empty()) kept += kLoginSeparator;
        kept += url::form({{kPlayerField, login.player}, {kIdField, login.id}});
        if (login.known) kept += "&" + url::form({{kKnownField, "1"}});
        kept += "&" + url::form({{kTokenField, login.token}});
    }
    credentials::write(kLoginCredential, kept);
}

void SocialLogin::logIn() {
    postToGraph("login", url::form({{"name", m_player}}), [this](Reply reply, bool failed) {
        const std::string granted = reply.TextOrEmpty("access_token");
        // A failed login leaves the token and the kept logins as they were.
        if (failed || granted.empty()) return Java_velmora_bubble_Facebook_callBackFBLoginFail(nullptr, nullptr);
        const std::string id = reply.TextOrEmpty("id");
        KeptLogin* login = mine();
        if (!login) login = &m_logins.emplace_back(KeptLogin{.player = m_player});
        // Until the game has switched to it, a new account is not yet the one to start on.
        login->known = login->known && login->id == id;
        // Set only after the comparison with the old id above; the other way round, every account
        // would seem unchanged. A known id 7 answered with 9 loses its mark.
        login->id = id;
        login->token = m_token = granted;
        // The token is in place and saved before the game hears of the success, so it can ask for
        // it from within that call.
        keepLogins();
        Java_velmora_bubble_Facebook_callBackFBLoginSuccess(nullptr, nullptr);
    });
}

void SocialLogin::logOut() {
    m_token = "";
    // The id and the mark stay, so the next start still finds this player's account.
    if (KeptLogin* login = mine()) login->token = "";
    keepLogins();
}

void SocialLogin::sendRequest(const HostArguments& texts) {
    std::string ids = texts[kRecipients].asText();
    // "[12,34]" becomes "12,34", which is posted as it is and later split for the callback.
    std::erase_if(ids, [](char character) { return character == '[' || character == ']'; });
    const std::string form = url::form({{"access_token", m_token},
                                        {"to", ids},
                                        {"action_type", texts[kAction].asText()},
                                        {"object_id", texts[kObjectId].asText()},
                                        {"data", texts[kData].asText()}});
    postToGraph("me/apprequests", form, [ids](Reply reply, bool failed) {
        const auto requestId = reply.Text("request");
        if (failed || !requestId) return Java_velmora_bubble_Facebook_callBackFBRequestFail(nullptr, nullptr);
        const auto pieces = services::split(ids, ',');
        // The callback gets a pointer to this local list, which lasts only for the call.
        const std::vector<std::string> recipients(pieces.begin(), pieces.end());
        Java_velmora_bubble_Facebook_callBackFBRequestSuccess(nullptr, nullptr, requestId->c_str(), &recipients);
    });
}
