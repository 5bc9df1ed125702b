#pragma once
// The bound views of a battle report scene (part of the family): BattleReportModelViewBase keeps
// one cached look-up per context key (ModelBlackBoardValue: searched at most once per context
// change, only when asked), BattleReportRootModelView switches a scene object's active state and
// BattleReportSliderModelView sets a slider's fraction, each by its type:
//
//   root  OwnerDefeatedSlash     the report is found and the owner is not the victor
//         OpponentDefeatedSlash  the report is found and the victor's player id is the owner's
//         LootWidgetRoot         "LootList" holds at least one entry
//         MercLevelUpArrow       entry r - 1 of "MercDataPostRounds" exists and levelled up
//         HasRounds              the victor's or the loser's post-round armies are not empty
//         MercIsDead             the last post-round entry has no troops (none without entries)
//         ChallengesRoot         "Challenge" is found
//   slider MercExp 0; MercSurvivingTroopsRoundStart / End: the troops at the start / end of the
//         selected round over the initial troops (0 without the three keys or initial troops)
//
// The root view binds once at start and unbinds at destruction: its own object's activation
// does not rebind it. Round data below round 1 counts as no round data.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelView.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Slider;
}

namespace vyk::quillon {

class BattleReportModelViewBase : public UIModelView<UIModelContextBase> {
 public:
  using Report = network::servermessages::BattleReport;
  using MercArmy = network::servermessages::BattleReportMercArmy;

  template <class T>
  class ModelBlackBoardValue {
   public:
    explicit ModelBlackBoardValue(std::string pKey) : key(std::move(pKey)) {}
    void UpdateModel(UIModelContextBase* pModel) {
      isDirty = true;
      isFound = false;
      value = T{};
      valueModel = pModel;
    }
    const T& Value() {
      Search();
      return value;
    }
    bool hasValue() {
      Search();
      return isFound;
    }

    std::string key;
    UIModelContextBase* valueModel = nullptr;
    bool isDirty = true;
    bool isFound = false;

   private:
    void Search() {
      if (!isDirty) return;
      isDirty = false;
      isFound = valueModel != nullptr && valueModel->SearchWithKey(key, value, true);
    }
    T value{};
  };

  void HandleContextChanged() override;

 protected:
  // Writes the view's output from the cached values.
  virtual void Refresh() = 0;
  // The post-round entries of "MercDataPostRounds".
  std::vector<MercArmy> PostRounds();

  ModelBlackBoardValue<std::shared_ptr<Report>> battleReport{"BattleReport"};
  ModelBlackBoardValue<int32_t> selectedRound{"SelectedRound"};
  ModelBlackBoardValue<library::ValueListPtr> lootList{"LootList"};
  ModelBlackBoardValue<std::shared_ptr<MercArmy>> mercDataInitial{"MercDataInitial"};
  ModelBlackBoardValue<library::ValueListPtr> mercDataPostRounds{"MercDataPostRounds"};
  ModelBlackBoardValue<int64_t> mercOwner{"MercOwnerID"};
  ModelBlackBoardValue<int64_t> reportOwner{"ReportOwnerID"};
  ModelBlackBoardValue<int32_t> mercRound{"SelectedRound"};
  ModelBlackBoardValue<library::Value> lootItem{"LootItem"};
  ModelBlackBoardValue<int32_t> skillID{"SkillID"};
  ModelBlackBoardValue<int32_t> skillLevel{"SkillLevel"};
  ModelBlackBoardValue<int32_t> gearID{"GearID"};
  ModelBlackBoardValue<int32_t> gearLevel{"GearLevel"};
  ModelBlackBoardValue<library::Value> missionChallenges{"Challenge"};
};

enum class ReportRootType : int32_t {
  OwnerDefeatedSlash = 0,
  OpponentDefeatedSlash = 1,
  LootWidgetRoot = 2,
  MercLevelUpArrow = 3,
  HasRounds = 4,
  MercIsDead = 5,
  ChallengesRoot = 6,
};

class BattleReportRootModelView final : public engine::Cloneable<BattleReportRootModelView, BattleReportModelViewBase> {
 public:
  ReportRootType RootType = ReportRootType::OwnerDefeatedSlash;
  engine::Ref<engine::GameObject> sceneobjectComponent;
  void QuickSetup() override {
    if (!sceneobjectComponent.Get()) sceneobjectComponent = gameObject();
  }

 protected:
  void Refresh() override;
};

enum class ReportSliderType : int32_t { MercExp = 0, MercSurvivingTroopsRoundStart = 1, MercSurvivingTroopsRoundEnd = 2 };

class BattleReportSliderModelView final : public engine::Cloneable<BattleReportSliderModelView, BattleReportModelViewBase> {
 public:
  ReportSliderType SliderType = ReportSliderType::MercExp;
  engine::Ref<engine::Slider> SliderComponent;
  void QuickSetup() override;

 protected:
  void Refresh() override;
};

}  // namespace vyk::quillon
