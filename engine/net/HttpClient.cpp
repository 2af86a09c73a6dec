/*
 * Queues requests and performs them one at a time on a worker thread, which `send` starts when
 * none is running. Each response goes through the mailbox, and its completion runs where that is
 * delivered. Requests and completions wait in two queues of the same order, so the oldest response
 * meets the oldest completion.
 */
#include "engine/net/HttpClient.h"

#include <cstdlib>

#include "engine/core/Mailbox.h"

namespace engine {

void HttpClient::send(HttpRequest request, Completion completion) {
    m_completions.push_back(std::move(completion));
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    m_changed.notify_all();
    if (!m_worker.joinable()) m_worker = std::jthread([this](const std::stop_token& stop) { work(stop); });
}

void HttpClient::waitUntilIdle() {
    std::unique_lock lock(m_mutex);
    // A request stays queued while it is performed, so an empty queue means that every response
    // has been posted, though completions may still be waiting for delivery.
    m_changed.wait(lock, [this] { return m_requests.empty(); });
}

void HttpClient::cancelAll() {
    // Stops and joins the worker, so the queue needs no lock below; the next `send` starts a new
    // one.
    m_worker = {};
    while (!m_requests.empty()) finishOldest({.problem = "cancelled"});
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    cancelAll();
    m_transport = std::move(transport);
}

void HttpClient::work(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    // On a stop the wait still returns true if requests are left, hence the second test.
    while (m_changed.wait(lock, stop, [this] { return !m_requests.empty(); }) && !stop.stop_requested()) {
        const HttpRequest request = std::move(m_requests.front());
        lock.unlock();
        HttpResponse response = m_transport->perform(request, stop);
        lock.lock();
        finishOldest(std::move(response));
        m_changed.notify_all();
    }
}

void HttpClient::finishOldest(HttpResponse response) {
    m_requests.pop_front();
    mailbox::post([this, response = std::move(response)] {
        const Completion completion = std::move(m_completions.front());
        m_completions.pop_front();
        completion(response);
    });
}

HttpClient& http() {
    // Never destroyed: what its completions hold must not be released after the rest of the engine has gone.
    static HttpClient* const client = [] {
        auto* made = new HttpClient;
        std::atexit([] { http().cancelAll(); });
        return made;
    }();
    return *client;
}

}  // namespace engine
