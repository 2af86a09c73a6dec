#pragma once

#include <string>
#include <string_view>

// The store of one player. While a user is set, every key gets the user's id and "_" in front; a guest uses the bare
// keys. No setter flushes.
class FBUserDefault {
public:
    // The keys that several parts of the game share. This one belongs to the device, not to a player.
    static constexpr const char* kLastLoggedUserKey = "last_logged_user";
    // These are per player.
    static constexpr const char* kCoinsKey = "coins";
    static constexpr const char* kOfflineCoinsKey = "offline_coins";
    static constexpr const char* kLifeLevelKey = "life_level";
    static constexpr const char* kResetCounterKey = "resetData";
    static constexpr const char* kSpinsCountKey = "spins_count";
    static constexpr const char* kLastSpinKey = "last_spin";
    static constexpr const char* kLastSpinLocalKey = "last_spin_local";

    static constexpr int kStartingCoins = 30;
    // The level index whose score is the last unlocked world.
    static constexpr int kWorldSlot = -1;
    // The stars and the score of a level that was never won.
    static constexpr int kNotStored = -1;

    static FBUserDefault* getInstance();

    // The social id of the player; empty for a guest.
    const std::string& getUser() const { return m_user; }
    // Switches the player and flushes. Coming from the guest, the account takes over the guest's better results.
    void setUser(std::string_view id);
    std::string getUserKey(std::string_view key) const;

    // Every getter reads through `notes::`: a value of a kind that the game never writes under the key is refused and
    // dropped, and reads as the fallback.
    int getIntegerForKey(std::string_view key, int fallback = 0) const;
    void setIntegerForKey(std::string_view key, int value);
    // A count of coins, or the fallback when none is stored. The game stores coins as a whole number from 0 only, so
    // anything else is refused and stored as 0, which hands out nothing for it.
    int getCoinsForKey(std::string_view key, int fallback);
    double getDoubleForKey(std::string_view key, double fallback) const;
    void setDoubleForKey(std::string_view key, double value);
    void setFloatForKey(std::string_view key, float value);
    std::string getStringForKey(std::string_view key, std::string_view fallback = {}) const;
    void setStringForKey(std::string_view key, std::string_view value);
    void flush();

    // `level` counts from 0. The keys carry the reset counter, so a data reset starts a new generation of them.
    int getLevelStars(int level) const;
    void setLevelStars(int level, int stars);
    int getLevelScore(int level) const;
    void setLevelScore(int level, int score);
    int getTutorialDone(int level) const;
    void setTutorialDone(int level, int value);

private:
    std::string m_user;
};
