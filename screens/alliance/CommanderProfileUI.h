#pragma once
// CommanderProfileUI: the local player's commander (CommanderProfileUIData, scene
// "CommanderProfileUI", layer "HUD"): name, id, icon, head-shot, model, power and the alliance's
// tag and banner; in it the player renames the player and changes the commander's appearance.
// Each change takes an item of its use (rename 13, appearance change 17); without one the window
// buys one for "Gold" through the item store. States INFO, CHANGE_APPEARANCE, CHANGE_NAME; back
// closes the window from every state.
//
// Context: "ScreenState", "UseButtonScriptingTag", "PlayerID", "Name", "PlayerIcon",
// "PlayerHeadshot", "PlayerModel", "Power", "ConfirmRegionAppearance", "ConfirmRegionName",
// "Commander", "HasCommander", "hasItem", the change item's display package, "commanderChange",
// "commanderDescription", "ownedAmount", "price", "renamePrice", "changeCommanderPrice",
// "NameValidState" ("Default", "True", "False"), "HasAlliance", "inAlliance", "AllianceTag",
// "AllianceBannerId", "AllianceBannerColorId".
//
//   - A rename goes out only with a rename item; the user service reports it to the objectives
//     when it sends it (the window reports nothing itself), so each rename is reported once.
//   - A name field whose character limit is 0 shows its label without colour arithmetic.
//   - The player's name is shown as text (mark-up escaped).
//
// CommanderAppearanceItem: one appearance of the list; small or enlarged, with a size tween run
// by its own per-frame step on the layout element's minimum width and height.
// CommanderProfileUI3D: a stage view that shows one appearance's model under CommanderRoot on
// the layer "RenderStage"; a load answering after another appearance was asked for is dropped.
// CommanderHeroSlot: one mercenary's level, name, stars and icon, or an empty slot.
// The window's scene places a stage, which previews the current appearance when the appearance
// change opens and each appearance pressed, and HERO_SLOT_COUNT hero slots, slot i showing the
// player's i-th hero (roster order) when the window opens.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollection.h"
#include "binding/views/StatefulObject.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/CommanderGameDataStorage.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceSharedData;
class ICommanderAssetManager;
class IObjectiveManager;
class InventorySharedData;
class ITransactionTester;
class StoreManager;
class UIGreyscaleController;
class UIIndirectImage;
class UserManager;
class UserSharedData;

class CommanderAppearanceItem final : public engine::Cloneable<CommanderAppearanceItem> {
 public:
  using Callback = std::function<void(int32_t)>;

  // Scene fields.
  engine::Ref<UIModelContextBase> modelContext;
  engine::Ref<engine::LayoutElement> containingLayout;
  float smallWidth = 120;
  float smallHeight = 120;
  float fullWidth = 180;
  float fullHeight = 180;
  float TweenSpeed = 4;
  engine::Ref<UIIndirectImage> Icon;

  void SetData(const data::CommanderAppearanceData& pAppearance, Callback pCallback);
  void OnBodyClicked();
  void SetSelected(int32_t pAppearanceId);
  void SetState(bool pSmall);
  void SetShape(float pT);
  void TweenSize(float pT, bool pHorizontal);
  void TweenBackToSmall(int32_t pExceptId);

  int32_t AppearanceID() const { return appearanceID; }
  bool IsSmall() const { return isSmall; }
  bool IsTweening() const { return isTweening; }
  float TweenValue() const { return tweenValue; }

 protected:
  void Update() override;

 private:
  bool isTweening = false;
  bool isSmall = true;
  float tweenValue = 0;
  int32_t appearanceID = -1;
  Callback modelCallback;
};

class CommanderProfileUI3D final : public engine::Cloneable<CommanderProfileUI3D> {
 public:
  static constexpr const char* RENDER_STAGE_LAYER = "RenderStage";
  static constexpr int32_t NO_COMMANDER = INT32_MIN;

  engine::Ref<engine::Transform> CommanderRoot;

  void Init();
  void SetCommander(int32_t pAppearanceId);
  void OnCommanderLoaded(engine::GameObject* pInstance, int32_t pAppearanceId);
  void UnloadCommander();

  int32_t CommanderId() const { return commanderId; }
  engine::GameObject* CommanderModel() const { return commanderModel.Get(); }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<ICommanderAssetManager> commanderAssetManager;
  engine::Ref<engine::GameObject> commanderModel;
  int32_t commanderId = NO_COMMANDER;
  int32_t requestedId = NO_COMMANDER;
};

class CommanderHeroSlot final : public engine::Cloneable<CommanderHeroSlot> {
 public:
  int32_t SlotID = 0;
  engine::Ref<engine::Text> LevelLabel;
  engine::Ref<engine::Text> NameLabel;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  engine::Ref<engine::Image> HeroIcon;
  engine::Ref<engine::GameObject> NameBacking;
  engine::Ref<engine::GameObject> LevelBacking;
  engine::Ref<UIGreyscaleController> BackingGreyController;

  void Init(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData);
  void SetHero(int64_t pHeroUniqueId);
  void SetEmpty();
  void OnBodyClicked() {}
  int64_t HeroUniqueID() const { return heroUniqueID; }

 private:
  std::shared_ptr<library::IDataCenter> datacenter;
  std::shared_ptr<IGameData> gameData;
  int64_t heroUniqueID = -1;
};

class CommanderProfileUI final : public engine::Cloneable<CommanderProfileUI, AshveldUI<CommanderProfileUIData>> {
 public:
  enum class CommanderProfileUIState : int32_t { INFO = 0, CHANGE_APPEARANCE = 1, CHANGE_NAME = 2 };
  enum class ChangeUse : int32_t { Rename = 13, Appearance = 17 };

  static constexpr const char* STAGE = "CommanderStage";
  static constexpr const char* HERO_SLOTS = "HeroSlots";
  // The labels of the commander ("Name", "PlayerID", "Power"), of the player's alliance
  // ("AllianceTag", with the banner "AllianceBanner"; shown while "HasAlliance") and of the current
  // change's item ("commanderChange", "commanderDescription", "price", "ownedAmount"), each named
  // after the key it shows.
  static constexpr const char* PROFILE = "Profile";
  static constexpr const char* ALLIANCE = "Alliance";
  static constexpr const char* CHANGE_ITEM = "ChangeItem";
  static constexpr int32_t HERO_SLOT_COUNT = 3;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(CommanderProfileUIData& pData) override;
  void TearDown() override;

  // Controls.
  void OnChangeAppearanceClicked();
  void OnChangeNameClicked();
  void OnUseButtonClicked();
  void OnBuyButtonClicked();
  void OnRenameTextChanged();
  void OnAppearanceScrollMoved(float pPosition);
  void OnAchievementButtonClicked();
  void OnLeaderboardButtonClicked() {}
  // Callbacks.
  void OnUserSharedDataChanged(const std::shared_ptr<UserSharedData>& pUser);
  void OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pAlliance);
  void OnInventorySharedDataChanged(const std::shared_ptr<InventorySharedData>& pInventory);
  void OnShowCommanderModel(int32_t pAppearanceId);

  void SetUIState(CommanderProfileUIState pState);
  void SetItemDisplay(ChangeUse pUse);
  void SetAppearanceButton();
  void MapAppearanceData(CommanderAppearanceItem* pItem, const data::CommanderAppearanceData& pAppearance, int32_t pIndex);
  void RequestNameChange(const std::string& pName);
  void RequestAppearanceChange(int32_t pAppearanceId);
  void PurchaseName();
  bool IsValidName(const std::string& pName) const;

  // Scene fields.
  engine::Ref<UIModelContextBase> MainContext;
  engine::Ref<StatefulObject> statefulObjectUI;
  engine::Ref<StatefulObject> statefulObjectBuyButton;
  engine::Ref<StatefulObject> statefulObjectAppearanceButton;
  engine::Ref<TitleBar> Title;
  engine::Ref<engine::InputField> NewNameInput;
  engine::Ref<engine::Text> CharacterLimitLabel;
  engine::Ref<engine::Transform> AppearanceItemRootRectTransform;
  engine::Ref<CommanderAppearanceItem> AppearanceItemTemplate;
  engine::Ref<engine::GameObject> UseButtonRoot;
  engine::Ref<engine::GameObject> UseGoldButtonRoot;
  engine::Ref<UIIndirectImage> ItemIconAppearance;
  engine::Ref<UIIndirectImage> ItemIconName;
  float ItemScrollThreshold = 50;
  // The scene's stage and hero slots.
  engine::Ref<CommanderProfileUI3D> Stage;
  std::vector<engine::Ref<CommanderHeroSlot>> HeroSlots;

  CommanderProfileUIState State() const { return state; }
  int32_t CurrentAvatarID() const { return currentAvatarID; }
  int32_t AvatarSelectedID() const { return avatarSelectedID; }
  int64_t LastAmount() const { return lastAmount; }
  std::vector<CommanderAppearanceItem*> Items() const;

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void BindStageAndSlots();
  void ShowOnStage(int32_t pAppearanceId);
  void FillHeroSlots();
  void Subscribe(bool pOn);
  int32_t ItemFor(ChangeUse pUse) const;
  int32_t PriceOf(int32_t pItemId) const;
  int64_t Owned(int32_t pItemId) const;
  std::shared_ptr<UserSharedData> User() const;
  void Purchase(int32_t pItemId);
  template <class T>
  void Set(const std::string& pKey, T pValue) {
    if (UIModelContextBase* context = MainContext.Get()) context->SetValue(pKey, library::Value(std::move(pValue)));
  }

  std::shared_ptr<StoreManager> storeManager;
  std::shared_ptr<UserManager> userManager;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<ITransactionTester> transactionTester;
  std::shared_ptr<UICollection<CommanderAppearanceItem>> appearanceCollection;
  int32_t currentAvatarID = -1;
  int32_t avatarSelectedID = -1;
  CommanderProfileUIState state = CommanderProfileUIState::INFO;
  int64_t lastAmount = 0;
  float itemScrollX = 0;
  bool subscribed = false;
};

}  // namespace vyk::quillon
