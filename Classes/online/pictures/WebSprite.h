#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

// A sprite whose picture comes over the network. Until then it shows a placeholder with a spinner, and the picture
// takes the placeholder's size whatever its own. After a failed load the placeholder stays.
class WebSprite : public engine::Sprite {
public:
    // Hears the friend id or URL when a load has ended, well or badly. That may be inside the call that starts it.
    using LoadedCallback = std::function<void(const std::string& resource)>;

    static engine::Ref<WebSprite> createWithFriendId(const std::string& friendId, float scaleX, float scaleY,
                                                     LoadedCallback onLoaded = {});
    static engine::Ref<WebSprite> createWithUrl(const std::string& url, float scaleX, float scaleY,
                                                LoadedCallback onLoaded = {});

    WebSprite(float scaleX, float scaleY, LoadedCallback onLoaded);

    // A late answer for the former picture is ignored, as is one that finds the sprite without a parent.
    void replaceResourceWithFriendId(const std::string& friendId) { initWithFriendId(friendId); }
    void replaceResourceWithUrl(const std::string& url) { initWithUrl(url); }
    // The friend id or URL that was last asked for.
    const std::string& getLoadedResource() const { return m_resource; }

private:
    void initWithFriendId(const std::string& friendId);
    void initWithUrl(const std::string& url);
    // Shows the cached picture, or else the placeholder while `request` fetches it.
    void Load(const std::string& resource, const std::function<void()>& request);
    void facebookCallback(const engine::Sprite* picture, const std::string& friendId);
    void urlCallback(const engine::Image* image, const std::string& url);
    void FinishLoad(engine::Texture* texture, const std::string& resource);
    void showLoading();
    void showTexture(engine::Texture* texture);

    float m_scaleX;
    float m_scaleY;
    std::string m_resource;
    LoadedCallback m_onLoaded;
    // An answer that comes inside the request counts although the sprite may have no parent yet.
    bool m_requesting = false;
};
