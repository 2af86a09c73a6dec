#pragma once

#include <optional>
#include <string>
#include <vector>

// The plain values that the online client hands to its callers. Names that begin with "fb" belong to the social
// network, those with "bu" to the game's score server.

// Only a profile request tells the three kinds of bad login from a plain failure. `NotNoted` is a change of coins that
// the store could not note, and that was not sent for that reason.
enum class fbEErrorCode { Failure, LoginExpired, AppRemoved, InvalidToken, Success, NotNoted };

constexpr fbEErrorCode CodeFor(bool succeeded) {
    return succeeded ? fbEErrorCode::Success : fbEErrorCode::Failure;
}

enum class fbELoginStatus { LoggedIn, NotLoggedIn };

// `Other` occurs only in received requests and is never sent.
enum class fbERequestType { Turn, Send, AskFor, Other };

enum class fbERequestFilter { None, AppUsers, AppNonUsers };

enum class fbEProfileImageType { Square, Small, Normal, Large };

enum class fbEGender { Male, Female, Other };

struct fbSBasicUserInfo {
    std::string id;
    std::string firstName;
    std::string lastName;
    std::string locale;
    std::string name;
    std::string username;
    fbEGender gender = fbEGender::Other;
};

// One friend.
struct fbSFriendsList {
    std::string id;
    std::string name;
};

// A request that a friend has sent to the player.
struct fbSRequest {
    std::string fromId;
    std::string toId;
    std::string fromFirstName;
    std::string toName;
    std::string data;
    std::string requestId;
    std::string objectId;
    fbERequestType action = fbERequestType::Turn;
};

// What came of the request dialog.
struct fbSSendRequest {
    std::vector<std::string> recipientIds;
    std::string requestId;
};

struct fbSFeedData {
    std::string link;
    std::string picture;
    std::string name;
    std::string caption;
    std::string description;
    std::string message;
};

struct buSGraphActionStory {
    std::string appNamespace;
    std::string action;
    std::string objectType;
};

// One level's result. `level` is the index from 0; the score of index -1 is the last unlocked world.
struct buSLevelData {
    int level = 0;
    int stars = 0;
    int score = 0;

    bool operator==(const buSLevelData&) const = default;
};

struct buUpdateData {
    std::string fbid;
    int coins = 0;
    bool isNew = false;
    // False when the server refused the change of coins because it would have overdrawn the account.
    bool legal = false;
};

struct buSMyLevelsData {
    std::vector<buSLevelData> levels;
    int resetVersion = 0;
    // Absent when the reply names no balance, which is not the same as a balance of 0.
    std::optional<int> coins;
};

// How far a friend has come: the highest finished level index.
struct buSFriendsLevels {
    std::string fbid;
    int level = 0;
};

struct buSFriendsScoreForLevel {
    std::string fbid;
    std::string name;
    int score = 0;
};
