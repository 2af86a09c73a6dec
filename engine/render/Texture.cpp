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

Texture::Texture(std::string name, Size size, std::function<Image()> producePixels)
    : m_name(std::move(name)), m_size(size), m_producePixels(std::move(producePixels)) {}

Texture::Texture(std::string name, Image image) : m_name(std::move(name)), m_size(image.width, image.height) {
    m_producePixels = [image = std::move(image)]() mutable { return std::move(image); };
}

DeviceTexture* Texture::onDevice() {
    if (m_producePixels && renderer()) m_onDevice = renderer()->upload(std::exchange(m_producePixels, nullptr)());
    return m_onDevice.get();
}

}  // namespace engine
