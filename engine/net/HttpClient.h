#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/net/Http.h"

namespace engine {

// Performs requests on one worker thread, strictly in the order of sending. Its members belong to the engine's thread.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    // The completion runs exactly once, on the engine's thread, in a later tick.
    void send(HttpRequest request, Completion completion);

    // Blocks until every request sent so far has been answered; the next tick then runs their completions. A simulated
    // clock calls it before each tick, so that replies land on the same tick in every run.
    void waitUntilIdle();

    // Breaks off the running transfer and fails the waiting ones. Later requests are sent as usual.
    void cancelAll();

    // Cancels what is under way and uses another transport from now on.
    void setTransport(std::unique_ptr<HttpTransport> transport);

private:
    void work(const std::stop_token& stop);
    void finishOldest(HttpResponse response);

    std::unique_ptr<HttpTransport> m_transport = makeNetworkTransport();
    // Completions may hold counted objects, so they never leave the engine's thread.
    std::deque<Completion> m_completions;

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    // The first of them is the one being performed.
    std::deque<HttpRequest> m_requests;
    std::jthread m_worker;
};

HttpClient& http();

}  // namespace engine
