#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/render/Image.h"

namespace engine {

// Decodes picture files on a thread of its own, first come first served, and answers through the mailbox.
class ImageLoader {
public:
    // Gets nothing when the file cannot be decoded.
    using Done = std::function<void(std::optional<Image>)>;

    void request(std::string path, Done done);
    // Returns when every answer has been posted.
    void awaitIdle();

private:
    struct Job {
        std::string path;
        Done done;
    };

    void work(const std::stop_token& stop);

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    // A job stays at the front until it is answered.
    std::deque<Job> m_jobs;
    std::jthread m_worker{[this](const std::stop_token& stop) { work(stop); }};
};

// The decoded picture in the file at `path`, if there is one.
std::optional<Image> decodeFile(const std::string& path);

}  // namespace engine
