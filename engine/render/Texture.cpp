/*
 * Holds the current renderer and makes a texture's device copy on first need, by running its pixel
 * producer and uploading the result.
 */
#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

namespace engine {
namespace {

Renderer* g_renderer = nullptr;

}  // namespace

void setRenderer(Renderer* renderer) {
    g_renderer = renderer;
}

Renderer* renderer() {
    return g_renderer;
}

Texture::Texture(std::string name, Size size, std::function<Image()> producePixels, float density)
    : m_name(std::move(name)), m_size(size), m_density(density), m_producePixels(std::move(producePixels)) {}

Texture::Texture(std::string name, Image image) : m_name(std::move(name)), m_size(image.width, image.height) {
    // Gives the image away, so it can be called once only, which onDevice sees to.
    m_producePixels = [image = std::move(image)]() mutable { return std::move(image); };
}

DeviceTexture* Texture::onDevice() {
    if (!m_producePixels || !renderer()) return m_onDevice.get();
    // The producer is cleared as it is run, so what it holds is freed after this one use. A failed
    // upload is therefore not tried again, and later calls return null.
    const Image image = std::exchange(m_producePixels, nullptr)();
    m_onDevice = renderer()->upload(image);
    const Rect& part = image.opaquePart;
    if (m_onDevice && image.width > 0 && image.height > 0) {
        const auto width = static_cast<float>(image.width), height = static_cast<float>(image.height);
        m_opaquePart = {part.x / width, part.y / height, part.width / width, part.height / height};
    }
    return m_onDevice.get();
}

}  // namespace engine
