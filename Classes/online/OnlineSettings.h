#pragma once

#include <string>

// What the game must be told about the world outside. The front end fills it in before the game starts.
struct OnlineSettings {
    static OnlineSettings& get();

    // Base addresses, without a trailing slash.
    std::string scoreServerUrl;
    std::string graphUrl;
    // The 16 bytes that the score server decrypts access tokens with. They must never be logged.
    std::string cipherKey;

    // The social network's ids of the things that friends can send each other.
    std::string lifeObjectId = "life";
    std::string giftObjectId = "gift";
    std::string ticketObjectId = "ticket";

    // The picture that goes with a shared result.
    std::string shareImageUrl;
    std::string privacyPolicyUrl;
    std::string termsUrl;
};
