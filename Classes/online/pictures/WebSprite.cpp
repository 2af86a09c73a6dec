/*
 * Shows a picture fetched by friend id or URL, with a placeholder until it arrives. Both kinds go
 * through `Load`, which tries the shared cache before the network, and both end in `FinishLoad`,
 * which drops unwanted answers, caches the texture and shows it. The id or URL serves as the cache
 * key and also marks which answer is still wanted.
 */
#include "Classes/online/pictures/WebSprite.h"

#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/pictures/WebSpriteCache.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

constexpr const char* kPlaceholderImage = "facebook_profile.png";
constexpr const char* kSpinnerImage = "loading_purchase.png";
constexpr int kSpinnerTag = 10001;
constexpr float kSpinnerTurnSeconds = 0.2f;

}  // namespace

Ref<WebSprite> WebSprite::createWithFriendId(const std::string& friendId, float scaleX, float scaleY,
                                             LoadedCallback onLoaded) {
    const auto sprite = make<WebSprite>(scaleX, scaleY, std::move(onLoaded));
    sprite->initWithFriendId(friendId);
    return sprite;
}

Ref<WebSprite> WebSprite::createWithUrl(const std::string& url, float scaleX, float scaleY, LoadedCallback onLoaded) {
    const auto sprite = make<WebSprite>(scaleX, scaleY, std::move(onLoaded));
    sprite->initWithUrl(url);
    return sprite;
}

WebSprite::WebSprite(float scaleX, float scaleY, LoadedCallback onLoaded)
    : m_scaleX(scaleX), m_scaleY(scaleY), m_onLoaded(std::move(onLoaded)) {
    // Needed even when the picture is cached: `Load` then skips the placeholder, but `showTexture`
    // takes its box from the size that the placeholder has set.
    showLoading();
}

void WebSprite::initWithFriendId(const std::string& friendId) {
    Load(friendId, [&] {
        ZivarevEvorir::getInstance()->fbGetFriendProfileImage(
            friendId, fbEProfileImageType::Square,
            [self = Ref(this), friendId](const Sprite* picture) { self->facebookCallback(picture, friendId); });
    });
}

void WebSprite::initWithUrl(const std::string& url) {
    Load(url, [&] {
        ZivarevEvorir::getInstance()->buGetImageFromUrl(
            url, [self = Ref(this), url](const Image* image) { self->urlCallback(image, url); });
    });
}

void WebSprite::Load(const std::string& resource, const std::function<void()>& request) {
    // Set before the request, because `FinishLoad` compares each answer with it.
    m_resource = resource;
    m_requesting = true;
    if (Texture* cached = WebSpriteCache::getInstance()->get(resource)) {
        FinishLoad(cached, resource);
    } else {
        showLoading();
        request();
    }
    m_requesting = false;
}

void WebSprite::facebookCallback(const Sprite* picture, const std::string& friendId) {
    FinishLoad(picture ? picture->texture() : nullptr, friendId);
}

void WebSprite::urlCallback(const Image* image, const std::string& url) {
    FinishLoad(image ? make<Texture>(url, *image) : nullptr, url);
}

void WebSprite::FinishLoad(Texture* texture, const std::string& resource) {
    // After a change from friend 12 to friend 34, a late answer for 12 stops here: it is neither
    // cached nor shown, and the callback does not hear of it.
    if (resource != m_resource || !(parent() || m_requesting)) return;
    removeChildByTag(kSpinnerTag);
    if (texture) {
        WebSpriteCache::getInstance()->put(resource, texture);
        showTexture(texture);
    }
    if (m_onLoaded) m_onLoaded(resource);
}

void WebSprite::showLoading() {
    setFile(kPlaceholderImage);
    setScale(m_scaleX, m_scaleY);

    // An uncached picture comes here twice, from the constructor and from `Load`, so the earlier
    // spinner goes first.
    removeChildByTag(kSpinnerTag);
    const auto spinner = Sprite::create(kSpinnerImage);
    spinner->setPosition(contentSize().centre());
    spinner->run(forever(rotateBy(kSpinnerTurnSeconds, 360)));
    addChild(spinner, 0, kSpinnerTag);
}

void WebSprite::showTexture(Texture* texture) {
    // Read before `setFrame` replaces the frame. With a placeholder of 50 by 50, a picture of 200
    // by 200 is fitted to 50 by 50, and the sprite's scale applies on top.
    const Rect box({0, 0}, contentSize());
    setFrame(make<SpriteFrame>(texture->name(), texture, Rect({0, 0}, texture->size()), box, box.size()));
    setScale(m_scaleX, m_scaleY);
}
