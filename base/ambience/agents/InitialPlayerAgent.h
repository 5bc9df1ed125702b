#pragma once
// InitialPlayerAgent: a dynamic agent that stands for the player's own defending army. At its start
// it sets its entity display (IWorldEntityDisplay on the same object) to Ally, hides its path line,
// follows its agent's walks (the line shows the corners of the path walked, and is cleared and
// hidden at the end) and registers with the dynamic agents manager, which hands it the troop data:
// the health bar shows the troops against the defending mercenaries' capacity and the portraits
// show those mercenaries (none: an empty list). Without a line the path handlers do nothing.
// Destruction unsubscribes and unregisters.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Delegate.h"
#include "data/core/SimMercenary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class DynamicAgent;
class IDynamicAgentsManager;
class IWorldEntityDisplay;

class InitialPlayerAgent final : public engine::Cloneable<InitialPlayerAgent> {
 public:
  engine::Ref<engine::LineRenderer> line;

  InitialPlayerAgent() = default;
  InitialPlayerAgent(const InitialPlayerAgent& pOther) : Cloneable(pOther), line(pOther.line) {}
  ~InitialPlayerAgent() override;

  // Null mercenaries: the script gave no list.
  void SetTroopData(const std::vector<SimMercenary>* pMercenaries, int64_t pCurrentTroops, int64_t pMaxTroops);
  void DrawPathToNextPoint();
  void ClearDrawPath();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Leave();

  IWorldEntityDisplay* worldEntity = nullptr;
  engine::Ref<DynamicAgent> dynamicAgent;
  std::shared_ptr<IDynamicAgentsManager> agentsManager;
  bool subscribed = false;
};

}  // namespace vyk::quillon
