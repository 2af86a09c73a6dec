/*
 * Drives the backend with requests in the form the game sends, mostly by calling handle()
 * directly, and compares many replies as exact text. Score calls carry zipped JSON with the
 * encrypted token inside, while graph calls carry a form and have the token in the address. Each
 * test gets its own folder with one account logged in, and the backend can be reopened on that
 * folder to show what was stored. Some tests go past the requests, to the ledger, the database or
 * the file system, for states that no valid request can bring about.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/net/Http.h"
#include "services/Backend.h"
#include "services/Database.h"
#include "services/Listener.h"
#include "services/Secrets.h"
#include "services/wire/Json.h"
#include "tests/support/TempFolder.h"

using namespace services;
using namespace testing;

namespace {

constexpr const char* kKey = "0123456789abcdef";

struct Session {
    std::string id;
    std::string token;
};

class Services : public Test {
protected:
    Services() {
        // The game's own encoder builds the request bodies, so it must hold the key that the
        // backend is opened with.
        OnlineSettings::get().cipherKey = kKey;
        restart();
        m_ann = logIn("Ann+Archer");
    }

    void restart() {
        std::string problem;
        // The new backend is opened on the same folder before the assignment lets go of the old
        // one. The clock stands still, so getTime has one exact answer.
        m_backend = Backend::open(
            m_folder.path(), kKey, [] { return 1748779200123; }, problem);
    }

    Session logIn(const std::string& name) {
        // The name goes into the form as it is, so a blank must be written as "+". A refused login
        // has no id, and value() then throws.
        const Json reply = Json::parse(m_backend->handle({"POST", "//login", "name=" + name}).body);
        return {reply["id"].text().value(), reply["access_token"].text().value()};
    }

    static Request scoreRequest(const std::string& endpoint, const std::string& json) {
        return {"POST", "/1.1/velmora/" + endpoint, ZivarevEvorir::ZipData(json)};
    }
    // The scores are pasted in unchecked, which lets a test send malformed ones. Resets and coins
    // are numbers written as JSON strings, as the backend demands.
    static std::string updateJson(const Session& who, const std::string& scores, int resets, int coins) {
        return R"({"token":")" + ZivarevEvorir::Encrypt(who.token) + R"(","scores":[)" + scores + R"(],"r":")" +
               std::to_string(resets) + R"(","c_diff":")" + std::to_string(coins) + R"("})";
    }
    std::string ask(const std::string& endpoint, const std::string& json) {
        return m_backend->handle(scoreRequest(endpoint, json)).body;
    }
    std::string update(const Session& who, const std::string& scores, int resets = 0, int coins = 0) {
        return ask("updateUser", updateJson(who, scores, resets, coins));
    }
    std::string annsRecord() { return ask("getListLevelStars", R"({"fbid":")" + m_ann.id + R"("})"); }
    // Adds the query itself, so the path must not bring one of its own.
    Response graph(const Session& who, const char* method, const std::string& path, const std::string& form = {}) {
        return m_backend->handle({method, path + "?access_token=" + who.token, form});
    }

    // Declared before the backend and therefore destroyed after it, so the folder outlives the
    // database that is open in it.
    TempFolder m_folder;
    std::unique_ptr<Backend> m_backend;
    Session m_ann;
};

TEST_F(Services, CoinsStartAtNothingAndNeverGoBelowIt) {
    EXPECT_EQ(annsRecord(), R"({"data":{"r":0,"score":[]}})");
    // The first update creates the player and ignores its 9 coins, so the reply says not legal and
    // the balance starts at 0.
    EXPECT_EQ(update(m_ann, "", 0, 9), R"({"fbid":")" + m_ann.id + R"(","is_new":true,"legal":false,"coins":0})");
    EXPECT_THAT(update(m_ann, "", 0, 60), EndsWith(R"("is_new":false,"legal":true,"coins":60})"));
    restart();
    // 60 - 61 would fall below zero, and 60 + INT_MAX would leave the range of an int. Both are
    // refused whole, while -60 may empty the balance exactly.
    EXPECT_THAT(update(m_ann, "", 0, -61), EndsWith(R"("legal":false,"coins":60})"));
    EXPECT_THAT(update(m_ann, "", 0, INT_MAX), EndsWith(R"("legal":false,"coins":60})"));
    EXPECT_THAT(update(m_ann, "", 0, -60), EndsWith(R"("legal":true,"coins":0})"));
    EXPECT_EQ(m_backend->handle({"GET", "/1.1/velmora/getTime"}).body, R"({"time":"1748779200123"})");
}

// The device grants a purchase on "legal", and takes no coins on the reply that creates the player.
TEST_F(Services, TheUpdateThatCreatesAPlayerIsLegalOnlyWithoutADifference) {
    for (const auto& [difference, legal] : {std::pair{-12, false}, {8, false}, {0, true}}) {
        const Session newcomer = logIn("New" + std::to_string(difference));
        // Doubled braces are literal ones to fmt; the single pairs take the id and the verdict.
        EXPECT_EQ(update(newcomer, "", 0, difference),
                  fmt::format(R"({{"fbid":"{}","is_new":true,"legal":{},"coins":0}})", newcomer.id, legal));
        EXPECT_THAT(update(newcomer, "", 0, 8), EndsWith(R"("is_new":false,"legal":true,"coins":8})"));
    }
}

TEST_F(Services, TheBetterScoreStaysAndAResetDropsLevelsButNotCoins) {
    update(m_ann, R"({"c":0,"t":-1,"l":-1},{"c":500,"t":2,"l":0},{"c":500,"t":2,"l":1})");
    // The score alone decides, and its "t" comes with it. Level 0 ties at 500 and keeps t 2
    // although 3 was offered; level 1 rises to 600 and takes t 1 in place of 2.
    update(m_ann, R"({"c":500,"t":3,"l":0},{"c":600,"t":1,"l":1})", 0, 5);
    EXPECT_EQ(annsRecord(), R"({"data":{"r":0,"coin":5,"score":)"
                            R"([{"l":-1,"t":-1,"c":0},{"l":0,"t":2,"c":500},{"l":1,"t":1,"c":600}]}})");
    // A higher reset count clears the stored levels before the new score goes in, so 100 replaces
    // 500. The next update still counts 0 resets: its score of 900 is ignored, but its coin is
    // added, 5 + 1 = 6.
    update(m_ann, R"({"c":100,"t":1,"l":0})", 2);
    update(m_ann, R"({"c":900,"t":3,"l":0})", 0, 1);
    EXPECT_EQ(annsRecord(), R"({"data":{"r":2,"coin":6,"score":[{"l":0,"t":1,"c":100}]}})");
}

TEST_F(Services, FriendsListsHoldOnlyRealLevelsAndTheBestTwenty) {
    update(m_ann, R"({"c":3,"t":-1,"l":-1})");
    // An empty id, an id that nobody has, and a player whose only entry is level -1: none of them
    // may produce a row.
    std::string ids = R"("","stranger",")" + m_ann.id + '"';
    EXPECT_EQ(ask("getListCurrentLevel", R"({"fbid":[)" + ids + "]}"), R"({"data":[]})");
    EXPECT_EQ(ask("getListHighScores", R"({"level":-1,"from":0,"to":20,"friends":[)" + ids + "]}"), R"({"data":[]})");

    // Of the scores 1 to 22 the best twenty are 22 down to 3, even though the request asks for
    // rows up to 99.
    for (int score = 1; score <= 22; ++score) {
        const Session other = logIn("P" + std::to_string(score));
        update(other, R"({"t":1,"l":4,"c":)" + std::to_string(score) + "}");
        ids += ",\"" + other.id + '"';
    }
    const auto rows =
        Json::parse(ask("getListHighScores", R"({"level":4,"from":0,"to":99,"friends":[)" + ids + "]}"))["data"]
            .elements();
    ASSERT_THAT(rows, Optional(SizeIs(20)));
    EXPECT_EQ(rows->front()["name"].text(), "P22");
    EXPECT_EQ(rows->back()["score"].integer(), 3);

    const Session bob = logIn("Bob");
    update(bob, R"({"c":1,"t":1,"l":405})");
    // Level 9999 is written straight into the ledger, because updateUser refuses anything above
    // 405. The lists must leave out such a stored level as well.
    m_backend->administer([&](auto&, Ledger& ledger) { ledger.record(m_ann.id, 0, {{9999, 3, 9}}); });
    EXPECT_EQ(ask("getListCurrentLevel", R"({"fbid":[")" + m_ann.id + R"(",")" + bob.id + R"("]})"),
              R"({"data":[{"fbid":")" + bob.id + R"(","level":405}]})");
    EXPECT_EQ(ask("getListHighScores", R"({"level":9999,"from":0,"to":20,"friends":[")" + m_ann.id + R"("]})"),
              R"({"data":[]})");
}

TEST_F(Services, ABadRequestGetsAnErrorAndChangesNothing) {
    update(m_ann, "");
    const std::string before = annsRecord();
    const std::string good = updateJson(m_ann, R"({"c":1,"t":1,"l":0})", 1, 5);
    // Makes one change to a request that is otherwise valid, at the last place where the old text
    // occurs. That text must be present, or replace() throws on the position npos.
    const auto with = [&](const std::string& from, const std::string& to) {
        return scoreRequest("updateUser", std::string(good).replace(good.rfind(from), from.size(), to));
    };
    const Request bad[] = {
        {"POST", "/1.1/velmora/updateUser", good},
        {"POST", "/1.1/velmora/updateUser", ZivarevEvorir::ZipData(good).substr(0, 40)},
        {"GET", "/1.1/velmora/updateUser", ZivarevEvorir::ZipData(good)},
        scoreRequest("updateUser", good + std::string(50 << 20, ' ')),
        scoreRequest("updateUser", std::string(100'000, '[')),
        scoreRequest("updateUser", updateJson({.token = "forged"}, "", 1, 5)),
        scoreRequest("nothing", good),
        with("}]", "},7]"),
        with("\"t\":1", "\"t\":4"),
        with("\"l\":0", "\"l\":0.5"),
        with("\"l\":0", "\"l\":406"),
        with("\"l\":0", "\"l\":9999"),
        with("\"l\":0", "\"l\":-2"),
        with("\"5\"", "5"),
        with("\"5\"", "\"99999999999\""),
        {"POST", "//login", "name=" + std::string(65, 'x')},
        {"POST", "//login", "name=a%00b"},
        // Not UTF-8: cut short, overlong, a surrogate, beyond U+10FFFF, a byte that starts nothing.
        {"POST", "//login", "name=Zo%C3"},
        {"POST", "//login", "name=%C0%AFetc"},
        {"POST", "//login", "name=%ED%A0%80"},
        {"POST", "//login", "name=%F4%90%80%80"},
        {"POST", "//login", "name=Zo%FF"},
        {"POST", "//me/apprequests?access_token=" + m_ann.token, "to=" + m_ann.id + "&data=%E2%82"},
        {"POST", "//me/apprequests?access_token=" + m_ann.token, "to=" + m_ann.id + "&action_type=a%00b"},
        {"POST", "//me/apprequests?access_token=" + m_ann.token, "to=" + m_ann.id + "&object_id=%FE"},
        {"POST", "//login", "name=Bob&pad=" + std::string(Request::kMaxBodySize, 'x')},
        {"GET", "//me/picture?type=square"},
        {"GET", "//x'%20OR%20'1'='1/picture?type=square"},
    };
    for (const Request& request : bad) {
        const Response response = m_backend->handle(request);
        // The loop variable refers into the array, so the subtraction prints the index of the
        // failing row.
        EXPECT_THAT(response, FieldsAre(AllOf(Ge(400), Lt(500)), StartsWith(R"({"error":)"), _)) << &request - bad;
    }
    EXPECT_EQ(annsRecord(), before);
    // Friends are the other accounts, so an empty list shows that none of the refused logins
    // created one.
    EXPECT_EQ(graph(m_ann, "GET", "//v2.2/me/friends").body, R"({"data":[]})");
    EXPECT_EQ(graph(m_ann, "GET", "//me/apprequests").body, R"({"data":[]})");
}

// Names and requests come back as they were sent, in any script. A name that an older version took without looking is
// given back as UTF-8 all the same, for the replies are JSON for whoever asks.
TEST_F(Services, TextComesBackAsItWasSentAndAlwaysAsUtf8) {
    const Session zoe = logIn("Zo%C3%AB+%E5%B0%8F%E6%98%8E+%F0%9F%8E%88");
    graph(zoe, "POST", "//me/apprequests", "action_type=send&data=%C3%A9t%C3%A9&to=" + m_ann.id);
    std::string olderId;
    // Enrolled directly, past the check with which a login refuses such a name. The blank after
    // \xc3 also ends the hex escape.
    m_backend->administer([&](Accounts& accounts, Ledger&) { olderId = accounts.enrol("Old\xff\xc3 one").id; });

    EXPECT_EQ(
        graph(m_ann, "GET", "//" + zoe.id).body,
        R"({"id":")" + zoe.id +
            R"(","first_name":"Zoë","last_name":"小明 🎈","name":"Zoë 小明 🎈","locale":"en_US","gender":"unspecified"})");
    const std::string inbox = graph(m_ann, "GET", "//me/apprequests").body;
    EXPECT_THAT(inbox, AllOf(HasSubstr(R"("name":"Zoë 小明 🎈")"), HasSubstr(R"("data":"été")")));
    // Each of the two bad bytes comes back as its own U+FFFD, the bytes ef bf bd.
    EXPECT_EQ(graph(m_ann, "GET", "//me/friends").body, R"({"data":[{"id":")" + zoe.id + R"(","name":"Zoë 小明 🎈"},)" +
                                                            R"({"id":")" + olderId +
                                                            "\",\"name\":\"Old\xef\xbf\xbd\xef\xbf\xbd one\"}]}");
}

TEST_F(Services, AnAccountKeepsOnlyItsNewestTenTokens) {
    const auto tokenCount = [this] {
        std::string problem;
        return Database::open(m_folder.path() / "services.db", "", problem)->run("SELECT count(*) FROM tokens")[0][0];
    };
    const Session bob = logIn("Bob");
    std::vector<Session> logins;
    for (int i = 0; i < 30; ++i) logins.push_back(logIn("Ann+Archer"));
    // Ten tokens for the account that logged in 31 times and one for Bob, whose token is not
    // pushed out by another account's logins.
    EXPECT_EQ(tokenCount(), "11");
    // Logins 20 to 29 are the newest ten, so 19 is the last one to have been dropped.
    const std::pair<const Session*, Status> checks[] = {
        {&m_ann, kUnauthorized}, {&logins[19], kUnauthorized}, {&logins[20], kOk}, {&logins[29], kOk}, {&bob, kOk}};
    for (std::size_t i = 0; i < std::size(checks); ++i)
        EXPECT_EQ(graph(*checks[i].first, "GET", "//me").status, checks[i].second) << i;

    // What an older version let pile up goes at the next opening.
    m_backend.reset();
    std::string problem;
    const auto database = Database::open(m_folder.path() / "services.db", "", problem);
    // Rows inserted by hand escape the trimming at login: 11 + 25 = 36. Opening the backend trims
    // each account again, which leaves 10 + 10 = 20.
    for (int i = 0; i < 25; ++i)
        database->run("INSERT INTO tokens VALUES (?, ?, 0)", {"old" + std::to_string(i), bob.id});
    EXPECT_EQ(tokenCount(), "36");
    restart();
    EXPECT_EQ(tokenCount(), "20");
    EXPECT_EQ(graph(logins[29], "GET", "//me").status, kOk);
}

TEST_F(Services, ARequestIsItsRecipientsAloneAndABatchIsAllOrNothing) {
    const Session bob = logIn("Bob");
    // One unknown recipient fails the whole request; the inbox below holds only the request that
    // follows.
    EXPECT_EQ(graph(bob, "POST", "//me/apprequests", "to=" + m_ann.id + ",stranger").status, kNotFound);
    graph(bob, "POST", "//me/apprequests", "action_type=askfor&object_id=life&to=" + m_ann.id);
    const auto inbox = [&] {
        return Json::parse(graph(m_ann, "GET", "//me/apprequests").body)["data"].elements().value();
    };
    ASSERT_THAT(inbox(), SizeIs(1));
    const std::string id = inbox()[0]["id"].text().value();

    // Even the sender cannot delete it, and is told that it does not exist.
    EXPECT_EQ(graph(bob, "DELETE", "//" + id).status, kNotFound);
    const std::string item = R"({"method":"DELETE","relative_url":")" + id + R"("})";
    // The second delete finds nothing left and fails, which must undo the first. The single delete
    // afterwards succeeds only because the request is back.
    EXPECT_EQ(graph(m_ann, "POST", "/", "batch=[" + item + "," + item + "]").status, kNotFound);
    EXPECT_EQ(graph(m_ann, "DELETE", "//" + id).body, "true");
    EXPECT_THAT(inbox(), IsEmpty());
}

TEST_F(Services, TheListenerHandsOverRawBodiesAndRefusesLongOnes) {
    const auto handler = [this](const Request& request) { return m_backend->handle(request); };
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, handler);
    const auto post = [&](const std::string& body) {
        return engine::makeNetworkTransport()->perform({engine::HttpMethod::Post,
                                                        listener->url() + "/1.1/velmora/updateUser",
                                                        {"Content-Encoding: deflate"},
                                                        body},
                                                       {});
    };
    // Longer than the library would take as a form.
    std::string scores = R"({"c":1,"t":1,"l":0})";
    // Random scores compress badly and so keep the zipped body long. The default seed makes them
    // the same on every run, and the largest, 2147483646, still fits an int.
    std::minstd_rand dice;
    for (int index = 1; index < 2000; ++index) {
        scores += R"(,{"t":1,"c":)" + std::to_string(dice()) + R"(,"l":)" +
                  std::to_string(index % (LevelResult::kLastLevelIndex + 1)) + "}";
    }
    EXPECT_EQ(post(ZivarevEvorir::ZipData(updateJson(m_ann, scores, 0, 0))).status, kOk);
    EXPECT_EQ(post(std::string(4 << 20, 'A')).status, kTooLarge);

    // The first listener still holds this port, so a second start on it must fail.
    const int takenPort = std::stoi(listener->url().substr(listener->url().rfind(':') + 1));
    EXPECT_FALSE(Listener::start(Listener::kLoopback, takenPort, handler));
}

TEST_F(Services, NoTokenIsStoredAndTheKeyIsRandomAndPrivate) {
    namespace fs = std::filesystem;
    std::ifstream database(m_folder.path() / "services.db");
    const std::string bytes(std::istreambuf_iterator<char>(database), {});
    // Finding the name proves that the file was really read, so the missing token cannot be due to
    // an empty text.
    EXPECT_THAT(bytes, AllOf(HasSubstr("Ann Archer"), Not(HasSubstr(m_ann.token))));

    std::string problem;
    unsetenv("ZANTOVI_CIPHER_KEY");
    const fs::path file = m_folder.path() / "cipher.key";
    const auto key = loadCipherKey("", m_folder.path(), problem);
    ASSERT_THAT(key, Optional(SizeIs(16)));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The first call wrote the key file, and later calls for that folder read it back; another
    // folder gets a key of its own.
    EXPECT_EQ(loadCipherKey("", m_folder.path(), problem), key);
    EXPECT_NE(loadCipherKey("", m_folder.path() / "other", problem), key);

    setenv("ZANTOVI_CIPHER_KEY", "too short", true);
    // A file that is named outright goes before the variable. Without one, a bad variable is an
    // error and the folder's key is not used instead, and the message must not repeat the value.
    EXPECT_EQ(loadCipherKey(file, "", problem), key);
    EXPECT_EQ(loadCipherKey("", m_folder.path(), problem), std::nullopt);
    EXPECT_THAT(problem, AllOf(HasSubstr("ZANTOVI_CIPHER_KEY"), Not(HasSubstr("too short"))));
    unsetenv("ZANTOVI_CIPHER_KEY");

    // A key file that cannot be read is named with the system's reason.
    EXPECT_EQ(loadCipherKey(m_folder.path(), "", problem), std::nullopt);
    EXPECT_EQ(problem, "cannot read the cipher key from " + m_folder.path().string() + ": Is a directory");
}

// Whether it is new or an older version left it as readable as its folder.
TEST_F(Services, TheDatabaseIsForItsOwnerAloneInAFolderThatAllMayRead) {
    namespace fs = std::filesystem;
    const fs::path folder = m_folder.path() / "shared";
    // With no mask the system takes no permission away from new files, so the narrow ones checked
    // below must come from the backend. The mask belongs to the whole process and is put back at
    // the end.
    const mode_t saved = umask(0);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // The first round creates the database, and the second loosens that same file before opening
    // it again.
    for (const bool leftByAnOlderVersion : {false, true}) {
        if (leftByAnOlderVersion) {
            fs::permissions(folder / "services.db", fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::others_read);
        }
        std::string problem;
        const auto backend = Backend::open(
            folder, kKey, [] { return 0; }, problem);
        ASSERT_TRUE(backend) << problem;
        EXPECT_EQ(fs::status(folder / "services.db").permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << leftByAnOlderVersion;
    }
    umask(saved);
}

TEST_F(Services, ADatabaseThatCannotBeOpenedIsNamedWithTheSystemsReason) {
    const auto folder = m_folder.path() / "blocked";
    // A folder that bears the database's name cannot be opened as a file.
    std::filesystem::create_directories(folder / "services.db");
    std::string problem;
    EXPECT_FALSE(Backend::open(
        folder, kKey, [] { return 0; }, problem));
    EXPECT_EQ(problem, "cannot open " + (folder / "services.db").string() + ": Is a directory");

    // The temporary stream closes at the end of the statement, leaving an ordinary file where a
    // parent folder is needed.
    std::ofstream(m_folder.path() / "file") << "x";
    EXPECT_FALSE(Backend::open(
        m_folder.path() / "file" / "services", kKey, [] { return 0; }, problem));
    EXPECT_EQ(problem,
              "cannot make the folder " + (m_folder.path() / "file" / "services").string() + ": Not a directory");
}

}  // namespace
