#pragma once
// BattleReplayEffects: the effect objects this client ships for the battle replay, built by code
// with the replay's scene and stored in the built-in resources under the effect names the game
// data's effect loadouts give ("vfx_fire", "vfx_explosion_small", ...), so the vehicles' named
// events have objects to play. Each is a particle system with the pooled effect component that
// plays it and hands it back to the effects pool: one-shot effects after ONE_SHOT_SECONDS, the
// lasting ones (a burning status, the smoke of a wreck, the dust a vehicle raises) when their owner recycles them.
// The scene also fills the pool of the death explosion every fighter's vehicles play, before the
// first one is needed (PRELOADED_EFFECT, PreloadVFX).
// A name some bundle or test stored already keeps its template.
//
// Main thread only.

#include <array>
#include <string_view>

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class BattleReplayEffects {
 public:
  static constexpr const char* HOLDER_NAME = "EffectTemplates";
  static constexpr const char* PRELOAD_NAME = "PreloadedEffects";
  static constexpr float ONE_SHOT_SECONDS = 2.0f;
  struct Effect {
    std::string_view name;
    bool lasting;
  };
  static constexpr std::array<Effect, 8> EFFECTS{
      Effect{"vfx_fire", false},          Effect{"vfx_hit", false},  Effect{"vfx_sparks", false},
      Effect{"vfx_explosion_small", false}, Effect{"vfx_explosion_big", false}, Effect{"vfx_burn", true},
      Effect{"vfx_smoke", true},          Effect{"vfx_dust", true}};
  static constexpr std::string_view PRELOADED_EFFECT = "vfx_explosion_small";

  // Stores the effect templates under pRoot (kept inactive) and places the preload on pRoot.
  static void Build(engine::Transform* pRoot);
};

}  // namespace vyk::quillon
