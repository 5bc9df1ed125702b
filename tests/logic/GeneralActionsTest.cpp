// The general actions: which window each name opens, with what, on which stack; the boost list
// after its reply; the teleport confirmation; shared locations; the browser addresses.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/StringUtil.h"
#include "data/core/ItemGameData.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/IBoostList.h"
#include "logic/actions/IInventoryCommands.h"
#include "logic/actions/WindowNavigationFunctionMap.h"
#include "app/device/IDeviceScalerManager.h"
#include "net/startup/IAppUpdateManager.h"
#include "platform/engine/Application.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/ActionTestSupport.h"
#include "app/flow/MapNotifications.h"
#include "tests/support/NamedContexts.h"
#include "tests/ui/binding/BindingFixture.h"
#include "app/flow/IGameContextFactory.h"
#include "app/flow/BasicContext.h"

namespace vyk::quillon {
namespace {

using testing::StackCommand;

class Alliance final : public IAllianceRelations {
 public:
  std::optional<int64_t> OwnAllianceId() const override { return id; }
  bool IsUserAnAlly(int64_t) const override { return false; }
  std::optional<int64_t> id;
};

class Boosts final : public IBoostList {
 public:
  explicit Boosts(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<library::ITask<std::vector<data::Boost>>> GetUpdatedBoosts() override {
    last = runner->CreateDummyTask<std::vector<data::Boost>>();
    return last;
  }
  std::shared_ptr<library::IDummyTask<std::vector<data::Boost>>> last;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

using Items = testing::RecordingItemUse;

class Held final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    return GetObtainableQuantity(pType, pSubType) > 0;
  }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    return pType == 0 && pSubType == item ? quantity : 0;
  }
  int32_t item = 0;
  int64_t quantity = 0;
};

// Two random teleport items (ids 7 and 8).
class TeleportTables final : public testing::NullGameData {
 public:
  TeleportTables() {
    data::ItemGameDataStorage storage;
    storage.items.emplace();
    for (int32_t id : {7, 8}) {
      auto teleport = std::make_shared<data::PlayerConsumableItemData>();
      teleport->ItemId = id;
      teleport->useCaseType = static_cast<int32_t>(data::ItemUseCase::RandomTeleport);
      storage.items->push_back(teleport);
    }
    items = std::make_shared<const ItemGameData>(storage);
  }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ItemGameData> items;
};

class StartupConfig final : public IServerConnectionStartupManager {
 public:
  const std::optional<sdk::TolvAppConfigData>& TolvAppConfig() const override { return config; }
  int32_t ConnectionTryCount() const override { return 0; }
  engine::Routine ReconnectToServer() override { co_return; }
  void SetRestartOnDisconnect(bool) override {}
  std::optional<sdk::TolvAppConfigData> config;
};

class Updates final : public IAppUpdateManager {
 public:
  bool isUpdateRequired() const override { return false; }
  bool isMaintenance() const override { return false; }
  const ModelContext& GetModelContext() const override { return context; }
  AppUpdateAvailableState updateState() const override { return AppUpdateAvailableState::Prompted; }
  bool shouldPromptUpdate() const override { return prompt; }
  void setShouldPromptUpdate(bool pValue) override { prompt = pValue; }
  void ResumeGame() override { resumedWithPrompt.push_back(prompt); }
  ModelContext context;
  bool prompt = true;
  std::vector<bool> resumedWithPrompt;
};

class Scaler final : public IDeviceScalerManager {
 public:
  bool IsHalting() const override { return false; }
  void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void ResumeGameFromLowEndDevicePause() override { ++resumed; }
  int resumed = 0;
};

// The current game stack and the system stack, both recording.
class TwoStackWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return &game; }
  IWindowUIStack* PlayerBaseGameStack() override { return &base; }
  void CloseCurrentToHUD() override { game.commands.push_back({"CloseToHUD", "", "", nullptr}); }
  IWindowUIStack* SystemStack() const override { return const_cast<testing::RecordingStack*>(&system); }
  testing::RecordingStack game;
  testing::RecordingStack system;
  testing::RecordingStack base;
};

class Contexts final : public IGameContextFactory {
 public:
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override { return base; }
  std::shared_ptr<library::IGameContext> CreateMapContext() override { return map; }
  std::shared_ptr<library::IGameContext> base = std::make_shared<library::BasicContext>("MainBaseContext");
  std::shared_ptr<library::IGameContext> map = std::make_shared<library::BasicContext>("MapContext");
};

class GeneralActionsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    engine::Application::ResetToDefaults();
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    boosts = std::make_shared<Boosts>(taskRunner);
    items = std::make_shared<Items>(taskRunner);
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, held);
    container.BindInstance<library::ITaskRunner>(taskRunner);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IAllianceRelations>(alliance);
    container.BindInstance<IBoostList>(boosts);
    container.BindInstance<IInventoryCommands>(items);
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(tables);
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<library::IGameContextManager>(contexts);
  }
  void TearDown() override {
    engine::Application::ResetToDefaults();
    BindingFixture::TearDown();
  }
  void Call(const std::string& pReference) { MakeGameFunctionTable<GameFunctionMap>()->Call(pReference); }
  const std::vector<StackCommand>& Game() const { return windows->game.commands; }
  const std::vector<StackCommand>& System() const { return windows->system.commands; }
  // Runs frames until the condition holds, at most 10 of them.
  bool Frames(const std::function<bool()>& pDone) {
    for (int frame = 0; frame < 10 && !pDone(); ++frame) Frame();
    return pDone();
  }

  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<TwoStackWindows> windows = std::make_shared<TwoStackWindows>();
  std::shared_ptr<Alliance> alliance = std::make_shared<Alliance>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
  std::shared_ptr<TeleportTables> tables = std::make_shared<TeleportTables>();
  std::shared_ptr<Boosts> boosts;
  std::shared_ptr<Items> items;
  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<testing::NamedContexts> contexts = std::make_shared<testing::NamedContexts>();
};

struct WindowCase {
  std::string reference;
  std::optional<int64_t> alliance;
  std::vector<StackCommand> commands;
};

class GeneralWindows : public GeneralActionsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(GeneralWindows, EachNameOpensItsWindowOnTheCurrentGameStack) {
  alliance->id = GetParam().alliance;
  Call(GetParam().reference);
  EXPECT_EQ(Game(), GetParam().commands);
  EXPECT_TRUE(System().empty());
}

INSTANTIATE_TEST_SUITE_P(
    References, GeneralWindows,
    ::testing::Values(
        WindowCase{"OpenMercenaryGatcha", std::nullopt, {{"ShuffleOpen", "ItemsCarouselUI", "HUD", nullptr}}},
        WindowCase{"ReplaceMercenaryGatcha", std::nullopt, {{"ReplaceTop", "ItemsCarouselUI", "HUD", nullptr}}},
        WindowCase{"OpenWorkshopScreen", std::nullopt, {{"ShuffleOpen", "InventoryUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceResearch", 4, {{"ShuffleOpen", "AllianceResearchUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceResearch", std::nullopt, {{"ShuffleOpen", "ChatUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceDonationRequests", 0, {{"ShuffleOpen", "AllianceDonationRequestUI", "HUD", nullptr}}},
        WindowCase{"OpenAllianceDonationRequests", std::nullopt, {{"ShuffleOpen", "ChatUI", "HUD", nullptr}}},
        WindowCase{"OpenUpgradeHeadquarters", std::nullopt, {{"ShuffleOpen", "InfoUI", "HUD", nullptr}}},
        WindowCase{"OpenEvents", std::nullopt, {{"ShuffleOpen", "ThingsToDoUI", "HUD", nullptr}}},
        WindowCase{"OpenBaseBuilder", std::nullopt, {{"ShuffleOpen", "BaseBuilderUI", "HUD", nullptr}}},
        WindowCase{"GoToSharedLocation(1,2)", std::nullopt, {}},
        WindowCase{"EnterBase", std::nullopt, {}},
        WindowCase{"EnterMap", std::nullopt, {}}));

TEST_F(GeneralActionsTest, TheWindowsCarryWhatTheirActionHandsOver) {
  Call("OpenMercenaryGatcha");
  Call("OpenWorkshopScreen");
  Call("OpenAllianceResearch");
  Call("OpenUpgradeHeadquarters");
  Call("OpenEvents");
  Call("OpenBaseBuilder");
  ASSERT_EQ(Game().size(), 6U);
  const auto gacha = std::dynamic_pointer_cast<ItemsCarouselUIData>(Game()[0].data);
  ASSERT_NE(gacha, nullptr);
  EXPECT_EQ(gacha->TitleText, GameText::Get("GACHA"));
  EXPECT_EQ(gacha->ProviderName, "GachaItemListDataProvider");
  const auto workshop = std::dynamic_pointer_cast<InventoryUIData>(Game()[1].data);
  ASSERT_NE(workshop, nullptr);
  EXPECT_EQ(workshop->providers, (std::vector<std::string>{"GearInventoryDataProvider", "JunkInventoryDataProvider"}));
  const auto chat = std::dynamic_pointer_cast<ChatUIData>(Game()[2].data);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->chatType, 2) << "the alliance channel";
  const auto info = std::dynamic_pointer_cast<InfoUIData>(Game()[3].data);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ID, 1);
  EXPECT_EQ(static_cast<uint32_t>(info->BuildingType), 0xBDD32340U);
  EXPECT_EQ(static_cast<uint32_t>(StringUtil::GetStringHash("Headquarters")), 0xBDD32340U);
  EXPECT_FALSE(info->IsInfoState);
  const auto events = std::dynamic_pointer_cast<ThingsToDoUIData>(Game()[4].data);
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->initialState, "Events");
  const auto builder = std::dynamic_pointer_cast<BaseBuilderUIData>(Game()[5].data);
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(builder->provider, "BaseBuildingInventoryDataProvider");
}

TEST_F(GeneralActionsTest, TheBoostListShowsTheMergedBoostsOnlyAfterAReply) {
  Call("PopupBoostsInfo");
  ASSERT_NE(boosts->last, nullptr);
  EXPECT_TRUE(Game().empty()) << "nothing before the reply";
  boosts->last->Set({data::Boost(5, 10, 0.5F), data::Boost(9, 1, 0.0F), data::Boost(5, 7, 0.25F)});
  ASSERT_TRUE(Frames([&] { return !Game().empty(); }));
  ASSERT_EQ(Game().size(), 1U);
  EXPECT_EQ(Game()[0], (StackCommand{"Open", "GenericListPopupUI", "Popup", nullptr}));
  const auto popup = std::dynamic_pointer_cast<GenericListPopupUIData>(Game()[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title, GameText::Get("PopupBoostsInfoName"));
  EXPECT_EQ(popup->description, GameText::Get("PopupBoostsInfoDesc"));
  EXPECT_TRUE(popup->showCloseButton);
  ASSERT_EQ(popup->content.size(), 2U) << "one entry per boost id";
  std::vector<data::Boost> shown;
  for (const auto& entry : popup->content) {
    const auto found = entry->find("Context");
    ASSERT_NE(found, entry->end());
    const auto boost = found->second.AsRecord<data::Boost>();
    ASSERT_NE(boost, nullptr);
    shown.push_back(*boost);
  }
  EXPECT_EQ(shown, (std::vector<data::Boost>{data::Boost(5, 17, 0.75F), data::Boost(9, 1, 0.0F)}));
  ASSERT_EQ(popup->buttons.size(), 1U);
  EXPECT_EQ(popup->buttons[0].text, GameText::Get("Close"));
  EXPECT_EQ(popup->buttons[0].stateName, "");
  popup->buttons[0].action();
  EXPECT_EQ(Game().back(), (StackCommand{"CloseTop", "", "", nullptr}));

  windows->game.commands.clear();
  Call("PopupBoostsInfo");
  boosts->last->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_TRUE(Game().empty()) << "a failed request shows nothing";
}

TEST_F(GeneralActionsTest, ARandomTeleportAsksFirstWhenAnItemIsHeldAndOffersToBuyOtherwise) {
  std::vector<std::string> raised;
  notifications->AddListener(MapNotifications::MAP_RANDOM_TELEPORTATION, library::NotifyDelegate<>([&] { raised.push_back("teleport"); }));
  notifications->AddListener(MapNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { raised.push_back("reset"); }));
  held->item = 8;
  held->quantity = 1;
  Call("RandomTeleportWithConfirmation");
  const auto prompts = windows->game.Prompts();
  ASSERT_EQ(prompts.size(), 1U);
  EXPECT_EQ(prompts[0]->promptType, PromptType::Normal);
  EXPECT_EQ(prompts[0]->title, GameText::Get("TELEPORT_CONFIRM_TITLE"));
  EXPECT_EQ(prompts[0]->content, GameText::Get("TELEPORT_CONFIRM_CONTENTS"));
  ASSERT_EQ(prompts[0]->buttons.size(), 2U);
  EXPECT_EQ(prompts[0]->buttons[0].type, PromptButtonType::Negative);
  EXPECT_EQ(prompts[0]->buttons[0].action, nullptr);
  EXPECT_EQ(prompts[0]->buttons[1].type, PromptButtonType::Positive);
  EXPECT_TRUE(items->used.empty()) << "nothing before the confirmation";
  prompts[0]->buttons[1].action();
  EXPECT_EQ(items->used, (std::vector<std::pair<int32_t, int32_t>>{{8, 1}})) << "exactly one of the held item";
  ASSERT_TRUE(Frames([&] { return raised.size() == 2; }));
  EXPECT_EQ(raised, (std::vector<std::string>{"teleport", "reset"}));

  windows->game.commands.clear();
  held->quantity = 0;
  Call("RandomTeleportWithConfirmation");
  EXPECT_TRUE(windows->game.Prompts().empty() || windows->game.Prompts()[0]->title != GameText::Get("TELEPORT_CONFIRM_TITLE"))
      << "none held: no teleport confirmation";
  EXPECT_EQ(items->used.size(), 1U);
}

TEST_F(GeneralActionsTest, ASharedLocationNeedsThreeWholeNumbersAndTakesTheBaseToTheMap) {
  for (const char* reference : {"GoToSharedLocation", "GoToSharedLocation(1,2)", "GoToSharedLocation(1,x,3)",
                                "GoToSharedLocation(1,2,3x)", "GoToSharedLocation(1,2,99999999999)"}) {
    Call(reference);
    EXPECT_TRUE(System().empty()) << reference;
  }
  Call("GoToSharedLocation(9,-4, 12,extra)");  // blanks around a number are allowed
  ASSERT_EQ(System().size(), 1U);
  const auto transition = std::dynamic_pointer_cast<TransitionUIData>(System()[0].data);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->Transition(), TransitionContext::Map);
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::Location);
  EXPECT_EQ(transition->MapPoint(), library::Point2D(-4, 12));
  EXPECT_FALSE(transition->CloseUISToHud());
  EXPECT_TRUE(Game().empty());
}

TEST_F(GeneralActionsTest, OnTheMapTheBaseBuilderWaitsForTheTransitionUnlessASwitchIsRunning) {
  contexts->current = "MapContext";
  contexts->idle = false;
  Call("OpenBaseBuilder");
  EXPECT_TRUE(System().empty()) << "a switch in progress: no transition";
  EXPECT_TRUE(windows->base.commands.empty());
  contexts->idle = true;
  Call("OpenBaseBuilder");
  ASSERT_EQ(System().size(), 1U);
  const auto transition = std::dynamic_pointer_cast<TransitionUIData>(System()[0].data);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->Transition(), TransitionContext::PlayerBase);
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::None);
  EXPECT_EQ(windows->base.commands, (std::vector<StackCommand>{{"ShuffleOpen", "BaseBuilderUI", "HUD", nullptr}}))
      << "queued on the player-base stack";
  EXPECT_TRUE(Game().empty());
}

TEST_F(GeneralActionsTest, OnTheMapASharedLocationMovesTheCameraAfterClosingToTheHud) {
  contexts->current = "MapContext";
  std::vector<library::Point2D> moved;
  notifications->AddListener(MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                             library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moved.push_back(pCell); }));
  Call("GoToSharedLocation(2,30,40)");
  EXPECT_EQ(Game(), (std::vector<StackCommand>{{"CloseToHUD", "", "", nullptr}}));
  ASSERT_TRUE(Frames([&] { return !moved.empty(); }));
  EXPECT_EQ(moved, std::vector<library::Point2D>{library::Point2D(30, 40)});
  EXPECT_TRUE(System().empty());
}

TEST_F(GeneralActionsTest, TheContextSwitchesReplaceTheCurrentContextWhenTheStackIsIdle) {
  auto factory = std::make_shared<Contexts>();
  container.BindInstance<IGameContextFactory>(factory);
  contexts->idle = false;
  Call("EnterMap");
  EXPECT_TRUE(contexts->replaced.empty()) << "busy: nothing";
  contexts->idle = true;
  Call("EnterMap");
  Call("EnterBase");
  EXPECT_EQ(contexts->replaced, (std::vector<std::shared_ptr<library::IGameContext>>{factory->map, factory->base}));
}

TEST_F(GeneralActionsTest, TheBrowserActionsOpenTheirAddressesAndTheUpdatePauseResumes) {
  Call("GoToAppUpdateUrl");
  EXPECT_TRUE(engine::Application::OpenedURLs().empty()) << "no start-up service";
  auto startup = std::make_shared<StartupConfig>();
  container.BindInstance<IServerConnectionStartupManager>(startup);
  startup->config.emplace();
  Call("GoToAppUpdateUrl");
  EXPECT_TRUE(engine::Application::OpenedURLs().empty()) << "no update section";
  startup->config->Update.emplace();
  startup->config->Update->Url = "https://store.example/game";
  Call("GoToAppUpdateUrl");
  Call("OpenFaceBookPage");
  EXPECT_EQ(engine::Application::OpenedURLs(),
            (std::vector<std::string>{"https://store.example/game", GameFunctionMap::SocialPageUrl()}));

  Call("ResumeGameFromUpdatePause");  // no update service: nothing
  auto updates = std::make_shared<Updates>();
  container.BindInstance<IAppUpdateManager>(updates);
  Call("ResumeGameFromUpdatePause");
  EXPECT_EQ(updates->resumedWithPrompt, std::vector<bool>{false}) << "the prompt is switched off before the resume";

  Call("ResumeGameFromLowEndDevicePause");  // no device scaler: nothing
  auto scaler = std::make_shared<Scaler>();
  container.BindInstance<IDeviceScalerManager>(scaler);
  Call("ResumeGameFromLowEndDevicePause");
  EXPECT_EQ(scaler->resumed, 1);
}

TEST_F(GeneralActionsTest, TheGeneralNamesKeepTheirRegistrationOrder) {
  const std::vector<std::string> expected{
      "Nothing", "PopupBoostsInfo", "PopupReinforcements", "OpenBaseBuilder", "OpenHeadquartersScreen",
      "OpenMercenaryGatcha", "OpenWorkshopScreen", "OpenResearch", "OpenRadarStation", "OpenAllianceSearch",
      "OpenAllianceProfile", "OpenAllianceResearch", "OpenAllianceDonationRequests", "OpenMercenaryCenter",
      "OpenGearInventory", "OpenPlayerInventory", "OpenSquadManagement", "OpenBundleStore", "OpenUpgradeHeadquarters",
      "OpenDefensiveOperations", "OpenGeneralStore", "OpenAchievements", "OpenParkingLotScreen", "OpenSettings",
      "OpenEvents", "PlayNotification", "ReplaceMercenaryGatcha", "ReplaceMercenaryCenter", "ReplacePlayerInventory",
      "ReplaceGearInventory", "ReplaceSquadManagement", "IdleMarch", "RandomTeleportWithConfirmation", "EnterBase",
      "EnterMap", "CloseIndependentMenus", "GoToSharedLocation", "OpenLiveSupport", "GoToAppUpdateUrl",
      "ResumeGameFromUpdatePause", "ResumeGameFromLowEndDevicePause", "OpenFaceBookPage", "SkipCurrentTutorial", "Log"};
  EXPECT_EQ(MakeGameFunctionTable<GameFunctionMap>()->GetFunctionNames(), expected);
  const std::vector<std::string> navigation{
      "OpenHeadquartersScreen", "OpenMercenaryGatcha", "OpenWorkshopScreen", "OpenResearch", "OpenRadarStation",
      "OpenAllianceSearch", "OpenAllianceProfile", "OpenAllianceResearch", "OpenAllianceDonationRequests",
      "OpenMercenaryCenter", "OpenGearInventory", "OpenPlayerInventory", "OpenSquadManagement", "OpenBundleStore",
      "OpenUpgradeHeadquarters", "OpenDefensiveOperations", "OpenGeneralStore", "OpenAchievements",
      "OpenParkingLotScreen", "OpenSettings", "OpenEvents", "OpenIdleMarch", "OpenCalendarEventsListUI",
      "OpenThingsToDoUI", "PopupReinforcements"};
  EXPECT_EQ(MakeGameFunctionTable<WindowNavigationFunctionMap>()->GetFunctionNames(), navigation);
}

TEST_F(GeneralActionsTest, TheNavigationThingsToDoOpensOnItsDefaultTab) {
  MakeGameFunctionTable<WindowNavigationFunctionMap>()->Call("OpenThingsToDoUI");
  ASSERT_EQ(Game().size(), 1U);
  const auto data = std::dynamic_pointer_cast<ThingsToDoUIData>(Game()[0].data);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->initialState, std::nullopt);
}

}  // namespace
}  // namespace vyk::quillon
