/*
 * Answers the social graph's calls out of the accounts and three tables of its own. The target and
 * a POST's body become a path and fields; login and the picture of a named account are answered at
 * once, while the rest needs a good access token, whose account is handed on as `me`. A request
 * between friends is one row in requests and one inbox row for each recipient: listing joins the
 * two, and deleting takes away the inbox row alone. What must last between calls lives in the
 * database and the accounts, not here.
 */
#include "services/graph/GraphApi.h"

#include "services/Database.h"
#include "services/graph/Portrait.h"
#include "services/wire/Json.h"
#include "services/wire/Text.h"

namespace services {
namespace {

Response notFound() {
    return errorResponse(kNotFound, "No such object");
}

Response reply(const Json& body) {
    return {kOk, body.print()};
}

// The short form of an account, shared by the friends list and by both ends of a listed request.
Json person(const std::string& id, const std::string& name) {
    return Json::object({{"id", id}, {"name", name}});
}

// Whether a reply can give `text` back as it came: JSON holds only UTF-8, and the database's text ends at a NUL.
bool canGiveBack(const std::string& text) {
    return isUtf8(text) && text.find('\0') == std::string::npos;
}

}  // namespace

// AUTOINCREMENT keeps a request's number from being used again, so an old full id cannot come to
// mean a newer request. The key of inboxes holds a request at most once for each recipient. The
// inserts below name no columns, so their values must keep the order given here.
const char* const GraphApi::kSchema = R"(
    CREATE TABLE IF NOT EXISTS posts (author TEXT NOT NULL, caption TEXT, message TEXT, description TEXT, name TEXT,
                                      picture TEXT, link TEXT);
    CREATE TABLE IF NOT EXISTS requests (id INTEGER PRIMARY KEY AUTOINCREMENT, sender TEXT NOT NULL, action TEXT,
                                         object TEXT, data TEXT);
    CREATE TABLE IF NOT EXISTS inboxes (request INTEGER NOT NULL, recipient TEXT NOT NULL,
                                        PRIMARY KEY (recipient, request));
)";

Response GraphApi::handle(const Request& request) {
    auto [path, fields] = parseTarget(request.target);
    // A field given both in the target and in the body keeps the target's value, because merge
    // does not overwrite. A field that is absent reads as an empty string further on, since
    // looking it up creates it.
    if (request.method == "POST") fields.merge(parseFields(request.body));
    // Every version of the API answers alike.
    if (!path.empty() && path[0].starts_with("v2.")) path.erase(path.begin());

    if (request.method == "POST" && path == std::vector<std::string>{"login"}) return logIn(fields["name"]);
    // The picture of "me" is left out here because only a token tells who that is; it comes back
    // as a case of handleFor.
    if (request.method == "GET" && path.size() == 2 && path[0] != "me" && path[1] == "picture") {
        return picture(path[0], fields["type"]);
    }
    // The token is a field like the others, so it may come in the target or in a POST's body.
    // Calls placed above this line are open to everyone.
    const Bearer bearer = m_accounts.bearerOf(fields["access_token"]);
    if (bearer.state != TokenState::Good) {
        return errorResponse(kUnauthorized, "The access token is not valid", static_cast<int>(bearer.state));
    }
    return handleFor(bearer.account, request.method, path, fields);
}

Response GraphApi::handleFor(const Account& me, const std::string& method, const std::vector<std::string>& path,
                             Fields& fields) {
    if (path.empty() && method == "POST") return deleteBatch(me, fields["batch"]);
    // A path of one part is an account's id when read and a request's full id when deleted. Any
    // good token may read any account's profile, not just its own.
    if (path.size() == 1 && method == "GET") return profile(path[0] == "me" ? me.id : path[0]);
    if (path.size() == 1 && method == "DELETE") return deleteRequest(me, path[0]);
    if (path.size() != 2 || path[0] != "me") return notFound();

    // Method and name are compared as one text, so that "GET apprequests" lists the inbox while
    // "POST apprequests" fills others.
    const std::string call = method + " " + path[1];
    if (call == "GET picture") return picture(me.id, fields["type"]);
    if (call == "GET friends") return friends(me);
    // Everyone here plays already.
    if (call == "GET invitable_friends") return reply(Json::object({{"data", Json::array()}}));
    if (call == "POST feed") return post(me, fields);
    if (call == "GET apprequests") return requestsTo(me);
    if (call == "POST apprequests") return sendRequest(me, fields);
    return notFound();
}

Response GraphApi::logIn(const std::string& name) {
    if (!Accounts::isValidName(name)) return errorResponse(kBadRequest, "The name is not valid");
    const Account account = m_accounts.enrol(name);
    return reply(Json::object({{"id", account.id}, {"access_token", m_accounts.issueToken(account.id)}}));
}

Response GraphApi::picture(const std::string& id, const std::string& type) {
    // The sides are in pixels. A type that is missing or not listed here has no default size and
    // is answered as not found.
    static const std::map<std::string, int> kSides = {{"small", 50}, {"square", 128}, {"normal", 160}, {"large", 256}};
    const auto side = kSides.find(type);
    // The account is looked up although only its id is drawn: portraitPng would make a picture for
    // any text at all.
    if (side == kSides.end() || !m_accounts.find(id)) return notFound();
    return {kOk, portraitPng(id, side->second), "image/png"};
}

Response GraphApi::profile(const std::string& id) {
    const auto account = m_accounts.find(id);
    if (!account) return notFound();
    return reply(Json::object({{"id", id},
                               {"first_name", account->firstName()},
                               {"last_name", account->lastName()},
                               {"name", account->name},
                               {"locale", "en_US"},
                               {"gender", "unspecified"}}));
}

Response GraphApi::friends(const Account& me) {
    Json list = Json::array();
    for (const Account& other : m_accounts.friendsOf(me.id)) list.append(person(other.id, other.name));
    return reply(Json::object({{"data", list}}));
}

Response GraphApi::post(const Account& me, Fields& fields) {
    // The table has no id column, so SQLite's own rowid numbers the post. The values follow the
    // columns of kSchema one by one.
    const auto made = m_database.run("INSERT INTO posts VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING rowid",
                                     {me.id, fields["caption"], fields["message"], fields["description"],
                                      fields["name"], fields["picture"], fields["link"]});
    // A post's id starts with its author: row 7 by account 42 becomes "42_7". A request's id has
    // its number first instead.
    return made.empty() ? notFound() : reply(Json::object({{"id", me.id + "_" + made[0][0]}}));
}

// The recipients' inboxes give back its action, object and data.
Response GraphApi::sendRequest(const Account& me, Fields& fields) {
    // Checked before anything is stored, because the harm would show up later and elsewhere: one
    // bad text would sit in the list that requestsTo prints for each recipient.
    if (!canGiveBack(fields["action_type"]) || !canGiveBack(fields["object_id"]) || !canGiveBack(fields["data"])) {
        return errorResponse(kBadRequest, "The request is not valid text");
    }
    // The NULL id lets SQLite choose the next number, which the inbox rows then refer to.
    const auto made = m_database.run("INSERT INTO requests VALUES (NULL, ?, ?, ?, ?) RETURNING id",
                                     {me.id, fields["action_type"], fields["object_id"], fields["data"]});
    const auto ids = split(fields["to"], ',');
    if (made.empty() || ids.empty()) return notFound();
    Json recipients = Json::array();
    for (const std::string_view id : ids) {
        const auto recipient = m_accounts.find(std::string(id));
        if (!recipient) return notFound();
        // A recipient named twice, as in "5,5", gets one inbox row: the second insert meets the
        // primary key and is ignored. The reply still names them twice.
        m_database.run("INSERT OR IGNORE INTO inboxes VALUES (?, ?)", {made[0].integer(0), recipient->id});
        recipients.append(recipient->id);
    }
    return reply(Json::object({{"request", made[0][0]}, {"to", recipients}}));
}

Response GraphApi::requestsTo(const Account& me) {
    // These are positions in the SELECT below, so the two must change together.
    enum Column { kId, kSender, kSenderName, kAction, kObject, kData };
    Json list = Json::array();
    // The sender's name is read from accounts at listing time rather than stored with the request.
    // Numbers only grow, so the order is oldest first.
    for (const auto& row :
         m_database.run("SELECT request, sender, name, action, object, data FROM inboxes "
                        "JOIN requests ON requests.id = request JOIN accounts ON accounts.id = sender "
                        "WHERE recipient = ? ORDER BY request",
                        {me.id})) {
        // This id is what deleteRequest takes back: request 12 in the inbox of account 7 is
        // "12_7".
        Json entry = Json::object({{"id", row[kId] + "_" + me.id},
                                   {"to", person(me.id, me.name)},
                                   {"from", person(row[kSender], row[kSenderName])}});
        // What the sender left empty is left out of the entry altogether, not sent as an empty
        // text.
        if (!row[kAction].empty()) entry.set("action_type", row[kAction]);
        if (!row[kObject].empty()) entry.set("object", Json::object({{"id", row[kObject]}}));
        if (!row[kData].empty()) entry.set("data", row[kData]);
        list.append(entry);
    }
    return reply(Json::object({{"data", list}}));
}

// A request's full id is its number, "_" and the id of its recipient, who alone may delete it.
Response GraphApi::deleteRequest(const Account& me, const std::string& requestId) {
    // The id is compared as a whole text, not taken apart, so "012_7" does not match "12_7". The
    // first condition confines the deletion to the caller's own inbox, and other recipients of the
    // same request keep theirs. RETURNING yields a row for what was deleted, so no rows means that
    // nothing matched, as when the same id is deleted twice.
    const auto deleted = m_database.run(
        "DELETE FROM inboxes WHERE recipient = ? AND request || '_' || recipient = ? RETURNING 1", {me.id, requestId});
    return deleted.empty() ? notFound() : reply(true);
}

// All or nothing: one failed item fails the batch.
Response GraphApi::deleteBatch(const Account& me, const std::string& batch) {
    const auto items = Json::parse(batch).elements();
    if (!items) return errorResponse(kBadRequest, "The batch is malformed");
    Json outcomes = Json::array();
    for (const Json& item : *items) {
        const Target target = parseTarget(item["relative_url"].text().value_or(""));
        if (item["method"].text() != "DELETE" || target.path.size() != 1) {
            return errorResponse(kBadRequest, "A batch can only delete requests");
        }
        const Response outcome = deleteRequest(me, target.path[0]);
        if (outcome.status != kOk) return outcome;
        // The body goes in as text that itself holds JSON: a deletion's `true` arrives as the
        // string "true", which the client has to parse again.
        outcomes.append(Json::object({{"code", outcome.status}, {"body", outcome.body}}));
    }
    return reply(outcomes);
}

}  // namespace services
