#pragma once

#include <string>

#include "Classes/online/OnlineSettings.h"

// How the game goes online. As they stand, it runs its own services and logs in under the user's own name.
struct OnlineOptions {
    // No connection, and no services.
    bool offline = false;
    std::string player;
    // Where the cipher key is kept. The key itself never goes on a command line.
    std::string keyFile;
    // One address serves for both when the other is empty. The key is filled in at the start.
    OnlineSettings settings;
};

// Adds the options to a CLI::App. It is a template so that only the mains include that library's slow header.
template <class App>
void addOnlineOptions(App& app, OnlineOptions& options) {
    constexpr const char* kGroup = "Online";
    const auto add = [&app](const char* name, const char* kind, const char* variable, std::string& value,
                            const char* help) {
        app.add_option(name, value, help)->type_name(kind)->envname(variable)->group(kGroup);
    };
    OnlineSettings& settings = options.settings;
    app.add_flag("--offline", options.offline, "Play with no connection: no login, friends or daily wheel")
        ->group(kGroup);
    add("--player", "NAME", "ZANTOVI_PLAYER", options.player, "The account to log in as (default: your own name)");
    add("--server", "URL", "ZANTOVI_SERVER", settings.scoreServerUrl, "A score server, in place of the built-in one");
    add("--graph", "URL", "ZANTOVI_GRAPH", settings.graphUrl, "A social graph, in place of the built-in one");
    add("--key-file", "FILE", "ZANTOVI_KEY_FILE", options.keyFile, "The score server's cipher key");
    add("--life-id", "ID", "ZANTOVI_LIFE_ID", settings.lifeObjectId, "The social graph's id for a life");
    add("--gift-id", "ID", "ZANTOVI_GIFT_ID", settings.giftObjectId, "Its id for a gift");
    add("--ticket-id", "ID", "ZANTOVI_TICKET_ID", settings.ticketObjectId, "Its id for a ticket");
    add("--share-image", "URL", "ZANTOVI_SHARE_IMAGE", settings.shareImageUrl, "The picture for a shared result");
    add("--privacy-page", "URL", "ZANTOVI_PRIVACY_PAGE", settings.privacyPolicyUrl, "The privacy policy");
    add("--terms-page", "URL", "ZANTOVI_TERMS_PAGE", settings.termsUrl, "The terms of service");
}
