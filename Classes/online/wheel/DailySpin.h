#pragma once

#include <cstdint>
#include <optional>

#include "Classes/online/wheel/SpinPrizes.h"

// The current player's stored daily spin, which the map grants and the wheel uses up.
//
// A spin is granted on each new calendar day of the score server. The countdown to it runs on the device's clock.
namespace daily_spin {

inline constexpr int kCountdownMinutes = 24 * 60 - 1;

int Count();
// Flushes.
void SetCount(int count);

// When the countdown began, in the device's seconds since 1970.
std::optional<std::int64_t> CountdownStart();
void SetCountdownStart(std::int64_t deviceSeconds);

// The server's time of the last grant or pull, in milliseconds since 1970.
std::optional<std::int64_t> LastServerTime();
// Stores one moment by both clocks, and flushes.
void Stamp(unsigned long long serverMilliseconds, std::int64_t deviceSeconds);

// The prize of the last pull until it has been handed out, so that a game ended in between still owes it. Nothing
// when none is owed.
ESpinPrizes OwedPrize();
void SetOwedPrize(ESpinPrizes prize);

}  // namespace daily_spin
