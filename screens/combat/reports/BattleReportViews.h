#pragma once
// The bound views of a battle report scene: BattleReportModelViewBase keeps one cached look-up
// per context key (ModelBlackBoardValue: searched at most once per context change, only when
// asked); each view writes one component by its type, chosen in the scene:
//
//   BattleReportLabelModelView   a text (ReportLabelType): outcome, date, places, names,
//                                allegiances, power deltas, VIP ranks, summaries, loot amounts,
//                                a mercenary's name, level, experience and round troops, skill
//                                and gear names and levels; empty without the key it needs
//   BattleReportColorModelView   a graphic's colour (BattleColorType); white without its key
//   BattleReportSpriteModelView  an image's sprite by name (ReportSpriteType); "NoImage" without
//                                its value
//   BattleReportItemModelView    an item list (ReportItemType): loot, the two sides' mercenaries,
//                                the selected mercenary's skills and gear, challenges and their
//                                loot, one item context per element
//
// A view whose target is unset writes the component of that kind on its own object (so copies of
// an item template each write their own).
//
// The report is told from its owner's side: the owner side is the victor when the victor's
// player id is OwnerId, else the loser; the opponent side is the victor when the victor is a
// raider or another player, else the loser. The local user is the player of UserSharedData; an
// ally is one AllianceSharedData says so.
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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelView.h"
#include "net/messages/SharedMessages.h"
#include "binding/lists/UICollectionModelView.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Graphic;
class Image;
class Slider;
class Text;
}

namespace vyk::quillon {

class BattleReportModelViewBase : public UIModelView<UIModelContextBase> {
 public:
  using Report = network::servermessages::BattleReport;
  using MercArmy = network::servermessages::BattleReportMercArmy;
  using Side = network::servermessages::BattleReportPlayerData;

  // The owner's and the opponent's sides of a report (null when the report lacks that side).
  static std::shared_ptr<Side> OwnerSide(const Report& pReport);
  static std::shared_ptr<Side> OpponentSide(const Report& pReport);
  // True when the victor's player id is the report's OwnerId.
  static bool OwnerWon(const Report& pReport);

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
  // Binds as every bound view does, then refreshes once with what the context already holds.
  void StartView(bool pInvokedFromStart) override;

 protected:
  // Writes the view's output from the cached values.
  virtual void Refresh() = 0;
  // The post-round entries of "MercDataPostRounds".
  std::vector<MercArmy> PostRounds();
  // The selected round r when "MercDataInitial", "MercDataPostRounds" and "SelectedRound" are all
  // found and 1 <= r <= the number of post-round entries; none otherwise.
  std::optional<int32_t> RoundData();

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

enum class ReportLabelType : int32_t {
  BattleOutcome = 0,
  BattleDate = 1,
  BattleLocationCoord = 2,
  OwnerName = 3,
  OwnerAllegiance = 4,
  OwnerPowerDelta = 5,
  OwnerVIP = 6,
  OwnerCoord = 7,
  OpponentName = 8,
  OpponentAllegiance = 9,
  OpponentPowerDelta = 10,
  OpponentVIP = 11,
  OpponentCoord = 12,
  OwnerBattleTotalUnits = 18,
  OwnerBattleSurvived = 19,
  OwnerBattleDamaged = 20,
  OwnerBattleDestroyed = 21,
  OwnerBattleTotalKills = 22,
  OpponentBattleTotalUnits = 23,
  OpponentBattleSurvived = 24,
  OpponentBattleDamaged = 25,
  OpponentBattleDestroyed = 26,
  OpponentBattleTotalKills = 27,
  LootAmount = 29,
  MercName = 30,
  MercLevel = 31,
  MercExpGain = 32,
  RoundTroopName = 33,
  RoundTotalUnits = 34,
  RoundSurvived = 35,
  RoundDestroyed = 37,
  RoundTotalKills = 38,
  SkillName = 39,
  SkillLevel = 40,
  GearName = 41,
  GearLevel = 42,
};

class BattleReportLabelModelView final : public engine::Cloneable<BattleReportLabelModelView, BattleReportModelViewBase> {
 public:
  ReportLabelType LabelType = ReportLabelType::BattleOutcome;
  engine::Ref<engine::Text> TextComponent;
  void QuickSetup() override;
  // The text the view shows for its type with the current cached values.
  std::string ComputeText();
  // The date text of a report time stamp: the milliseconds counted from the first day of year 1,
  // plus 1969 years, as "MM/dd/yyyy HH:mm:ss"; empty outside the calendar.
  static std::string DateText(int64_t pTimestamp);

 protected:
  void Refresh() override;
};

enum class BattleColorType : int32_t {
  OwnerAllegiance = 0,
  OpponentAllegiance = 1,
  LootAmountColor = 2,
  MercRarity = 7,
  MercLevel = 8,
  SelectedMercAllegianceBacking = 9,
};

class BattleReportColorModelView final : public engine::Cloneable<BattleReportColorModelView, BattleReportModelViewBase> {
 public:
  BattleColorType ColorType = BattleColorType::OwnerAllegiance;
  engine::Ref<engine::Graphic> GraphicComponent;
  void QuickSetup() override;
  engine::Vector4 ComputeColor();

 protected:
  void Refresh() override;
};

enum class ReportSpriteType : int32_t {
  OwnerPlayerIcon = 0,
  OpponentPlayerIcon = 1,
  BattleLocationIcon = 2,
  MercIcon = 5,
  MercIconBacking = 6,
  MercUnitIcon = 7,
  SkillIcon = 8,
  SkillIconBacking = 9,
  GearIcon = 10,
  GearIconBacking = 11,
  UnitIcon = 12,
};

class BattleReportSpriteModelView final : public engine::Cloneable<BattleReportSpriteModelView, BattleReportModelViewBase> {
 public:
  static constexpr const char* NO_IMAGE = "NoImage";
  static constexpr const char* DEFAULT_OPPONENT_ICON = "icon_character_face_04_04";
  // The avatar id of a side without player data.
  static constexpr int32_t NO_PLAYER_AVATAR = 99;

  ReportSpriteType SpriteType = ReportSpriteType::OwnerPlayerIcon;
  engine::Ref<engine::Image> ImageComponent;
  void QuickSetup() override;
  std::string ComputeSpriteName();
  // The avatar ids of the owner's and the opponent's icons.
  static std::pair<int32_t, int32_t> AvatarIds(const Report& pReport);

 protected:
  void Refresh() override;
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
  // The view switches its own object: binds once at start, unbinds at destruction, and its
  // object's activation neither binds nor unbinds it.
  // (The start hook binds and the destruction hook unbinds, as for every bound view.)
  void OnEnable() override {}
  void OnDisable() override {}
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

enum class ReportItemType : int32_t {
  Loot = 0,
  OwnerMercs = 1,
  OpponentMercs = 2,
  SelectedMercSkills = 3,
  SelectedMercGear = 4,
  Challenge = 5,
  ChallengeLoot = 6,
};

// The item lists of a report scene: one item context per element, kept by index (surplus items
// go from the front); each item is cleared, gets its keys and "Display" (the element's display
// package; challenges get none), and is activated.
class BattleReportItemModelView final : public engine::Cloneable<BattleReportItemModelView, UICollectionModelViewBase> {
 public:
  template <class T>
  using Cached = BattleReportModelViewBase::ModelBlackBoardValue<T>;

  ReportItemType ItemType = ReportItemType::Loot;

  void HandleContextChanged() override;
  // Binds as every bound view does, then maps once what the context already holds.
  void StartView(bool pInvokedFromStart) override;
  // The items the last mapping showed, in order (of the pooled list ItemArray when set).
  std::vector<UIModelContextBase*> ShownItems() {
    if (UIArray* array = ItemArray.Get()) return array->GetItems<UIModelContextBase>();
    return itemCollection().Items();
  }

 private:
  // One item per element, kept by index, in the pooled list when set, else the own collection.
  template <class T>
  void MapItems(const std::vector<T>& pData, const std::function<void(UIModelContextBase*, const T&, int32_t)>& pMap) {
    if (UIArray* array = ItemArray.Get()) {
      array->MapData<T, UIModelContextBase>(pData, pMap);
    } else {
      itemCollection().MapData<T>(pData, pMap);
    }
  }
  void ClearItems() { MapItems<int32_t>({}, [](UIModelContextBase*, const int32_t&, int32_t) {}); }
  void MapLoot(const library::ValueListPtr& pList);
  void MapMercs(bool pOwner);

  Cached<std::shared_ptr<BattleReportModelViewBase::Report>> battleReport{"BattleReport"};
  Cached<int32_t> selectedRound{"SelectedRound"};
  Cached<library::ValueListPtr> lootList{"LootList"};
  Cached<std::shared_ptr<BattleReportModelViewBase::MercArmy>> mercDataInitial{"MercDataInitial"};
  Cached<library::Value> missionChallenges{"Challenge"};
  Cached<library::ValueListPtr> challengeLoot{"ChallengeLoot"};
};

}  // namespace vyk::quillon
