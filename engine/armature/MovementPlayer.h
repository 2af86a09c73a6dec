#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ArmatureRecord;
struct MovementRecord;

enum class MovementEvent { Start = 0, Complete = 1, LoopComplete = 2 };

enum class Looping { AsAuthored, Once, Forever };

// The clock of an armature: which movement plays, and at which frame it stands.
// The listener may call any operation from inside an event.
class MovementPlayer {
public:
    using Listener = std::function<void(MovementEvent, const std::string& movement)>;

    MovementPlayer(const ArmatureRecord& armature, Listener listener);

    // Jumps to the movement's first frame; its start event comes with the next tick. An unknown name is logged and
    // changes nothing.
    void play(std::string_view name, Looping looping = Looping::AsAuthored);
    // Plays the movements in turn, once. Each keeps its own loop flag, so a looping one never gives way to the next.
    void playList(const std::vector<std::string>& names);
    // Ends the movement where it stands, with no event.
    void stop();
    // Stands still until the next play.
    void pause();

    // False once the movement has completed, and so already during its complete event.
    bool isPlaying() const { return m_state == State::Playing; }
    // The name of the movement under way; empty when there is none.
    std::string_view currentMovement() const;

    // Multiplies the speed of this and all later movements.
    float speedScale() const { return m_speedScale; }
    void setSpeedScale(float scale) { m_speedScale = scale; }

    void advance(float seconds);

    // What to show. Before anything has played, it is the start of the armature's first movement.
    const MovementRecord* shownMovement() const { return m_movement; }
    float shownFrame() const;

private:
    enum class State { Idle, Playing, Paused };

    const MovementRecord* findMovement(std::string_view name) const;
    void start(const MovementRecord& movement, Looping looping);
    void startNextOfList();
    bool announce(MovementEvent event);

    const ArmatureRecord& m_armature;
    Listener m_listener;
    const MovementRecord* m_movement = nullptr;
    std::vector<const MovementRecord*> m_waiting;
    State m_state = State::Idle;
    bool m_loops = false;
    bool m_startAnnounced = false;
    // From 0 to the movement's duration.
    double m_elapsed = 0;
    float m_speedScale = 1;
    // Counts the calls of play, stop and pause, so that an event can tell when its listener has taken over.
    unsigned m_requests = 0;
};

}  // namespace engine
