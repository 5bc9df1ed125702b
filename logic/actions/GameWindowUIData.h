#pragma once
// The window data the named actions open windows with, each the least its window needs from the
// action: the scene and layer, and what the action hands over. A list window names the data
// providers it is made with by their kind, in order; the window builds them when it opens.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "core/Point2D.h"
#include "core/TypeName.h"
#include "core/Value.h"

namespace vyk::quillon {

namespace data {
struct MercenaryData;
}
class IPlayerSquad;
class IPlayerMercenary;

namespace detail {
// Window data on a fixed scene and layer.
struct FixedWindowUIData : WindowUIData {
  FixedWindowUIData(const char* pScene, const char* pLayer) {
    sceneName = pScene;
    layer = pLayer;
  }
};
}  // namespace detail

// The list pop-up (scene "GenericListPopupUI", layer "Popup"): a title, an optional description
// (empty: none), one content entry per list item and a row of buttons, each with its label, the
// name of its look (empty: the default) and its action. AddContent and AddButton append in order
// and return the data, for chaining.
struct GenericListPopupUIData final : detail::FixedWindowUIData {
  struct ButtonData {
    std::string Text;
    std::string StateName;
    std::function<void()> OnClickCallback;
  };
  GenericListPopupUIData(std::string pTitleText, std::string pDescriptionText, bool pShowCloseButton)
      : FixedWindowUIData("GenericListPopupUI", "Popup"),
        ShowDefaultCloseButton(pShowCloseButton),
        TitleText(std::move(pTitleText)),
        DescriptionText(std::move(pDescriptionText)) {}
  GenericListPopupUIData& AddContent(const std::vector<library::ValueDictionaryPtr>& pContentData) {
    ContentList.insert(ContentList.end(), pContentData.begin(), pContentData.end());
    return *this;
  }
  GenericListPopupUIData& AddContent(library::ValueDictionaryPtr pDisplay) {
    ContentList.push_back(std::move(pDisplay));
    return *this;
  }
  GenericListPopupUIData& AddButton(std::string pLabel, std::function<void()> pOnClickCallback, std::string pStateName) {
    ButtonList.push_back({std::move(pLabel), std::move(pStateName), std::move(pOnClickCallback)});
    return *this;
  }
  bool ShowDefaultCloseButton;
  std::string TitleText;
  std::string DescriptionText;
  std::vector<library::ValueDictionaryPtr> ContentList;
  std::vector<ButtonData> ButtonList;
};

// The inventory window (scene "InventoryUI", layer "HUD", pooled) with its list providers, in tab
// order: named by class (the window makes them when it first opens with this data) or handed over
// made. Providers live as long as the data that holds them.
struct InventoryUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "InventoryUI";
  explicit InventoryUIData(std::vector<std::string> pProviders)
      : FixedWindowUIData(SCENE_NAME, "HUD"), providers(std::move(pProviders)) {}
  explicit InventoryUIData(std::vector<std::shared_ptr<ItemListDataProvider>> pDataProviders)
      : FixedWindowUIData(SCENE_NAME, "HUD"), DataProviders(std::move(pDataProviders)) {}
  bool EnablePooling() const override { return true; }
  std::vector<std::string> providers;
  std::vector<std::shared_ptr<ItemListDataProvider>> DataProviders;
};

// The chat window (scene "ChatUI", layer "HUD", not pooled): the tab to open on, a private
// conversation to open (partner id, -1 for none, and name) and a place to share (its name and
// cell, put into the inputs), with the reason the window was opened.
struct ChatUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "ChatUI";
  enum class ChatUIDataType : int32_t { System = 0, Global = 1, Alliance = 2, PrivateChat = 3, None = 4 };
  enum class ChatArrivalIntent : int32_t { Normal = 0, PrivateMessagePlayer = 1, ShareLocation = 2 };
  static constexpr int32_t GLOBAL_CHAT = 1;
  static constexpr int32_t ALLIANCE_CHAT = 2;

  explicit ChatUIData(ChatUIDataType pFeedType) : FixedWindowUIData(SCENE_NAME, "HUD"), FeedType(pFeedType) {}
  // The tab by its number (scripts and named actions).
  explicit ChatUIData(int32_t pChatType) : ChatUIData(static_cast<ChatUIDataType>(pChatType)) {}
  ChatUIData(int64_t pPlayerId, std::string pPlayerName)
      : FixedWindowUIData(SCENE_NAME, "HUD"),
        FeedType(ChatUIDataType::PrivateChat),
        TargetPlayerId(pPlayerId),
        TargetPlayerName(std::move(pPlayerName)),
        chatArrivalIntent(ChatArrivalIntent::PrivateMessagePlayer) {}
  ChatUIData(ChatUIDataType pFeedType, std::string pShareLocationName, library::Point2D pShareLocation)
      : FixedWindowUIData(SCENE_NAME, "HUD"),
        FeedType(pFeedType),
        shareLocationName(std::move(pShareLocationName)),
        shareLocation(pShareLocation),
        chatArrivalIntent(ChatArrivalIntent::ShareLocation) {}
  ChatUIData(int32_t pChatType, std::string pShareLocationName, library::Point2D pShareLocation)
      : ChatUIData(static_cast<ChatUIDataType>(pChatType), std::move(pShareLocationName), pShareLocation) {}

  ChatUIDataType FeedType;
  int64_t TargetPlayerId = -1;
  std::string TargetPlayerName;
  std::string shareLocationName;
  library::Point2D shareLocation;
  ChatArrivalIntent chatArrivalIntent = ChatArrivalIntent::Normal;
};
VYK_TYPE_NAME(ChatUIData::ChatUIDataType, "VYK.Quillon.ChatUIData+ChatUIDataType")

// The VIP window (scene "VipUI", layer "HUD").
struct VipUIData final : detail::FixedWindowUIData {
  VipUIData() : FixedWindowUIData("VipUI", "HUD") {}
};

// The events window (scene "EventUI", layer "HUD").
struct EventUIData final : detail::FixedWindowUIData {
  EventUIData() : FixedWindowUIData("EventUI", "HUD") {}
};

// The research tree window (scene "TechUI", layer "HUD", pooled). Made without arguments it
// opens on the tree selection; TechUIData(type) goes straight to the tree of that type.
struct TechUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "TechUI";
  static constexpr const char* LAYER_NAME = "HUD";
  TechUIData() : FixedWindowUIData(SCENE_NAME, LAYER_NAME) {}
  explicit TechUIData(int32_t pOpenToTechTreeRef) : TechUIData() {
    doesOpenToSpecificTechTree = true;
    initialTechTreeRef = pOpenToTechTreeRef;
  }
  bool EnablePooling() const override { return true; }
  bool doesOpenToSpecificTechTree = false;
  int32_t initialTechTreeRef = 0;
};

// The settings window (scene "SettingUI", layer "HUD"); the window itself lives in ui/game.
struct SettingUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "SettingUI";
  static constexpr const char* LAYER_NAME = "HUD";
  SettingUIData() : FixedWindowUIData(SCENE_NAME, LAYER_NAME) {}
};

// The squad management window (scene "SquadManagementUI", layer "HUD"). With premade members
// (the deployment window's squad) it opens straight on editing a new squad made from them and
// closes on confirm or cancel.
struct SquadManagementUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "SquadManagementUI";
  static constexpr const char* LAYER_NAME = "HUD";
  SquadManagementUIData() : FixedWindowUIData(SCENE_NAME, LAYER_NAME) {}
  void SetPremadeMembers(std::shared_ptr<const IPlayerSquad> pSquad) {
    HasInitialConfig = true;
    InitialConfig = std::move(pSquad);
  }
  bool HasInitialConfig = false;
  std::shared_ptr<const IPlayerSquad> InitialConfig;
};

// The live event list (scene "CalendarEventListUI", layer "HUD"): every event, or only those of
// the given categories.
struct CalendarEventListUIData final : detail::FixedWindowUIData {
  static constexpr const char* PERMANENT_LEADERBOARDS = "PERMANENT_LEADERBOARDS";
  CalendarEventListUIData() : FixedWindowUIData("CalendarEventListUI", "HUD") {}
  explicit CalendarEventListUIData(std::vector<std::string> pSpecificCategories)
      : FixedWindowUIData("CalendarEventListUI", "HUD"), specificCategories(std::move(pSpecificCategories)) {}
  // Empty after the default construction: every event.
  std::vector<std::string> specificCategories;
};

// The mercenary centre (scene "MercenaryCenterUI", layer "HUD").
struct MercenaryCenterUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "MercenaryCenterUI";
  MercenaryCenterUIData() : FixedWindowUIData(SCENE_NAME, "HUD") {}
  bool EnablePooling() const override { return true; }
};

// The gear and item inventory (scene "GearInventoryUI", layer "HUD", pooled).
struct GearInventoryUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "GearInventoryUI";
  GearInventoryUIData() : FixedWindowUIData(SCENE_NAME, "HUD") {}
  bool EnablePooling() const override { return true; }
};

// The event feed (scene "FeedUI", layer "HUD"): the tab the opener asks for and the player's
// alliance (-1: none).
struct FeedUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "FeedUI";
  static constexpr const char* STACK_LAYER = "HUD";
  enum class FeedUIDataType : int32_t { None = 0, Alliance = 1, System = 2, Reports = 3 };
  FeedUIData(FeedUIDataType pFeedType, int64_t pAllianceID)
      : FixedWindowUIData(SCENE_NAME, STACK_LAYER), feedType(pFeedType), allianceID(pAllianceID) {}
  FeedUIDataType FeedType() const { return feedType; }

 private:
  FeedUIDataType feedType;

 public:
  int64_t allianceID;
};

// The item list providers the base builder and the carousels are opened with, by the class name
// the window makes its provider from.
struct ItemListProviderNames {
  static constexpr const char* BASE_BUILDING_INVENTORY = "BaseBuildingInventoryDataProvider";
  static constexpr const char* MERCENARY_INVENTORY = "MercenaryInventoryDataProvider";
  static constexpr const char* JUNK_INVENTORY = "JunkInventoryDataProvider";
  static constexpr const char* GACHA_ITEMS = "GachaItemListDataProvider";
};

// The things-to-do window (scene "ThingsToDoUI", layer "HUD"), opened on a tab or on its default.
struct ThingsToDoUIData final : detail::FixedWindowUIData {
  explicit ThingsToDoUIData(std::optional<std::string> pInitialState = std::nullopt)
      : FixedWindowUIData("ThingsToDoUI", "HUD"), initialState(std::move(pInitialState)) {}
  const std::optional<std::string>& InitialState() const { return initialState; }
  std::optional<std::string> initialState;
};

// The achievements window (scene "AchievementUI", layer "HUD").
struct AchievementUIData final : detail::FixedWindowUIData {
  AchievementUIData() : FixedWindowUIData("AchievementUI", "HUD") {}
};

// The gear upgrade window (scene "GearUpgradeUI", layer "HUD") of one piece, with the panel's
// values of it.
struct GearUpgradeUIData final : detail::FixedWindowUIData {
  // The piece alone: the window reads what it shows of it from the gear record.
  explicit GearUpgradeUIData(int64_t pGearInstanceId) : GearUpgradeUIData(pGearInstanceId, nullptr) {}
  GearUpgradeUIData(int64_t pGearInstanceId, library::ValueDictionaryPtr pGearContext)
      : FixedWindowUIData("GearUpgradeUI", "HUD"), gearInstanceId(pGearInstanceId), gearContext(std::move(pGearContext)) {}
  int64_t GearInstanceID() const { return gearInstanceId; }
  const library::ValueDictionaryPtr& GearContext() const { return gearContext; }
  int64_t gearInstanceId;
  library::ValueDictionaryPtr gearContext;
};

// The hero details window (scene "HeroDetailUI", layer "HUD") of one mercenary's table row, with
// the player's mercenary of it (null: not owned). KeepSameState false: opening returns the
// window's screens to their default; ShowAll: the strip also lists mercenaries without intel.
struct HeroDetailUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "HeroDetailUI";
  explicit HeroDetailUIData(const data::MercenaryData* pMercenary)
      : FixedWindowUIData(SCENE_NAME, "HUD"), MercenaryData(pMercenary) {}
  HeroDetailUIData(const data::MercenaryData* pMercenary, std::shared_ptr<const IPlayerMercenary> pMercenaryInstance)
      : FixedWindowUIData(SCENE_NAME, "HUD"), MercenaryData(pMercenary), MercenaryInstance(std::move(pMercenaryInstance)) {}
  void SetKeepSameState(bool pKeepSameState) { KeepSameState = pKeepSameState; }
  void SetShowAll(bool pShowAll) { ShowAll = pShowAll; }
  const data::MercenaryData* MercenaryData;
  std::shared_ptr<const IPlayerMercenary> MercenaryInstance;
  bool KeepSameState = false;
  bool ShowAll = false;
};

// The defence window (scene "DefenseUI", layer "HUD").
struct DefenseUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "DefenseUI";
  DefenseUIData() : FixedWindowUIData(SCENE_NAME, "HUD") {}
};

// The leaderboard window (scene "LeaderboardUI", layer "HUD") of one board, from a first
// position, with the calendar event the board belongs to (empty: none).
struct LeaderboardUIData final : detail::FixedWindowUIData {
  explicit LeaderboardUIData(std::string pLeaderboardUniqueId, int32_t pStartRank = 1, std::string pCalendarReference = {})
      : FixedWindowUIData("LeaderboardUI", "HUD"),
        LeaderboardUniqueId(std::move(pLeaderboardUniqueId)),
        StartRank(pStartRank),
        CalendarReference(std::move(pCalendarReference)) {}
  std::string LeaderboardUniqueId;
  int32_t StartRank;
  std::string CalendarReference;
};

// The details window of one live event (scene "CalendarEventDetailsUI", layer "HUD"), named by
// its calendar's reference.
struct CalendarEventDetailsUIData final : detail::FixedWindowUIData {
  explicit CalendarEventDetailsUIData(std::string pCalendarReference)
      : FixedWindowUIData("CalendarEventDetailsUI", "HUD"), CalendarReference(std::move(pCalendarReference)) {}
  std::string CalendarReference;
};

// The codex window (scene "CodexUI", layer "TopMost"), without a selected path or on the path
// (category, entry).
struct CodexUIData final : detail::FixedWindowUIData {
  static constexpr const char* SCENE_NAME = "CodexUI";
  static constexpr const char* LAYER_NAME = "TopMost";
  CodexUIData() : FixedWindowUIData(SCENE_NAME, LAYER_NAME) {}
  explicit CodexUIData(std::vector<std::string> pDefaultPath)
      : FixedWindowUIData(SCENE_NAME, LAYER_NAME), defaultPath(std::move(pDefaultPath)) {}
  std::optional<std::vector<std::string>> defaultPath;
};

class BundleInfo;

// The bundle store window (scene "BundleUI", layer "HUD"); Focus is the bundle to show first, null
// for none. The store's records belong to the economy; the data only carries the reference.
struct BundleUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BundleUI";
  static constexpr const char* LAYER_NAME = "HUD";
  explicit BundleUIData(std::shared_ptr<const BundleInfo> pFocus = nullptr) : Focus(std::move(pFocus)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const std::shared_ptr<const BundleInfo> Focus;
};

}  // namespace vyk::quillon
