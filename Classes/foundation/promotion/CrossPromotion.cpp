/*
 * Passes each promotion request to the host and turns its answers into records. An absent answer
 * and a null answer differ: the first returns before the record is touched, while the second still
 * replaces the picture but leaves the name and link as they were. Pictures arrive as encoded bytes
 * and go through the texture cache.
 */
#include "Classes/foundation/promotion/CrossPromotion.h"

#include "Classes/foundation/bridges/HostMethods.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The picture that an answer holds under `field` ("ad" or "button"); null when it holds none that can be decoded.
Ref<Sprite> pictureOf(const HostValue& answer, std::string_view field) {
    // For "ad" the bytes are in "ad_image_arr", while the field "ad" itself holds the text that
    // goes into the cache key.
    const HostValue bytes = answer.field(fmt::format("{}_image_arr", field));
    if (bytes.isNull()) return nullptr;
    // The service chooses the key, so it gets a prefix that none of the game's own pictures has.
    const std::string key = fmt::format("promotion:{}:{}", field, answer.field(field).asText());
    // The key also contains the field, so an ad and a button with the same text stay apart:
    // "promotion:ad:x" and "promotion:button:x".
    Texture* texture = textures().addEncoded(key, bytes.asText());
    return texture ? Sprite::fromTexture(texture) : nullptr;
}

void readPromotion(const HostValue& answer, SPromotionalAd& ad) {
    // Set before the null check, so that a reused record does not go on showing its earlier
    // picture.
    ad.adImage = pictureOf(answer, "ad");
    if (answer.isNull()) return;
    ad.promoName = answer.field("promoName").asText();
    ad.link = answer.field("link").asText();
    log::info("promotion {}: {}", ad.promoName, ad.link);
}

// The host is told of a promotion by name and unit, in this order. The link is not sent, not even
// by `openLink`, so both must be filled in before a record is passed back.
HostArguments identityOf(const SPromotionalAd& ad) {
    return {ad.promoName, ad.unit};
}

}  // namespace

CrossPromotion* CrossPromotion::getInstance() {
    static auto* instance = new CrossPromotion;
    return instance;
}

bool CrossPromotion::hasAdForUnit(std::string_view unit) {
    return host().callBool(host_promotion::kHasAdForUnit, {unit});
}

bool CrossPromotion::adForUnit(std::string_view unit, bool flag, SPromotionalAd& ad) {
    const auto answer = host().call(host_promotion::kAdForUnit, {unit, flag});
    if (!answer) return false;
    readPromotion(*answer, ad);
    ad.buttonImage = pictureOf(*answer, "button");
    if (!answer->isNull()) ad.unit = unit;
    // A missing button picture does not count as failure, so a caller must check `buttonImage`
    // before using it.
    return ad.adImage != nullptr;
}

// Unlike `adForUnit`, this leaves `buttonImage` untouched and sets the unit even when the answer
// is null.
bool CrossPromotion::gameResumed(bool flag, SPromotionalAd& ad) {
    const auto answer = host().call(host_promotion::kGameResumed, {flag});
    if (!answer) return false;
    readPromotion(*answer, ad);
    ad.unit = "paused";
    return ad.adImage != nullptr;
}

void CrossPromotion::openLink(const SPromotionalAd& ad) {
    host().call(host_promotion::kOpenLink, identityOf(ad));
}

void CrossPromotion::adShown(const SPromotionalAd& ad) {
    host().call(host_promotion::kAdShown, identityOf(ad));
}

void CrossPromotion::adClicked(const SPromotionalAd& ad) {
    host().call(host_promotion::kAdClicked, identityOf(ad));
}

bool CrossPromotion::showButtonAd(const SPromotionalAd& ad) {
    return host().callBool(host_promotion::kShowButtonAd, identityOf(ad));
}

void CrossPromotion::adDissmissed() {
    host().call(host_promotion::kAdDismissed);
}

void CrossPromotion::extraDelay() {
    host().call(host_promotion::kExtraDelay);
}

void CrossPromotion::setPromotionalAdsEnabled(bool enabled) {
    host().call(host_promotion::kSetEnabled, {enabled});
}

bool CrossPromotion::getPromotionalAdsEnabled() {
    return host().callBool(host_promotion::kGetEnabled);
}

bool CrossPromotion::getVersionUpdateData(SVersionUpdateData& data) {
    const auto answer = host().call(host_promotion::kGetVersionUpdateData);
    if (!answer || answer->isNull()) return false;
    data = {answer->field("description").asText(), answer->field("link").asText(), answer->field("force").asBool()};
    return true;
}
