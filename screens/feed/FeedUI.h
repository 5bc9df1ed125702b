#pragma once
// FeedUI: the feed window (FeedUIData, scene "FeedUI", layer "HUD") with three tabs of feed
// lists: System (the player's notifications), Alliance (the alliance's events, under a header of
// the alliance) and Reports (the battle reports, the notifications filtered "BattleReports").
//
//   - The window opens on the tab open last in the process (currentSelectedFeed); without an
//     alliance id it opens on System. On a remembered None or Reports it takes the opener's
//     FeedType instead (System, Alliance, or Reports when asked for), so a tab is always chosen.
//   - The tab's groups are the ones the feed service counts as viewed; the tear-down views none
//     and stops every list. The Alliance tab turns the HUD's mini chat to the alliance channel.
//   - Leaving the alliance while the window is open moves it to the System tab.
//   - The window's copy of its scene lists its rows in its own lists (a copied list and its
//     scroll view and loading widget refer to the copy's parts).
//
// FeedLoadingWidget: the gears of a feed list's loading indicator, turned 2 degrees a frame
// while loading (forward ones one way, backward ones the other). UIModelFeedLoadingView switches
// it from its list's "ShowLoadingWidget": loading while that is true, idle otherwise (also before
// the list set it).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelView.h"
#include "binding/views/StatefulObject.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/chat/ChatFeed.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class IBattleReportManager;
class UserManager;
namespace feed {
class FeedManager;
class IFeedEventTemplateCreator;
}  // namespace feed

class FeedUI final : public engine::Cloneable<FeedUI, AshveldUI<FeedUIData>> {
 public:
  using FeedUIDataType = FeedUIData::FeedUIDataType;
  static constexpr const char* SCENE_NAME = FeedUIData::SCENE_NAME;
  static constexpr const char* BATTLE_REPORTS_FILTER = "BattleReports";
  static constexpr float DELAYED_STARTUP_SECONDS = 0.5F;
  static inline FeedUIDataType currentSelectedFeed = FeedUIDataType::None;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> Model;
  engine::Ref<StatefulObject> FeedAreaStateObject;
  std::vector<engine::Ref<engine::Toggle>> toggleButtons;
  engine::Ref<feed::ChatFeed> SystemFeed;
  engine::Ref<feed::ChatFeed> AllianceFeed;
  engine::Ref<feed::ChatFeed> ReportsFeed;
  engine::Ref<UIModelContextBase> AllianceHeaderModel;
  engine::Ref<AllianceCompositeBannerWidget> AllianceHeaderBanner;
  engine::Ref<engine::GameObject> SnapToBottomButton;

  void Setup(FeedUIData& pData) override;
  void TearDown() override;
  void DelayedStartup() override;
  void Update() override;

  void SetToSystem();
  void SetToAlliance();
  void SetToReports();
  void OnAllianceJoinOrCreateClicked();
  void ClickedSnapToBottomButton();
  void SetAlliance(const std::shared_ptr<AllianceSharedData>& pData, bool pInitFeed);
  void UpdateAllianceState();
  void OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pData);

  feed::ChatFeed* CurrentFeedOpen() const { return currentFeedOpen.Get(); }
  int64_t CurrentAllianceId() const { return currentAllianceId; }

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void SetState(const std::string& pKey, const std::string& pValue);
  void SetArea(const char* pState);
  void SetToggle(size_t pIndex);
  void Viewing(const std::vector<feed::FeedGroup>& pGroups);
  void StartFeed(feed::ChatFeed* pFeed, const std::vector<feed::FeedGroup>& pGroups);
  void Unregister();

  std::shared_ptr<feed::FeedManager> feedManager;
  std::shared_ptr<feed::IFeedEventTemplateCreator> feedEventTemplateCreator;
  std::shared_ptr<IBattleReportManager> battleReportManager;
  std::shared_ptr<UserManager> userManager;
  engine::Ref<feed::ChatFeed> currentFeedOpen;
  int64_t currentAllianceId = -1;
  bool allianceListening = false;
};

class FeedLoadingWidget : public engine::Cloneable<FeedLoadingWidget> {
 public:
  FeedLoadingWidget() = default;
  // A copy's gears, labels and backing inside the copied widget are the copy's own.
  FeedLoadingWidget(const FeedLoadingWidget& pOther);

  static constexpr float DEGREES_PER_FRAME = 2.0F;
  std::vector<engine::Ref<engine::Transform>> ForwardGears;
  std::vector<engine::Ref<engine::Transform>> BackwardsGears;
  engine::Ref<engine::Text> LoadingLabel1;
  engine::Ref<engine::Text> LoadingLabel2;
  engine::Ref<engine::GameObject> Backing;

  void SetLoading(bool pIsLoading);
  bool IsLoading() const { return isLoading; }

 protected:
  void Update() override;

 private:
  bool isLoading = false;
};

class UIModelFeedLoadingView final : public engine::Cloneable<UIModelFeedLoadingView, UIModelKeySearchView> {
 public:
  static constexpr const char* KEY = "ShowLoadingWidget";
  UIModelFeedLoadingView() { Key = KEY; }

  engine::Ref<FeedLoadingWidget> Widget;

  // A copy switches the copied widget.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Widget, pMap); }
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

}  // namespace vyk::quillon
