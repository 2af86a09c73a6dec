#include "engine/render/ImageLoader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Mailbox.h"

namespace engine {
namespace {

// In a burst of loads only the first pictures need room of their own: the later ones take over what those leave.
constexpr std::size_t kMostRoomBytes = 20 << 20;
std::atomic<std::size_t> g_roomBytes = 0;

// The driver's copy has its rows rounded up, and it asks the allocator for a block with room to align it. The room is
// made just that large, so that it is the block that the ask takes: any free block between the two sizes would win
// over a larger room, and its pages may have gone back to the system.
std::size_t roomForCopy(int width, int height) {
    constexpr std::size_t kRowAlignment = 64, kRowsTogether = 4;
    // What the allocator adds to an aligned ask, less what it adds to any.
    constexpr std::size_t kAligning = 112;
    const auto roundUp = [](std::size_t value, std::size_t step) { return (value + step - 1) / step * step; };
    const std::size_t row = roundUp(static_cast<std::size_t>(width) * 4, kRowAlignment);
    return row * roundUp(static_cast<std::size_t>(height), kRowsTogether) + kAligning;
}

}  // namespace

void PendingImage::freeRoom() {
    m_roomForCopy.reset();
    g_roomBytes -= std::exchange(m_roomBytes, 0);
}

void PendingImage::decode() {
    m_image = Image::decode(files::readPath(m_path).value_or(""));
    if (m_image) m_image->opaquePart = findOpaquePart(*m_image);
}

void PendingImage::prepare() {
    std::call_once(m_once, [this] {
        decode();
        if (!m_image || g_roomBytes > kMostRoomBytes) return;
        // Filled, not only touched a byte a page: a copy into a room left so made the map's dearest frames dearer.
        m_roomBytes = roomForCopy(m_image->width, m_image->height);
        m_roomForCopy.reset(new std::uint8_t[m_roomBytes]);
        std::memset(m_roomForCopy.get(), 0, m_roomBytes);
        g_roomBytes += m_roomBytes;
    });
    m_ready = true;
}

std::optional<Image> PendingImage::take() {
    std::call_once(m_once, [this] { decode(); });
    freeRoom();
    return std::move(m_image);
}

void decodeTogether(const std::vector<std::shared_ptr<PendingImage>>& images) {
    constexpr unsigned kMostThreads = 8;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, kMostThreads);
    std::atomic<std::size_t> next = 0;
    const auto decodeNext = [&] {
        for (std::size_t i = next++; i < images.size(); i = next++) images[i]->prepare();
    };
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < std::min<std::size_t>(threads, images.size()); ++i) helpers.emplace_back(decodeNext);
    decodeNext();
}

void ImageLoader::request(std::shared_ptr<PendingImage> image, std::function<void()> done) {
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back({std::move(image), std::move(done)});
    m_changed.notify_all();
}

void ImageLoader::awaitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty(); });
}

bool ImageLoader::isIdle() {
    const std::lock_guard lock(m_mutex);
    return m_jobs.empty();
}

std::vector<std::shared_ptr<PendingImage>> ImageLoader::waiting() {
    std::vector<std::shared_ptr<PendingImage>> images;
    const std::lock_guard lock(m_mutex);
    for (const Job& job : m_jobs) {
        if (job.image && (job.image.use_count() > 1 || job.done)) images.push_back(job.image);
    }
    return images;
}

void ImageLoader::work(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (m_changed.wait(lock, stop, [this] { return !m_jobs.empty(); })) {
        // The callback is only ever moved here: what it holds belongs to the engine's thread.
        Job job = std::move(m_jobs.front());
        lock.unlock();
        // A picture that was prepared ahead and that no one has taken since is not decoded for nothing.
        if (job.image.use_count() > 1 || job.done) std::exchange(job.image, nullptr)->prepare();
        job.image = nullptr;
        if (job.done) mailbox::post(std::move(job.done));
        lock.lock();
        m_jobs.pop_front();
        m_changed.notify_all();
    }
}

}  // namespace engine
