/*
 * Advances one movement at a time, counted in frames, and tells a listener when it starts, loops
 * or completes. `play` and `playList` only set up the state; `advance` does the timing and sends
 * the events. Starting, stopping and pausing raise `m_requests`, which `announce` compares around
 * the listener call, so that a request made inside an event overrides what the tick would have
 * done next. The armature record must outlive the player, which points to movements inside it.
 */
#include "engine/armature/MovementPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/armature/ArmatureData.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kFramesPerSecond = 60;
// Keeps rounding from costing a movement one more tick.
constexpr double kEndTolerance = 1e-3;

}  // namespace

MovementPlayer::MovementPlayer(const ArmatureRecord& armature, Listener listener)
    : m_armature(armature),
      m_listener(std::move(listener)),
      m_movement(armature.movements.empty() ? nullptr : &armature.movements.front()) {}

void MovementPlayer::play(std::string_view name, Looping looping) {
    const MovementRecord* movement = findMovement(name);
    if (!movement) return;
    m_waiting.clear();
    start(*movement, looping);
}

void MovementPlayer::playList(const std::vector<std::string>& names) {
    m_waiting.clear();
    // When none of the names is known, the list stays empty and the current movement goes on.
    for (const std::string& name : names) {
        if (const MovementRecord* movement = findMovement(name)) m_waiting.push_back(movement);
    }
    startNextOfList();
}

void MovementPlayer::stop() {
    ++m_requests;
    m_waiting.clear();
    m_state = State::Idle;
}

void MovementPlayer::pause() {
    ++m_requests;
    if (m_state == State::Playing) m_state = State::Paused;
}

std::string_view MovementPlayer::currentMovement() const {
    return m_state == State::Idle ? std::string_view() : m_movement->name;
}

void MovementPlayer::advance(float seconds) {
    if (!isPlaying()) return;
    // The flag is set before the listener runs, because a `play` inside the event clears it again
    // for its own start event.
    if (!std::exchange(m_startAnnounced, true) && !announce(MovementEvent::Start)) return;

    const double duration = m_movement->duration;
    m_elapsed += seconds * kFramesPerSecond * m_movement->speed * m_speedScale;
    if (m_elapsed < duration - kEndTolerance) return;

    if (m_loops) {
        // The `max` lifts a time just short of the end to the duration, so that it wraps to 0.
        // With a duration of 20, 19.9995 becomes 0 and 45 becomes 5, with one event however many
        // rounds went by.
        m_elapsed = std::fmod(std::max(m_elapsed, duration), duration);
        announce(MovementEvent::LoopComplete);
        return;
    }
    m_elapsed = duration;
    // Set ahead of the event; set after it, it would undo a `play` from the listener.
    m_state = State::Idle;
    if (announce(MovementEvent::Complete)) startNextOfList();
}

float MovementPlayer::shownFrame() const {
    // The last frame is reached only at the full duration: with a duration of 10, an elapsed 5
    // shows frame 4.5 and 10 shows frame 9.
    return m_movement ? static_cast<float>((m_movement->duration - 1) * m_elapsed / m_movement->duration) : 0;
}

const MovementRecord* MovementPlayer::findMovement(std::string_view name) const {
    const MovementRecord* movement = m_armature.findMovement(name);
    if (!movement) log::error("The armature \"{}\" has no movement \"{}\"", m_armature.name, name);
    return movement;
}

void MovementPlayer::start(const MovementRecord& movement, Looping looping) {
    ++m_requests;
    m_movement = &movement;
    m_loops = looping == Looping::AsAuthored ? movement.loops : looping == Looping::Forever;
    m_state = State::Playing;
    m_startAnnounced = false;
    m_elapsed = 0;
}

void MovementPlayer::startNextOfList() {
    if (m_waiting.empty()) return;
    start(*m_waiting.front(), Looping::AsAuthored);
    m_waiting.erase(m_waiting.begin());
}

// Answers false when the listener has played, stopped or paused: what the caller meant to do next is then void.
bool MovementPlayer::announce(MovementEvent event) {
    const unsigned requestsBefore = m_requests;
    if (m_listener) m_listener(event, m_movement->name);
    return m_requests == requestsBefore;
}

}  // namespace engine
