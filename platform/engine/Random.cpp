/*
 * Produces every random value from one shared four-word state that NextBits advances. Without
 * InitState the sequence starts from fixed words and so is the same in each run.
 */
#include "platform/engine/Random.h"

#include <array>

namespace vyk::engine {

namespace {

std::array<uint32_t, 4>& State() {
  static std::array<uint32_t, 4> state{0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u};
  return state;
}

}  // namespace

void Random::InitState(int32_t pSeed) {
  // Going through uint32_t avoids sign extension: seed -1 becomes 0xffffffff.
  uint64_t z = static_cast<uint32_t>(pSeed);
  auto& state = State();
  for (uint32_t& word : state) {
    z += 0x9e3779b97f4a7c15ull;
    uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    word = static_cast<uint32_t>(x ^ (x >> 31));
  }
  // An all-zero state would make NextBits return zero forever.
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextBits() {
  auto& s = State();
  uint32_t t = s[3];
  const uint32_t first = s[0];
  s[3] = s[2];
  s[2] = s[1];
  s[1] = first;
  t ^= t << 11;
  t ^= t >> 8;
  s[0] = t ^ first ^ (first >> 19);
  return s[0];
}

// The top 24 bits fit a float exactly; their maximum, 16777215, divides to exactly 1.
float Random::value() { return static_cast<float>(NextBits() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float pMin, float pMax) { return pMin + (pMax - pMin) * value(); }

int32_t Random::Range(int32_t pMin, int32_t pMax) {
  // An empty range returns without advancing the generator.
  if (pMax <= pMin) return pMin;
  // Widened to 64 bits because the span can exceed int32_t. For -2 to 3 it is 5, and bits of 13
  // give -2 + 3 = 1.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(pMax) - pMin);
  return static_cast<int32_t>(pMin + static_cast<int64_t>(NextBits() % span));
}

Vector3 Random::insideUnitSphere() {
  // Rejection from the cube: a bounded loop (the chance to miss 64 times running is below 1e-20).
  for (int attempt = 0; attempt < 64; ++attempt) {
    // Each attempt uses three draws, so the number consumed varies from call to call.
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1) return p;
  }
  return Vector3::zero();
}

Vector2 Random::insideUnitCircle() {
  // Rejection from the square, bounded as above.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1) return p;
  }
  // The centre also satisfies the length limit, so the fallback is a valid result.
  return Vector2::zero();
}

}  // namespace vyk::engine
