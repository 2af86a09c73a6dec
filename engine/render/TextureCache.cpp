/*
 * Loads pictures by file name and gets their pixels decoded ahead of need. With a renderer, open
 * reads just the head of a file for its size, makes the texture at once and queues its pixels;
 * uploadAhead later passes decoded ones on, unless a draw has asked for them before. The texture's
 * producer shares ownership of the pending image, while the upload list only watches it. Files
 * noted during one build of a screen are decoded early by prepareFor for the next, and open picks
 * them up.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Heap.h"
#include "engine/core/Mailbox.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// No upload is begun once a frame has had so many.
constexpr float kPixelsAheadInAFrame = 100'000;
constexpr std::string_view kDamaged = "is not a picture that can be read";

Image chequers() {
    constexpr int kSide = 64, kSquare = 16;
    constexpr std::uint8_t kColors[2][4] = {{255, 0, 255, 255}, {0, 0, 0, 255}};
    Image image = Image::blank(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        // The pixel at 20, 5 lies in square 1, 0, whose odd sum picks black.
        for (int x = 0; x < kSide; ++x) std::memcpy(image.at(x, y), kColors[(x / kSquare + y / kSquare) % 2], 4);
    }
    return image;
}

// Enough of a picture file to hold its size.
std::string headOf(const std::string& path) {
    std::string head(4096, '\0');
    std::ifstream(path, std::ios::binary).read(head.data(), std::ssize(head));
    return head;
}

}  // namespace

TextureCache& textures() {
    static auto* instance = new TextureCache;
    return *instance;
}

// Both are defined here, where ImageLoader is a complete type, as its unique_ptr needs.
TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture* TextureCache::find(std::string_view key) const {
    const auto entry = m_textures.find(key);
    return entry == m_textures.end() ? nullptr : entry->second.get();
}

Texture* TextureCache::add(Ref<Texture> texture) {
    // When the name is taken, emplace keeps the old texture and that one is returned.
    return m_textures.emplace(texture->name(), texture).first->second;
}

ImageLoader& TextureCache::loader() {
    if (!m_loader) m_loader = std::make_unique<ImageLoader>();
    return *m_loader;
}

Texture* TextureCache::open(std::string_view file, std::shared_ptr<PendingImage> pixels) {
    // Noted before the look in the cache, so that a cached file still counts as part of the
    // screen.
    note(file);
    if (Texture* cached = find(file)) return cached;
    const auto path = files::find(file);
    const auto measured = path ? Image::measure(headOf(*path)) : std::nullopt;
    if (!measured) {
        files::reportBad(file, path ? kDamaged : "is missing");
        return nullptr;
    }
    if (!pixels) pixels = takePrepared(file);
    if (!pixels) pixels = std::make_shared<PendingImage>(*path);
    const std::string name(file);
    // The texture's producer keeps the pixels alive. Once onDevice has run and dropped it, the
    // weak pointer in m_uploads can expire.
    const auto producePixels = [name, pixels] {
        auto image = pixels->take();
        if (!image) files::reportBad(name, kDamaged);
        return image ? std::move(*image) : chequers();
    };
    Texture* texture =
        add(make<Texture>(name, Size(measured->width, measured->height), producePixels, files::densityOf(*path)));
    if (renderer()) {
        if (!pixels->isReady()) loader().request(pixels);
        m_uploads.push_back({Weak(texture), pixels});
    }
    return texture;
}

void TextureCache::uploadAhead() {
    float uploaded = 0;
    std::erase_if(m_uploads, [&](const Upload& upload) {
        const auto texture = upload.texture.lock();
        const auto pixels = upload.pixels.lock();
        if (!texture || !pixels) return true;
        // The count is checked before a picture, not after: of three ready ones of 300 x 300, the
        // first brings it to 90,000, the second to 180,000 and the third waits. A single picture
        // thus gets through however large it is.
        if (uploaded >= kPixelsAheadInAFrame || !pixels->isReady()) return false;
        texture->onDevice();
        uploaded += texture->size().width * texture->size().height;
        return true;
    });
    // The decoded copies of a burst of loads are all freed by the time its last picture is on the device.
    heap::frameDrawn(!m_uploads.empty() || (m_loader && !m_loader->isIdle()));
}

std::vector<std::shared_ptr<PendingImage>> TextureCache::undecoded() {
    std::vector<std::shared_ptr<PendingImage>> images;
    for (const Upload& upload : m_uploads) {
        if (const auto pixels = upload.pixels.lock(); pixels && !pixels->isReady()) images.push_back(pixels);
    }
    if (m_loader) std::ranges::move(m_loader->waiting(), std::back_inserter(images));
    return images;
}

void TextureCache::beginNoting(std::string_view kind) {
    // Map entries stay where they are as others are added, so the pointer holds until endNoting.
    // Clearing makes the list that of the latest build.
    m_noting = &m_loadsOf[std::string(kind)];
    m_noting->clear();
}

void TextureCache::endNoting() {
    m_noting = nullptr;
}

void TextureCache::note(std::string_view file) {
    if (m_noting && std::ranges::find(*m_noting, file) == m_noting->end()) m_noting->emplace_back(file);
}

void TextureCache::prepareFor(std::string_view kind) {
    const auto loads = m_loadsOf.find(kind);
    if (!renderer() || loads == m_loadsOf.end()) return;
    std::vector<std::shared_ptr<PendingImage>> images;
    for (const std::string& file : loads->second) {
        if (find(file) || m_prepared.contains(file)) continue;
        const auto path = files::find(file);
        if (!path) continue;
        images.push_back(std::make_shared<PendingImage>(*path));
        m_prepared.emplace(file, images.back());
    }
    // On several threads, so that they are ready in time even on a busy machine; the game's thread does not wait for
    // them unless it needs one.
    std::thread([images = std::move(images)] { decodeTogether(images); }).detach();
}

std::shared_ptr<PendingImage> TextureCache::takePrepared(std::string_view file) {
    const auto prepared = m_prepared.find(file);
    if (prepared == m_prepared.end()) return nullptr;
    auto pixels = std::move(prepared->second);
    m_prepared.erase(prepared);
    return pixels;
}

void TextureCache::handOverPrepared() {
    // Where a load has cached the file meanwhile, open returns that texture and the prepared
    // pixels are let go.
    for (auto& [file, pixels] : std::exchange(m_prepared, {})) {
        if (Texture* texture = open(file, std::move(pixels))) m_handedOver.emplace_back(texture);
    }
}

void TextureCache::dropPrepared() {
    m_prepared.clear();
    m_handedOver.clear();
}

Texture* TextureCache::load(std::string_view file) {
    Texture* texture = open(file);
    return texture ? texture : placeholder();
}

void TextureCache::loadInBackground(std::string_view file, Object* owner, std::function<void(Texture*)> done) {
    // Noted now, since the answer may run after endNoting.
    note(file);
    // No path means there is nothing to decode ahead: no renderer, a cached file or a missing one.
    // The answer is then posted at once, and open deals with the case.
    const auto path = renderer() && !find(file) ? files::find(file) : std::nullopt;
    auto pixels = path ? takePrepared(file) : nullptr;
    if (path && !pixels) pixels = std::make_shared<PendingImage>(*path);
    auto answer = [this, name = std::string(file), pixels, owner = Weak(owner), done = std::move(done)] {
        if (owner.lock()) done(open(name, pixels));
    };
    if (!pixels) {
        mailbox::post(std::move(answer));
        return;
    }
    loader().request(pixels, std::move(answer));
}

void TextureCache::hurryLoads() {
    auto images = undecoded();
    if (images.empty()) return;
    // The thread shares ownership of the images, so dropping a texture meanwhile does not free
    // them under it.
    std::thread([images = std::move(images)] { decodeTogether(images); }).detach();
}

void TextureCache::awaitBackgroundLoads() {
    if (m_loader) m_loader->awaitIdle();
}

Texture* TextureCache::addEncoded(std::string_view key, std::string_view bytes) {
    if (Texture* cached = find(key)) return cached;
    auto image = Image::decode(bytes);
    return image ? add(make<Texture>(std::string(key), std::move(*image))) : nullptr;
}

Texture* TextureCache::placeholder() {
    // Kept outside m_textures, so releaseUnused leaves it alone.
    if (!m_placeholder) m_placeholder = make<Texture>("placeholder", chequers());
    return m_placeholder;
}

void TextureCache::releaseUnused() {
    // One reference is the map's own. Textures in m_handedOver have a second and stay until
    // dropPrepared.
    const auto isUnused = [](const auto& entry) { return entry.second->referenceCount() == 1; };
    std::erase_if(m_textures, isUnused);
    // Comes after the textures, whose producers may hold the last share of the pixels.
    std::erase_if(m_uploads, [](const Upload& upload) { return upload.pixels.expired(); });
}

}  // namespace engine
