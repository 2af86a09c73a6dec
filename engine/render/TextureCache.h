#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class ImageLoader;
class PendingImage;

// What a texture would be stored as on a device that is short of memory. It is recorded; every texture keeps all bits.
enum class PixelFormat { RGBA8888 = 2, RGB888 = 3, RGB565 = 4, RGBA4444 = 8, RGB5A1 = 9 };

// The textures, by file name. With a renderer, a file is decoded on another thread from the moment it is loaded; only a
// frame that shows it before that is done has to wait.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();

    // Never null: a missing or damaged file is reported and gives the placeholder.
    Texture* load(std::string_view file);
    // Decodes the file on another thread. `done` always runs on a later tick, with the texture (whose name is `file`)
    // or null, unless `owner` has gone by then.
    void loadInBackground(std::string_view file, Object* owner, std::function<void(Texture*)> done);
    // Returns when every background load has been handed to the mailbox, so that a simulated run repeats.
    void awaitBackgroundLoads();

    // Hands the renderer some of what has been decoded but not yet shown: no more than a frame has time for. At the end
    // of every drawn frame: it tells the heap whether pictures are still on their way.
    void uploadAhead();
    // Begins decoding, on several threads of their own, all that is on its way, and returns at once: for when the
    // pictures will soon be wanted all together.
    void hurryLoads();

    // A screen of one kind loads much the same pictures each time it is built. The files that are loaded between these
    // two calls are noted as what a screen of `kind` loads.
    void beginNoting(std::string_view kind);
    void endNoting();
    // Begins decoding what a screen of `kind` loaded when it was last built, and is not cached, so that the next build
    // finds those pictures decoded: for while a screen is on its way, such as behind the stage curtain.
    void prepareFor(std::string_view kind);
    // Makes textures of what was prepared, which go to the renderer as any others do, a frame's worth at a time. They
    // are kept until `dropPrepared`, for the build to find.
    void handOverPrepared();
    // Forgets what was prepared; what no build has taken goes at the next `releaseUnused`.
    void dropPrepared();

    // Caches the picture in `bytes` under `key`, unless the key is taken. Null when the bytes are no picture.
    Texture* addEncoded(std::string_view key, std::string_view bytes);
    // Null when it is not cached.
    Texture* find(std::string_view key) const;
    // A loud chequered picture that stands for a missing one.
    Texture* placeholder();

    // Drops the textures that only the cache holds. Their memory stays in the heap, for the next pictures, until it is
    // given back (`heap::giveBackSoon`).
    void releaseUnused();
    const std::map<std::string, Ref<Texture>, std::less<>>& all() const { return m_textures; }

    // The format that the game asks for its next textures. Every texture is kept in 32 bits all the same: it is only
    // noted.
    void setDefaultFormat(PixelFormat format) { m_defaultFormat = format; }

private:
    struct Upload {
        Weak<Texture> texture;
        // Gone once the renderer has the pixels.
        std::weak_ptr<PendingImage> pixels;
    };

    Texture* add(Ref<Texture> texture);
    void note(std::string_view file);
    // The pictures of uploads that are still being decoded, and those that the loader has yet to begin.
    std::vector<std::shared_ptr<PendingImage>> undecoded();
    // What was prepared for `file`, if anything; it is taken.
    std::shared_ptr<PendingImage> takePrepared(std::string_view file);
    // `pixels` are given when the file has been decoded already.
    Texture* open(std::string_view file, std::shared_ptr<PendingImage> pixels = nullptr);
    ImageLoader& loader();

    std::map<std::string, Ref<Texture>, std::less<>> m_textures;
    Ref<Texture> m_placeholder;
    std::unique_ptr<ImageLoader> m_loader;
    std::vector<Upload> m_uploads;
    std::map<std::string, std::vector<std::string>, std::less<>> m_loadsOf;
    std::vector<std::string>* m_noting = nullptr;
    std::map<std::string, std::shared_ptr<PendingImage>, std::less<>> m_prepared;
    std::vector<Ref<Texture>> m_handedOver;
    PixelFormat m_defaultFormat = PixelFormat::RGBA8888;
};

TextureCache& textures();

}  // namespace engine
