#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// The pixels of a picture file. Whichever thread asks first decodes them, and any other waits for that one.
class PendingImage {
public:
    explicit PendingImage(std::string path) : m_path(std::move(path)) {}
    ~PendingImage() { freeRoom(); }

    // Decodes them ahead of `take`.
    void prepare();
    // Gives them up, for an upload that follows at once. Nothing when the file cannot be decoded.
    std::optional<Image> take();
    // Whether `take` would return at once.
    bool isReady() const { return m_ready; }

private:
    void decode();
    void freeRoom();

    std::string m_path;
    std::once_flag m_once;
    std::atomic<bool> m_ready = false;
    std::optional<Image> m_image;
    // A driver with no graphics card copies the pixels to the heap, and the first touch of memory is most of what that
    // costs. So as much is touched here, on the other thread, and is freed just in time for the driver to get it.
    std::unique_ptr<std::uint8_t[]> m_roomForCopy;
    std::size_t m_roomBytes = 0;
};

// Decodes them all at once on several threads, and returns when that is done.
void decodeTogether(const std::vector<std::shared_ptr<PendingImage>>& images);

// Decodes pictures on a thread of its own, first come first served.
class ImageLoader {
public:
    // `done`, if any, is then posted to the mailbox.
    void request(std::shared_ptr<PendingImage> image, std::function<void()> done = {});
    // Returns when every picture is decoded and every answer has been posted.
    void awaitIdle();
    // Whether it has nothing to do. Allocates nothing.
    bool isIdle();
    // The pictures waiting for their turn that someone still wants.
    std::vector<std::shared_ptr<PendingImage>> waiting();

private:
    struct Job {
        std::shared_ptr<PendingImage> image;
        std::function<void()> done;
    };

    void work(const std::stop_token& stop);

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    // A job stays at the front until it is answered.
    std::deque<Job> m_jobs;
    std::jthread m_worker{[this](const std::stop_token& stop) { work(stop); }};
};

}  // namespace engine
