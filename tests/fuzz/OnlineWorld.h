#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Classes/online/ZivarevEvorir.h"

class SocialLogin;

namespace services {
class Backend;
}

// The game's online client on a simulated clock, with the desktop's social login, the parts connected as the launch
// does, and no socket: the requests to one server, the fuzzed one, take their replies from the input, and the others
// reach the built-in services. It lives for the whole process, as the game's singletons do, and each input starts as a
// guest on a fresh device.
//
// An input is a script line and then the replies, parted by the line "--". A reply may begin with a status of three
// digits and a space, else it has 200; "000 " stands for no reply at all, and so does every request after the last
// reply. Each letter of the script is a call of the client: "l" logs in through the services alone, "L" logs in with
// the fuzzed server's part, "O" logs out, and the target defines the others; a "." lets a tick pass.
// When the calls have settled, the popups that they opened, such as an error's, are closed: then no cover may stay.
class OnlineWorld {
public:
    enum class Server { Score, Graph };

    static constexpr const char* kScoreServerUrl = "http://127.0.0.1:9001";
    static constexpr const char* kGraphUrl = "http://127.0.0.1:9002";
    static constexpr std::size_t kMaxCalls = 16;

    explicit OnlineWorld(Server fuzzed);

    // Runs one input: `call` performs one letter of the script, and answers false for a letter that it does not know.
    // Afterwards the client must have settled, with the cover lifted and the coins not below zero.
    void run(std::string_view input, const std::function<bool(char letter)>& call);

    // Lets what is under way end, and then logs in through the services alone.
    void logInForReal();
    void tick();

    enum class Answer { Once, AtMostOnce };

    // A callback that must run exactly once before the input settles, or at most once. It then runs `check`.
    template <class... Args>
    std::function<void(Args...)> expect(std::type_identity_t<std::function<void(Args...)>> check = {},
                                        Answer answer = Answer::Once) {
        const std::size_t slot = m_answers.size();
        m_answers.push_back({.times = 0, .mayBeDropped = answer == Answer::AtMostOnce});
        return [this, slot, check = std::move(check)](Args... args) {
            answered(slot);
            if (check) check(args...);
        };
    }
    // Starts a login. The one whose dialog is still pending is replaced by it, and never answered.
    void logIn();

    // Aborts the process with a message, so that the fuzzer keeps the input.
    [[noreturn]] static void fail(std::string_view why);

private:
    struct Transport;

    // Performs the letters that every target shares. Answers false for any other.
    bool callShared(char letter);
    void startInput();
    void settle();
    // Closes the popups that are open, as the player would, and lets them leave.
    void closePopups();
    void answered(std::size_t slot);
    void checkSettled() const;

    Transport* m_transport;
    std::unique_ptr<services::Backend> m_backend;
    std::unique_ptr<SocialLogin> m_login;
    struct Expected {
        int times;
        bool mayBeDropped;
    };
    std::vector<Expected> m_answers;
    std::size_t m_lastLogin = 0;
};
