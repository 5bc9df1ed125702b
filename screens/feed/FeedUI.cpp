/*
 * Builds the feed window's object tree in code, finds its parts again by name when the window
 * opens, and runs its tabs, alliance header and loading indicator. Setup chooses a tab; its SetTo
 * method writes the model's state keys, reports the viewed groups and records the open list. The
 * lists themselves are started later, in DelayedStartup, which also begins listening for alliance
 * changes. The alliance id is shared by the tab, header and join button code, so it must be
 * current before the Alliance tab is entered. TearDown undoes the lists, the listener and the
 * viewed groups.
 */
#include "screens/feed/FeedUI.h"

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelTextView.h"
#include "combat/reports/IBattleReportManager.h"
#include "core/TextMarkup.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "player/UserManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/feed/FeedListScene.h"
#include "screens/feed/MiniChatBar.h"
#include "social/alliance/AllianceInfo.h"
#include "social/feed/FeedManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"

namespace vyk::quillon {

using namespace alliancescene;
using feed::FeedGroup;
using library::Value;

namespace {

// The feed area's states.
constexpr const char* AREA_SYSTEM = "System";
// Each name serves both as the area's child object and as the state that SetArea passes, so the
// two uses must stay equal.
constexpr const char* AREA_ALLIANCE = "Alliance";

// A feed list with its loading widget (its gears turn while a page loads).
void BuildFeedList(engine::GameObject* pRoot, const char* pName) { feedscene::BuildChatFeedList(pRoot, pName); }

}  // namespace

// The object names given here are the contract with BindParts, which looks parts up by name from
// the window's root. A renamed object has to be renamed there too, and the names should stay
// unique within the window.
void FeedUI::BuildTemplate(engine::GameObject* pRoot) {
  // A screen canvas: the window and its rows keep their screen places wherever the window stack
  // puts the window.
  ScreenCanvasCamera::AddTo(pRoot);
  pRoot->AddComponent<FeedUI>();
  // This context holds the window's own keys, ChannelState and TabState. The alliance header gets
  // a second context further down for its own keys.
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  // The feed area: the System area (the system feed, or the reports feed on the reports tab, by
  // "TabState") or the Alliance area (the alliance's header and feed, or the way to join one).
  engine::GameObject* areas = Child(pRoot, "FeedAreaStateObject");
  auto* area = areas->AddComponent<StatefulObject>();
  engine::GameObject* systemArea = Child(areas, AREA_SYSTEM);
  engine::GameObject* allianceArea = Child(areas, AREA_ALLIANCE);
  area->stateEntries = {{AREA_SYSTEM, systemArea}, {AREA_ALLIANCE, allianceArea}};
  area->defaultStateName = AREA_SYSTEM;
  engine::GameObject* tabs = Child(pRoot, "Tabs");
  auto* group = tabs->AddComponent<engine::ToggleGroup>();
  // The order counts: index 0 is System and index 1 is Alliance, both for SetToggle and for the
  // tab actions in BindParts.
  for (const char* name : {"SystemToggle", "AllianceToggle"}) {
    Child(tabs, name)->AddComponent<engine::Toggle>()->SetGroup(group);
  }
  // The state entries are read by position below, in the order of the names passed here: entry 0
  // is System_Tab and takes the system feed, entry 1 is Reports_Tab and takes the reports feed.
  StatefulObject* channels = AddBoundStates(systemArea, "Channels", "TabState", {"System_Tab", "Reports_Tab"});
  BuildFeedList(channels->stateEntries[0].StateObject.Get(), "SystemFeed");
  BuildFeedList(channels->stateEntries[1].StateObject.Get(), "ReportsFeed");
  BuildFeedList(allianceArea, "AllianceFeed");
  engine::GameObject* header = Child(allianceArea, "AllianceHeader");
  header->AddComponent<SceneModelContext>();
  Child(header, "AllianceHeaderBanner")->AddComponent<AllianceCompositeBannerWidget>();
  // The alliance's name, tag, language (by name, symbol and picture), power, leader and member
  // count, as its header model holds them.
  for (const char* key : {"AllianceName", "AllianceTag", "AllianceLanguageName", "AllianceLanguageSymbol", "Power", "LeaderName",
                          "MemberCount"}) {
    auto* view = Child(header, key)->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->TextComponent = view->gameObject()->AddComponent<engine::Text>();
    // The labels only display text, so they are kept from catching pointer input.
    view->TextComponent->SetRaycastTarget(false);
  }
  {
    engine::GameObject* picture = Child(header, "AllianceLanguage");
    picture->AddComponent<engine::RawImage>();
    auto* view = picture->AddComponent<UIModelImageView>();
    view->Key = "AllianceLanguage";
    view->ImageComponent = picture->AddComponent<UIIndirectImage>();
  }
  // The three buttons get no action here; BindParts wires them by these names on the opened
  // window.
  buttonwiring::AddButton(Child(allianceArea, "AllianceJoinOrCreateButton"));
  buttonwiring::AddButton(Child(pRoot, "SnapToBottomButton"));
  buttonwiring::AddButton(Child(pRoot, "ReportsTabButton"));
}

void FeedUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME));
  });
}

// Without a container the four services stay null. Viewing then does nothing, while StartFeed
// still hands the services on to the lists as they are.
void FeedUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  feedManager = container->TryResolve<feed::FeedManager>();
  feedEventTemplateCreator = container->TryResolve<feed::IFeedEventTemplateCreator>();
  battleReportManager = container->TryResolve<IBattleReportManager>();
  userManager = container->TryResolve<UserManager>();
}

// Runs at every Setup, so it has to be repeatable: the toggle list is cleared and old toggle
// listeners are dropped before new ones are added.
void FeedUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  Model = gameObject()->GetComponent<UIModelContextBase>();
  FeedAreaStateObject = Part<StatefulObject>(root, "FeedAreaStateObject");
  toggleButtons.clear();
  for (const char* name : {"SystemToggle", "AllianceToggle"}) toggleButtons.emplace_back(Part<engine::Toggle>(root, name));
  SystemFeed = Part<feed::ChatFeed>(root, "SystemFeed");
  AllianceFeed = Part<feed::ChatFeed>(root, "AllianceFeed");
  ReportsFeed = Part<feed::ChatFeed>(root, "ReportsFeed");
  AllianceHeaderModel = Part<UIModelContextBase>(root, "AllianceHeader");
  AllianceHeaderBanner = Part<AllianceCompositeBannerWidget>(root, "AllianceHeaderBanner");
  SnapToBottomButton = PartObject(root, "SnapToBottomButton");
  Wire(root, "SnapToBottomButton", [this] { ClickedSnapToBottomButton(); });
  // The reports tab shows the System area, whose reports list it opens.
  Wire(root, "ReportsTabButton", [this] {
    SetArea(AREA_SYSTEM);
    SetToReports();
  });
  Wire(root, "AllianceJoinOrCreateButton", [this] { OnAllianceJoinOrCreateClicked(); });
  // A tab toggle shows its feed area and opens its tab.
  const std::vector<std::function<void()>> tabs = {[this] {
                                                     SetArea(AREA_SYSTEM);
                                                     SetToSystem();
                                                   },
                                                   [this] {
                                                     SetArea(AREA_ALLIANCE);
                                                     SetToAlliance();
                                                   }};
  // The actions are indexed by toggle, so a third toggle name needs a third action, or this reads
  // past the end of the vector.
  for (size_t i = 0; i < toggleButtons.size(); ++i) {
    if (engine::Toggle* toggle = toggleButtons[i].Get()) {
      toggle->onValueChanged.RemoveAllListeners();
      // The action is captured by value because the vector is local and gone once BindParts
      // returns. Listeners also hear a toggle going off; only the one going on may act, or the tab
      // being left would open itself again.
      toggle->onValueChanged.AddListener([action = tabs[i]](bool pOn) {
        if (pOn) action();
      });
    }
  }
}

void FeedUI::SetState(const std::string& pKey, const std::string& pValue) {
  if (UIModelContextBase* model = Model.Get()) model->SetValue(pKey, Value(pValue));
}

void FeedUI::SetArea(const char* pState) {
  if (StatefulObject* area = FeedAreaStateObject.Get()) area->SetState(pState);
}

// Brings a tab's toggle on and has its listener run either way. When the toggle is already on,
// setting it again would be no change of value, so the listeners are invoked directly. An index
// beyond the list or a toggle that was not found is ignored.
void FeedUI::SetToggle(size_t pIndex) {
  if (pIndex >= toggleButtons.size()) return;
  if (engine::Toggle* toggle = toggleButtons[pIndex].Get()) {
    if (toggle->isOn()) {
      toggle->onValueChanged.Invoke(true);
    } else {
      toggle->SetIsOn(true);
    }
  }
}

// Replaces the viewed groups as a whole; an empty list means nothing is being viewed.
void FeedUI::Viewing(const std::vector<FeedGroup>& pGroups) {
  if (feedManager) feedManager->SetCurrentlyViewing(pGroups);
}

void FeedUI::StartFeed(feed::ChatFeed* pFeed, const std::vector<FeedGroup>& pGroups) {
  if (pFeed == nullptr) return;
  pFeed->Init(feedManager, feedEventTemplateCreator, battleReportManager, userManager, gameData(), pGroups);
}

// The old listener goes first, then the parts are bound, since everything after that works through
// them. Examples of the choice: a remembered Alliance with id 42 opens Alliance whatever the
// opener asks; a remembered Reports with an opener's None opens System; id 0 or -1 opens System
// without consulting the opener.
void FeedUI::Setup(FeedUIData& pData) {
  Unregister();
  BindParts();
  currentFeedOpen = nullptr;
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("FEED_CONSTRUCTED_TEXT", true), [this] { CloseWindow(); });
  currentAllianceId = pData.allianceID;
  // This has to come before the next check: once System is set here, the opener's type is no
  // longer looked at.
  if (currentAllianceId == -1 || currentAllianceId == 0) currentSelectedFeed = FeedUIDataType::System;
  // A remembered tab that names no tab of its own at opening: the opener's choice decides.
  if (currentSelectedFeed == FeedUIDataType::None || currentSelectedFeed == FeedUIDataType::Reports) {
    currentSelectedFeed = pData.FeedType() == FeedUIDataType::None ? FeedUIDataType::System : pData.FeedType();
  }
  switch (currentSelectedFeed) {
    case FeedUIDataType::System:
      SetArea(AREA_SYSTEM);
      // The toggle's listener already shows the area and opens the tab. The direct calls around it
      // give the same result when the toggle is missing, and repeating them sets the same values.
      SetToggle(0);
      SetToSystem();
      break;
    case FeedUIDataType::Alliance:
      // Comes before SetToAlliance because it can replace the alliance id from which that method
      // builds its viewed groups.
      SetAlliance(dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr, false);
      SetArea(AREA_ALLIANCE);
      SetToggle(1);
      SetToAlliance();
      break;
    case FeedUIDataType::Reports:
      // Neither area nor toggle is set here; the reports list lies in the System area, which is
      // the area's default state.
      SetToReports();
      break;
    case FeedUIDataType::None:
      break;
  }
  SetDelayedStartupTime(DELAYED_STARTUP_SECONDS);
  AshveldUI::Setup(pData);
}

// Gives each list its groups. The system and reports lists both read the player's notifications,
// the latter through the filter. The alliance list is started with the id known at this moment.
void FeedUI::DelayedStartup() {
  StartFeed(SystemFeed.Get(), {FeedGroup::PlayerNotification()});
  StartFeed(ReportsFeed.Get(), {FeedGroup::PlayerNotification(BATTLE_REPORTS_FILTER)});
  if (currentAllianceId != -1) {
    StartFeed(AllianceFeed.Get(), {FeedGroup::Alliance(currentAllianceId)});
    GameUtil::RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::DataContainer<AllianceSharedData>::Callback::From(this, &FeedUI::OnAllianceSharedDataChanged), true,
        dataCenter().get());
    // Remembers that a listener exists, so that Unregister removes it just once.
    allianceListening = true;
  }
}

void FeedUI::Update() {
  AshveldUI::Update();
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) ClickedSnapToBottomButton();
  feed::ChatFeed* open = currentFeedOpen.Get();
  engine::GameObject* snap = SnapToBottomButton.Get();
  if (open != nullptr && snap != nullptr) {
    // The button shows only strictly between the two ends: at 0.5 it is visible, at 0.0005 or
    // exactly 1.0 it is hidden. The small margin absorbs a position that settles just above zero.
    const float position = open->GetScrollRectPosition();
    snap->SetActive(position > 0.001F && position != 1.0F);
  }
}

// Can be called at any time, also before anything was registered. The callback built here must
// name the same object and method as the one in DelayedStartup, as that is how the registration is
// matched.
void FeedUI::Unregister() {
  if (allianceListening && dataCenter()) {
    dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::DataContainer<AllianceSharedData>::Callback::From(this, &FeedUI::OnAllianceSharedDataChanged));
  }
  allianceListening = false;
}

// The lists stop before the base class tears down. The selected tab is static and is left alone,
// which is how the next opening finds it.
void FeedUI::TearDown() {
  for (const auto* list : {&AllianceFeed, &SystemFeed, &ReportsFeed}) {
    if (feed::ChatFeed* chat = list->Get()) chat->TearDown();
  }
  Unregister();
  Viewing({});
  AshveldUI::TearDown();
}

void FeedUI::SetToSystem() {
  Viewing({FeedGroup::PlayerNotification()});
  SetState("ChannelState", "System");
  SetState("TabState", "System_Tab");
  currentSelectedFeed = FeedUIDataType::System;
  currentFeedOpen = SystemFeed;
}

// Counts the alliance's chat as viewed along with its events, although the list on this tab is
// started with the events group only. Both groups are built from the current alliance id, so a
// change of id while the tab is open requires another call.
void FeedUI::SetToAlliance() {
  SetState("ChannelState", "Alliance");
  Viewing({FeedGroup::Alliance(currentAllianceId), FeedGroup::AllianceChat(currentAllianceId)});
  SetState("TabState", "Alliance_Tab");
  if (notificationCenter()) notificationCenter()->Notify(MiniChatBar::SET_CHAT_TYPE, ChatUIData::ChatUIDataType::Alliance);
  currentSelectedFeed = FeedUIDataType::Alliance;
  currentFeedOpen = AllianceFeed;
}

// Leaves the area as it is, so a caller coming from the Alliance area must switch to System first,
// as the reports button does.
void FeedUI::SetToReports() {
  Viewing({FeedGroup::PlayerNotification(BATTLE_REPORTS_FILTER)});
  SetState("ChannelState", "Reports");
  SetState("TabState", "Reports_Tab");
  currentSelectedFeed = FeedUIDataType::Reports;
  currentFeedOpen = ReportsFeed;
}

// With alliance info it fills the header and banner and takes over the id. Without it the id
// becomes 0, and the tab is entered again only if the id was not 0 already, so repeated empty data
// does nothing.
void FeedUI::SetAlliance(const std::shared_ptr<AllianceSharedData>& pData, bool /*pInitFeed*/) {
  const std::shared_ptr<AllianceInfo> info = pData ? pData->MyAllianceInfo() : nullptr;
  if (info) {
    if (UIModelContextBase* header = AllianceHeaderModel.Get()) {
      // Name, tag and leader name are free text from the alliance's data, so their markup tags are
      // escaped and they are stored as literals.
      header->SetValue("AllianceName", Value::Literal(library::TextMarkup::EscapeTags(info->Name)));
      header->SetValue("AllianceTag", Value::Literal(library::TextMarkup::EscapeTags(info->Tag)));
      // An unknown language id leaves the three language keys at their earlier values.
      if (const auto language = GameText::GetLanguageData(info->LanguageID)) {
        header->SetValue("AllianceLanguageName", Value(language->Name.value_or("")));
        header->SetValue("AllianceLanguageSymbol", Value(language->Symbol.value_or("")));
        header->SetValue("AllianceLanguage", Value(language->Image.value_or("")));
      }
      header->SetValue("Power", Value(GameText::GetAmountStringOf(info->AlliancePower)));
      header->SetValue("LeaderName", Value::Literal(library::TextMarkup::EscapeTags(info->LeaderName)));
      header->SetValue("MemberCount", Value(GameText::FormatGet("DIVIDE_SYMBOL", info->MemberCount, info->MaxPlayerCapacity)));
    }
    if (AllianceCompositeBannerWidget* banner = AllianceHeaderBanner.Get()) {
      banner->SetBannerIDAndColorThenRefresh(info->BannerId, info->ColorId);
    }
    currentAllianceId = pData->MyAllianceId();
    if (currentAllianceId == 0) UpdateAllianceState();
  } else if (currentAllianceId != 0) {
    currentAllianceId = 0;
    UpdateAllianceState();
  }
}

// Enters the alliance tab again so that its groups follow the new id, but only while an alliance
// channel is showing; a player on another tab is not pulled away.
void FeedUI::UpdateAllianceState() {
  UIModelContextBase* model = Model.Get();
  if (model == nullptr) return;
  std::string state;
  if (model->SearchWithKey("ChannelState", state, false) && (state == "Alliance" || state == "NoAlliance")) SetToAlliance();
}

void FeedUI::OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  if (pData && pData->MyAllianceInfo()) {
    SetAlliance(pData, true);
    return;
  }
  // From here on the join button opens the join or create window, which it does for -1 only.
  currentAllianceId = -1;
  SetToggle(0);
  SetArea(AREA_SYSTEM);
  SetToSystem();
}

void FeedUI::OnAllianceJoinOrCreateClicked() {
  if (currentAllianceId == -1) {
    if (!windowUIManager()) return;
    if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) {
      // Replaces this window on top of the stack instead of opening above it.
      stack->ShuffleReplaceTop(std::make_shared<JoinCreateAllianceUIData>());
    }
    return;
  }
  SetArea(AREA_ALLIANCE);
  SetToAlliance();
}

void FeedUI::ClickedSnapToBottomButton() {
  if (feed::ChatFeed* open = currentFeedOpen.Get()) open->ScrollToBottom();
}

// --- loading widget --------------------------------------------------------------------------

FeedLoadingWidget::FeedLoadingWidget(const FeedLoadingWidget& pOther)
    : Cloneable(pOther),
      ForwardGears(pOther.ForwardGears),
      BackwardsGears(pOther.BackwardsGears),
      LoadingLabel1(pOther.LoadingLabel1),
      LoadingLabel2(pOther.LoadingLabel2),
      Backing(pOther.Backing),
      isLoading(pOther.isLoading) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The references still point at the source's parts while copying is under way, and the copies
  // may not all exist yet, so the exchange waits for the finished map. The life token guards
  // against this widget having been destroyed by then.
  engine::CloneRemap::AddFixup([life = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (life.expired()) return;
    for (auto* gears : {&ForwardGears, &BackwardsGears}) {
      for (auto& gear : *gears) gear = pMap.CopyOfAs(gear.Get());
    }
    LoadingLabel1 = pMap.CopyOfAs(LoadingLabel1.Get());
    LoadingLabel2 = pMap.CopyOfAs(LoadingLabel2.Get());
    Backing = pMap.CopyOf(Backing.Get());
  });
}

// Shows or hides labels, backing and gears together. The flag also gates Update, so hidden gears
// do not turn and resume from the angle they had.
void FeedLoadingWidget::SetLoading(bool pIsLoading) {
  isLoading = pIsLoading;
  for (const auto* label : {&LoadingLabel1, &LoadingLabel2}) {
    if (engine::Text* text = label->Get()) text->gameObject()->SetActive(pIsLoading);
  }
  if (engine::GameObject* backing = Backing.Get()) backing->SetActive(pIsLoading);
  for (const auto* gears : {&ForwardGears, &BackwardsGears}) {
    for (const auto& gear : *gears) {
      if (engine::Transform* transform = gear.Get()) transform->gameObject()->SetActive(pIsLoading);
    }
  }
}

void UIModelFeedLoadingView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  FeedLoadingWidget* widget = Widget.Get();
  if (widget == nullptr) return;
  // A removed key or a value that is not a bool yields null here and so counts as not loading.
  const bool* loading = pEventData.eventType != UpdateValueEventType::NonExistent ? pEventData.value.GetIf<bool>() : nullptr;
  widget->SetLoading(loading != nullptr && *loading);
}

void FeedLoadingWidget::Update() {
  if (!isLoading) return;
  for (const auto& gear : ForwardGears) {
    // The step is per frame, not per second: at 2 degrees a full turn takes 180 frames, which is 3
    // seconds at 60 frames a second.
    if (engine::Transform* t = gear.Get()) t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0, 0, DEGREES_PER_FRAME));
  }
  for (const auto& gear : BackwardsGears) {
    if (engine::Transform* t = gear.Get()) t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0, 0, -DEGREES_PER_FRAME));
  }
}

}  // namespace vyk::quillon
