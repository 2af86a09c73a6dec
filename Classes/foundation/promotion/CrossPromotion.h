#pragma once

#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

// A promotion for one of the maker's other games.
struct SPromotionalAd {
    std::string promoName;
    // The place in the game for which it was fetched.
    std::string unit;
    std::string link;
    // Null when there is no promotion.
    engine::Ref<engine::Sprite> adImage;
    engine::Ref<engine::Sprite> buttonImage;
};

struct SVersionUpdateData {
    std::string description;
    std::string link;
    bool force = false;
};

// The bridge to the host's cross-promotion service. The meaning of `flag` is the service's own.
class CrossPromotion {
public:
    static CrossPromotion* getInstance();

    bool hasAdForUnit(std::string_view unit);
    // These two fill the record, and answer whether it has a picture to show.
    bool adForUnit(std::string_view unit, bool flag, SPromotionalAd& ad);
    bool gameResumed(bool flag, SPromotionalAd& ad);

    void openLink(const SPromotionalAd& ad);
    void adShown(const SPromotionalAd& ad);
    void adClicked(const SPromotionalAd& ad);
    bool showButtonAd(const SPromotionalAd& ad);
    void adDissmissed();
    void extraDelay();

    void setPromotionalAdsEnabled(bool enabled);
    bool getPromotionalAdsEnabled();
    // False, with the record unchanged, when the service knows of no update.
    bool getVersionUpdateData(SVersionUpdateData& data);
};
