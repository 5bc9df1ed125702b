/*
 * Gives developers triggers for the crash-reporting SDK and the scene loader, plus a spawner
 * driven by the physics step. The SDK-bound triggers look the SDK up afresh on each call and fall
 * back to a warning. InfiniteWhileCrash only raises a flag; the spawning itself happens in
 * FixedUpdate, which reads that flag, the template and the position generator.
 */
#include "diag/log/DebugLogTestComponent.h"

#if defined(VYK_DEBUG)

#include <fmt/format.h>

#include <array>
#include <cstdint>

#include "app/runtime/GameContainer.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/CrashSdk.h"

namespace vyk::library {

namespace {
constexpr const char* FILTER = "DebugLogTest";
}

std::string DebugLogTestComponent::NewGuidText() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); i += 8) {
    const uint64_t word = generator();
    // Takes the word apart from its lowest byte up, so two 64-bit draws fill all 16 bytes.
    for (size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
  }
  // Keeps the low four bits and puts 4 in the high ones: 0xAB becomes 0x4B.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Forces the top two bits to 10, so 0xFF becomes 0xBF and the fourth group starts with 8, 9, a
  // or b.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

std::shared_ptr<sdk::CrashSdk> DebugLogTestComponent::CrashSdk() {
  if (crashSdk) return crashSdk;
  if (auto* container = GameContainer::Container()) return container->TryResolve<sdk::CrashSdk>();
  return nullptr;
}

void DebugLogTestComponent::RemapCopiedParts(const engine::CloneRemap& pMap) {
  toSpawn = pMap.CopyOf(toSpawn);
  s.clear();
  spawning = false;
  warnedNoTemplate = false;
}

void DebugLogTestComponent::GotoTestScene() { engine::SceneManager::LoadScene(TEST_SCENE, engine::LoadSceneMode::Single); }

void DebugLogTestComponent::ForceCrash(bool pIsFatal) {
  if (auto sdk = CrashSdk()) {
    sdk->ForceCrash(pIsFatal);
  } else {
    Debug::LogWarning(FILTER, "No crash-reporting SDK: no test crash.");
  }
}

void DebugLogTestComponent::LogRandom() {
  s += NewGuidText();
  if (auto sdk = CrashSdk()) {
    sdk->Log(s);
  } else {
    Debug::LogWarning(FILTER, "No crash-reporting SDK: the breadcrumb line is not sent.");
  }
}

void DebugLogTestComponent::InfiniteWhileCrash() { spawning = true; }

void DebugLogTestComponent::FixedUpdate() {
  if (!spawning) return;
  if (toSpawn == nullptr) {
    // Latches the warning, since this runs at every physics step and would otherwise repeat the
    // line each time.
    if (!warnedNoTemplate) Debug::LogWarning(FILTER, "Nothing to spawn: toSpawn is not set.");
    warnedNoTemplate = true;
    return;
  }
  std::uniform_int_distribution<int> coordinate(SPAWN_MIN, SPAWN_MAX);
  engine::GameObject* copy = engine::Instantiate(toSpawn, toSpawn->transform(), false);
  const float x = static_cast<float>(coordinate(positions));
  const float y = static_cast<float>(coordinate(positions));
  copy->transform()->SetLocalPosition(engine::Vector3(x, y, 0.0f));
}

}  // namespace vyk::library

#endif  // VYK_DEBUG
