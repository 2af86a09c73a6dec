#include "engine/render/ImageLoader.h"

#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Mailbox.h"

namespace engine {
namespace {

// In a burst of loads only the first pictures need room of their own: the later ones take over what those leave.
constexpr std::size_t kMostRoomBytes = 20 << 20;
std::atomic<std::size_t> g_roomBytes = 0;

}  // namespace

void PendingImage::freeRoom() {
    g_roomBytes -= std::exchange(m_roomForCopy, {}).size();
}

void PendingImage::decode() {
    m_image = Image::decode(files::readPath(m_path).value_or(""));
    if (m_image) m_image->opaquePart = findOpaquePart(*m_image);
}

void PendingImage::prepare() {
    // A driver rounds both sides up.
    constexpr int kSlack = 32;
    std::call_once(m_once, [this] {
        decode();
        if (!m_image || g_roomBytes > kMostRoomBytes) return;
        m_roomForCopy = Image::blank(m_image->width + kSlack, m_image->height + kSlack).pixels;
        g_roomBytes += m_roomForCopy.size();
    });
    m_ready = true;
}

std::optional<Image> PendingImage::take() {
    std::call_once(m_once, [this] { decode(); });
    freeRoom();
    return std::move(m_image);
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

void ImageLoader::work(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (m_changed.wait(lock, stop, [this] { return !m_jobs.empty(); })) {
        // The callback is only ever moved here: what it holds belongs to the engine's thread.
        Job job = std::move(m_jobs.front());
        lock.unlock();
        std::exchange(job.image, nullptr)->prepare();
        if (job.done) mailbox::post(std::move(job.done));
        lock.lock();
        m_jobs.pop_front();
        m_changed.notify_all();
    }
}

}  // namespace engine
