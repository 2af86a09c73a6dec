#include "engine/render/ImageLoader.h"

#include "engine/core/Files.h"
#include "engine/core/Mailbox.h"

namespace engine {

std::optional<Image> decodeFile(const std::string& path) {
    return Image::decode(files::readPath(path).value_or(""));
}

void ImageLoader::request(std::string path, Done done) {
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back({std::move(path), std::move(done)});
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
        mailbox::post([done = std::move(job.done), image = decodeFile(job.path)]() mutable { done(std::move(image)); });
        lock.lock();
        m_jobs.pop_front();
        m_changed.notify_all();
    }
}

}  // namespace engine
