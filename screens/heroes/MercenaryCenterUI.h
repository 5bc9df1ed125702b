#pragma once
// MercenaryCenterUI: the roster screen (scene "MercenaryCenterUI", layer "HUD", pooled): the
// cards of a mercenary backpack (owned, rescue-ready and intel-holding mercenaries, or all with
// its include-all switch), leading to the hero detail and squad management windows.
// HeroCenterItemUI: a card's row of gear indicators, refreshed on every change of the card's
// "Context". HeroCenterGroupUI: the cards of one tribe group.
//
//   - Details and manage open the hero detail window with the roster's mercenary of the card's
//     record (none when not owned) and the backpack's include-all flag as its ShowAll.
//   - A card without a player mercenary keeps its indicators as they are; a slot whose gear
//     unique id the gear record does not know is shown "Empty".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "binding/context/BlackboardValueEventData.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "records/MercenariesData.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/InjectedUIItem.h"

namespace vyk::quillon {

class TitleBar;
class UIArray;

class MercenaryCenterUI : public engine::Cloneable<MercenaryCenterUI, AshveldUI<MercenaryCenterUIData>> {
 public:
  engine::Ref<TitleBar> Title;
  engine::Ref<UIArray> MercenaryArray;
  engine::Ref<UIModelContextBase> modelContext;
  std::string backpackKey = "MercBackpack";

  MercenaryCenterUI() = default;
  MercenaryCenterUI(const MercenaryCenterUI& pOther)
      : Cloneable(pOther), Title(pOther.Title), MercenaryArray(pOther.MercenaryArray), modelContext(pOther.modelContext), backpackKey(pOther.backpackKey) {
    // The copy reads its own context, where its own backpack registers.
    engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) { modelContext = pMap.CopyOfAs(modelContext.Get()); });
  }

  void OnDetailsButtonPressed(UIModelContextBase* pModelContextBase);
  void OnManageButtonPressed(UIModelContextBase* pModelContextBase) { OnDetailsButtonPressed(pModelContextBase); }
  void OnLocateButtonPressed(UIModelContextBase* pModelContextBase) { (void)pModelContextBase; }
  void OnViewSquadManagement();

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void Setup(MercenaryCenterUIData& pData) override;
};

class HeroCenterItemUI : public engine::Cloneable<HeroCenterItemUI> {
 public:
  engine::Ref<UIArray> GearIndicatorArray;

  HeroCenterItemUI() = default;
  HeroCenterItemUI(const HeroCenterItemUI& pOther) : Cloneable(pOther), GearIndicatorArray(pOther.GearIndicatorArray) {}
  ~HeroCenterItemUI() override;

  void Initialize();
  void HandleContextChanged(const BlackboardValueEventData& eventData);
  void Refresh();
  void OnDetailsButtonPressed();
  void OnManageButtonPressed() { OnDetailsButtonPressed(); }
  const data::MercenaryData* CardMercenary() const { return mercenaryData.get(); }

 protected:
  void Awake() override { Initialize(); }
  void Start() override { Refresh(); }
  void OnDestroy() override;

 private:
  engine::Ref<UIModelContextBase> modelContext;
  std::shared_ptr<const data::MercenaryData> mercenaryData;
  std::shared_ptr<const IPlayerMercenary> playerMerc;
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<IWindowUIManager> windowManager;
  bool initialized = false;
};

class HeroCenterGroupUI : public engine::Cloneable<HeroCenterGroupUI, InjectedUIItem> {
 public:
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<UIArray> MercenaryArray;

  HeroCenterGroupUI() = default;
  HeroCenterGroupUI(const HeroCenterGroupUI& pOther) : Cloneable(pOther), Context(pOther.Context), MercenaryArray(pOther.MercenaryArray) {}

  void Setup(const std::string& pTribeID, const std::shared_ptr<MercenarySharedData>& pHeroData);
};

}  // namespace vyk::quillon
