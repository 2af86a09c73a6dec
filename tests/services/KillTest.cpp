#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/Http.h"
#include "services/wire/Json.h"
#include "services/wire/Message.h"
#include "tests/support/TempFolder.h"

using namespace services;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The services as a program of their own, on a free port, over one data folder.
class ServicesProgram {
public:
    explicit ServicesProgram(const std::filesystem::path& folder) {
        int output[2];
        if (pipe(output) != 0) return;
        m_process = fork();
        if (m_process == 0) {
            dup2(output[1], STDOUT_FILENO);
            execl(ZANTOVI_SERVICES_PROGRAM, ZANTOVI_SERVICES_PROGRAM, "--listen", "127.0.0.1:0", "--data-dir",
                  folder.c_str(), nullptr);
            _exit(EXIT_FAILURE);
        }
        close(output[1]);
        // It says where it listens once it does, and nothing after.
        FILE* said = fdopen(output[0], "r");
        char line[256] = "";
        char url[sizeof line] = "";
        if (!said) return;
        if (std::fgets(line, sizeof line, said) && std::sscanf(line, "Listening on %255s", url) == 1) m_url = url;
        std::fclose(said);
    }

    ~ServicesProgram() { end(SIGTERM); }

    // With no chance to finish what it was doing.
    void kill() { end(SIGKILL); }

    const std::string& url() const { return m_url; }

private:
    void end(int signal) {
        if (m_process <= 0) return;
        ::kill(m_process, signal);
        waitpid(m_process, nullptr, 0);
        m_process = 0;
    }

    pid_t m_process = 0;
    std::string m_url;
};

struct Login {
    std::string name;
    std::string token;
};

// New accounts, from many clients at once, until told to stop. Keeps those that the services answered.
class Writers {
public:
    Writers(const std::string& url, int count) {
        for (int writer = 0; writer < count; ++writer) {
            m_threads.emplace_back([this, url, writer](const std::stop_token& stop) { write(url, writer, stop); });
        }
    }

    std::size_t answered() {
        const std::lock_guard lock(m_mutex);
        return m_answered.size();
    }

    std::vector<Login> stop() {
        m_threads.clear();
        return m_answered;
    }

private:
    void write(const std::string& url, int writer, const std::stop_token& stop) {
        const auto transport = engine::makeNetworkTransport();
        for (int attempt = 0; !stop.stop_requested(); ++attempt) {
            const std::string name = fmt::format("w{}n{}", writer, attempt);
            const engine::HttpResponse response =
                transport->perform({engine::HttpMethod::Post, url + "//login", {}, "name=" + name, 10, 20}, {});
            const auto token = Json::parse(response.body)["access_token"].text();
            if (response.status != kOk || !token) continue;
            const std::lock_guard lock(m_mutex);
            m_answered.push_back({name, *token});
        }
    }

    std::mutex m_mutex;
    std::vector<Login> m_answered;
    std::vector<std::jthread> m_threads;
};

TEST(ServicesProgram, EveryAnsweredWriteOutlivesAKillInTheMiddleOfALoad) {
    constexpr std::size_t kAnsweredBeforeTheKill = 150;
    const TempFolder folder;
    std::vector<Login> answered;
    {
        ServicesProgram program(folder.path());
        ASSERT_FALSE(program.url().empty());
        Writers writers(program.url(), 16);
        // Far beyond any healthy run: the bound is the count.
        const auto giveUp = Clock::now() + 300s;
        while (writers.answered() < kAnsweredBeforeTheKill && Clock::now() < giveUp) std::this_thread::sleep_for(5ms);
        program.kill();
        answered = writers.stop();
    }
    ASSERT_GE(answered.size(), kAnsweredBeforeTheKill);

    const ServicesProgram again(folder.path());
    ASSERT_FALSE(again.url().empty());
    const auto transport = engine::makeNetworkTransport();
    for (const Login& login : answered) {
        const engine::HttpResponse response =
            transport->perform({.url = again.url() + "//me?access_token=" + login.token}, {});
        EXPECT_EQ(response.status, kOk) << login.name;
        EXPECT_EQ(Json::parse(response.body)["name"].text(), login.name);
    }
}

}  // namespace
