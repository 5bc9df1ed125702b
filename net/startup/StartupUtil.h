#pragma once
// Small helpers of the session start-up steps: the platform's integer reading, waits on a
// time source's real time for frame-stepped routines, and UTC clock readings.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/runtime/ITime.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::startup {

// A 32-bit integer as the platform reads one: surrounding blanks allowed, an optional sign,
// decimal digits only, range-checked. nullopt for anything else ("", "12a", "1.5", "9999999999").
std::optional<int32_t> ParseInt32(std::string_view pText);

// Yields once per frame until pSeconds of pTime's real time have passed (at least one frame).
engine::Routine WaitRealSeconds(library::ITime& pTime, float pSeconds);

// The device's current UTC time in Unix epoch milliseconds.
int64_t UtcNowEpochMilliseconds();
// The current UTC time as 100-nanosecond ticks since 1 January of year 1.
int64_t UtcNowTicks();

}  // namespace vyk::quillon::startup
