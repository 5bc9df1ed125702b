#pragma once
// SquadPickerPanel: the list of squads of the squad windows: one entry per squad with its place
// in the list (from 1), emblem, estimated power and carry capacity (a troop assignment of the
// held units by the shared scripts), default defender mark and members; it marks the squad being
// edited and can mark every squad unavailable.
//
// Guarantees:
//   - Building an entry puts the squad's own member list in ascending id order (the squad keeps
//     that order) and lists the members in it; nothing else of the squad changes.
//   - The troop assignment of a squad is cached by squad id only while the squad's members stay
//     the same; an entry built after a change of members (or of their rows) assigns anew.
//   - The held units are read once, on first need, for the panel's life.
//   - At most one entry is marked "Editing" "True".
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "binding/lists/UIArray.h"
#include "heroes/deployment/SquadUIPanel.h"

namespace vyk::quillon {

class IPlayerSquad;
class ISharedScriptingManager;
namespace mercenary {
class PlayerSquad;
}

class SquadPickerPanel final : public engine::Cloneable<SquadPickerPanel, SquadUIPanel> {
 public:
  using SquadPtr = std::shared_ptr<mercenary::PlayerSquad>;

  SquadPickerPanel() = default;
  SquadPickerPanel(const SquadPickerPanel& pOther);

  engine::Ref<UIModelContextBase> Context;
  engine::Ref<UIArray> SquadsArray;
  std::shared_ptr<IMercenaryManager> mercManager;
  std::shared_ptr<ISharedScriptingManager> scriptingManager;
  std::map<int32_t, engine::Ref<UIModelContextBase>> SquadContextsByID;
  engine::Ref<UIModelContextBase> CurrentlySelectedEntry;
  std::optional<std::map<int32_t, int64_t>> AvailableUnits;

  void SelfInitialize() override;
  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void ClearUI() override;
  void CreateSquads(const std::vector<SquadPtr>& pSquads);
  void SetSquad(const SquadPtr& pSquad);
  using SquadUIPanel::SetSquad;
  void LockSquads();
  int64_t GetSquadPotentialPower(const mercenary::PlayerSquad& pSquad);
  int64_t GetSquadPotentialCarryCapacity(const mercenary::PlayerSquad& pSquad);
  std::map<int32_t, int64_t> GetAvailableUnits() const;
  std::vector<SimMercenary> GetSimMercsFromSquad(const mercenary::PlayerSquad& pSquad);
  void SetSquadContextData(const mercenary::PlayerSquad& pSquad, UIModelContextBase* pContext, int32_t pIndex);
  void SetEntrySelectState(UIModelContextBase* pEntry, bool pIsSelected);

 private:
  struct CachedAssignment {
    // The members with their rows, in member order, the assignment was made for.
    std::vector<std::pair<int32_t, int32_t>> members;
    std::vector<SimMercenary> assigned;
  };
  const std::vector<SimMercenary>& AssignedMercs(const mercenary::PlayerSquad& pSquad);

  std::map<int32_t, CachedAssignment> cachedTroopAssignedSquads;
};

}  // namespace vyk::quillon
