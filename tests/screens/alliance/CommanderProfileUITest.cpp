// The commander profile window over the real window stacks, the user service and the local
// server: the user's values and the appearance list, the rename field's rules, renames and
// appearance changes sent once with their items, purchases for gold, the appearance items' size
// tweens, and the commander model and stage views with loads that answer late.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "binding/context/SceneModelContext.h"
#include "core/UserSharedData.h"
#include "data/core/GameUtil.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "data/core/CommanderGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/StoreGameData.h"
#include "economy/store/StoreManager.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/conditions/IObjectiveManager.h"
#include "platform/engine/Physics.h"
#include "platform/engine/ScrollRect.h"
#include "player/IPlayerPowerCalculator.h"
#include "player/UserInfo.h"
#include "player/UserManager.h"
#include "player/UserSharedDataInternal.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/CommanderProfileUI.h"
#include "screens/alliance/UIModelCommanderView.h"
#include "data/core/IPlayerMercenary.h"
#include "ui/windows/widgets/UIGreyscaleController.h"
#include "platform/engine/Shader.h"
#include "ui/windows/library/UIUtils.h"
#include "tests/support/OwnedMercenary.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/support/UIProbe.h"
#include "social/alliance/AllianceBannerWidgets.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
// The player's id, used both for the alliance member the server knows and for the user record, so
// the window finds this user inside the alliance.
constexpr int64_t ME = 1001;
// The two change items' ids tie the item list, the store's goods, the held counts and the sent
// requests together.
constexpr int32_t RENAME_ITEM = 500;
constexpr int32_t APPEARANCE_ITEM = 501;

// Appearances 0 ("model_a"), 1 ("model_b"), 2 (no model) and -2 (left out of the list); the
// rename item 500 sells for 200 gold, the appearance item 501 for 300; names of 2 to 12 letters.
class CommanderData final : public testing::NullGameData {
 public:
  // With pWithItems false the item list stays empty while the store still sells 500 and 501. That
  // separates "no such item exists" from "the player owns none".
  explicit CommanderData(bool pWithItems) {
    data::CommanderGameDataStorage commanderStorage;
    // The list is an optional and must be given a value before anything is pushed into it; the
    // same holds for the items, the categories and the goods below.
    commanderStorage.commanderAppearanceData.emplace();
    for (const auto& [id, model] : {std::pair{0, "model_a"}, std::pair{1, "model_b"}, std::pair{2, ""}, std::pair{-2, "nobody"}}) {
      data::CommanderAppearanceData appearance;
      appearance.ID = id;
      appearance.ModelName = std::string(model);
      // The names are built from the id, so a test can tell from "icon_1" or "head_1" which
      // appearance a value came from.
      appearance.IconName = "icon_" + std::to_string(id);
      appearance.ImageName = "image_" + std::to_string(id);
      appearance.HeadshotName = "head_" + std::to_string(id);
      commanderStorage.commanderAppearanceData->push_back(appearance);
    }
    commanders = std::make_shared<const CommanderGameData>(std::move(commanderStorage));
    data::ItemGameDataStorage storage;
    storage.items.emplace();
    if (pWithItems) {
      // The second number is the use case by which the item is looked up, and the third doubles as
      // the text id of its name.
      for (const auto& [id, use, name] : {std::tuple{RENAME_ITEM, 13, "RENAME_ITEM"}, std::tuple{APPEARANCE_ITEM, 17, "LOOK_ITEM"}}) {
        auto item = std::make_shared<data::PlayerAmountItemData>();
        item->ItemId = id;
        // The inventory is asked by type and id, so Hold stores its counts under this same type 0.
        item->ObtainableType = 0;
        item->useCaseType = use;
        data::DisplayPackageData package;
        package.contents = data::DisplayPackageContents({{"LocNameReference", std::string(name)}, {"Image", std::string(name) + "_icon"}});
        item->DisplayPackage = package;
        storage.items->push_back(item);
      }
    }
    items = std::make_shared<const ItemGameData>(std::move(storage));
    data::GlobalTypeGameDataStorage typeStorage;
    // Both directions of the type table are filled, and Gold is resource 2 of type 1. A price of
    // 200 gold thus becomes the cost {1, 2, 200} that the purchase test expects.
    typeStorage.typeById.insert_or_assign(1, std::string("Resource"));
    typeStorage.idByType.insert_or_assign("Resource", 1);
    typeStorage.resourceIdByType.insert_or_assign("Gold", 2);
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(typeStorage));
    data::StoreGameDataStorage stores;
    stores.Categories.emplace();
    data::StoreData category;
    category.Items.emplace();
    for (const auto& [id, price] : {std::pair{RENAME_ITEM, 200}, std::pair{APPEARANCE_ITEM, 300}}) {
      data::StoreGood good;
      good.ItemId = id;
      good.Price = price;
      category.Items->push_back(good);
    }
    stores.Categories->push_back(category);
    store = std::make_shared<const StoreGameData>(stores);
    data::GameVariablesDataStorage variables;
    // "Me" and "Adam" pass this pattern; "x1" has the right length but fails for its digit.
    variables.Variables.insert_or_assign("validPlayerNameRegex", std::string("^[A-Za-z]{2,12}$"));
    gameVariables = std::make_shared<const GameVariablesGameData>(std::move(variables));
    // Mercenaries 70 and 71, each with its own icon.
    data::MercenariesData heroRows;
    // The icon names end in the hero's id, which lets the slot checks prove that each slot shows
    // its own hero.
    for (int32_t id : {70, 71}) {
      data::MercenaryData row;
      row.Id = id;
      data::DisplayPackageData package;
      package.contents = data::DisplayPackageContents({{"Icon", "headshot_" + std::to_string(id)}});
      row.DisplayPackage = package;
      heroRows.mercenaries.push_back(row);
    }
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(heroRows));
  }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const StoreGameData> Store() const override { return store; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return gameVariables; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const CommanderGameData> commanders;
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const StoreGameData> store;
  std::shared_ptr<const GameVariablesGameData> gameVariables;
};

// Holds counts by type and sub-type. Writing to held tells no one; the window learns of a change
// through the data container's NotifyChange, which Hold calls.
class Inventory final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  // An item without an entry counts as zero, so it also reads as not owned.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    const auto found = held.find({pType, pSubType});
    return found == held.end() ? 0 : found->second;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

// Records purchases without carrying them out. The base receives null for everything it depends
// on, so only the overridden request is meant to be called.
class Purchases final : public StoreManager {
 public:
  Purchases() : StoreManager(nullptr, nullptr, nullptr, nullptr, nullptr) {}
  // Buying adds nothing to the inventory: a test calls Hold to let the item arrive. The null task
  // means that the caller gets nothing to wait on.
  std::shared_ptr<library::ITask<void>> BuyItemRequest(int32_t pItemId, int32_t pQuantity, const std::string& pCurrency) override {
    bought.push_back(std::to_string(pItemId) + "x" + std::to_string(pQuantity) + " " + pCurrency);
    return nullptr;
  }
  std::vector<std::string> bought;
};

class Costs final : public ITransactionTester {
 public:
  bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool) override {
    // Costs are appended over all calls, so two attempts leave two entries, whether they were
    // affordable or not.
    tested.insert(tested.end(), pCosts.begin(), pCosts.end());
    return affordable;
  }
  // The answer to every check; a test switches it to see the purchase refused or let through.
  bool affordable = true;
  std::vector<data::Obtainable> tested;
};

// The events reported, each with the context's target at that moment.
class Objectives final : public IObjectiveManager, public IUserObjectiveEvents {
 public:
  SimFluidContext& FluidContext() override { return context; }
  // The target is written down at the moment of the event, because the shared context can change
  // afterwards. Appearance 0 with progress 1 is recorded as "SelectCommander:0:1".
  void EvaluateEvent(const std::string& pEvent, int64_t pProgress) override {
    events.push_back(pEvent + ":" + context.Get(SimFluidContext::Key::Target).ToString() + ":" + std::to_string(pProgress));
  }
  void EvaluateRenameEvent(const std::string& pName) override { events.push_back("RenamePlayer:" + pName); }
  SimFluidContext context;
  std::vector<std::string> events;
};

// Model loads answered by hand.
class Models final : public ICommanderAssetManager {
 public:
  // Loads by id are kept and not removed when a test calls them, so their indexes stay valid;
  // loads by name are taken off the list by AnswerName.
  void LoadCommander(int32_t pAppearanceId, AppearanceCallback pCallback) override {
    byAppearance.emplace_back(pAppearanceId, std::move(pCallback));
  }
  void LoadCommander(const std::string& pModelName, ModelCallback pCallback) override {
    // A load without a name is dropped: it is not recorded and its callback is never called.
    if (pModelName.empty()) return;
    byName.emplace_back(pModelName, std::move(pCallback));
  }
  // Both ways of giving a model back write to one list, an id as its digits, so a test can check
  // the order of all unloads.
  void UnloadCommander(int32_t pAppearanceId) override { unloaded.push_back(std::to_string(pAppearanceId)); }
  void UnloadCommander(const std::string& pModelName) override { unloaded.push_back(pModelName); }
  // Answers the oldest load by name with a new object (or none).
  engine::GameObject* AnswerName(bool pSucceed = true) {
    // There must be a waiting load. The entry is taken out before its callback runs, since the
    // callback may ask for another model and so change the vector. The returned object lets the
    // test compare it with what the view holds.
    auto [name, callback] = byName.front();
    byName.erase(byName.begin());
    engine::GameObject* instance = pSucceed ? engine::GameObject::Create(name) : nullptr;
    callback(instance);
    return instance;
  }
  std::vector<std::pair<std::string, ModelCallback>> byName;
  std::vector<std::pair<int32_t, AppearanceCallback>> byAppearance;
  std::vector<std::string> unloaded;
};

// The player's heroes, by mercenary id, each at its level.
class Heroes final : public MercenarySharedData {
 public:
  using Owned = testing::OwnedMercenary;

  bool HasMercenary(int32_t pId) const override { return GetMercenaryInstance(pId) != nullptr; }
  // Returns null for an unknown id, which HasMercenary relies on.
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    for (const auto& hero : owned) {
      if (hero->id == pId) return hero;
    }
    return nullptr;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  // Appends the ids in the order of owned and does not clear the output. The stage test fills
  // owned with 70 and then 71, the order it expects in the slots.
  void GetOwnedMercenaryIDs(std::vector<int32_t>& pOutput) const override {
    for (const auto& hero : owned) pOutput.push_back(hero->id);
  }
  std::vector<std::shared_ptr<Owned>> owned;
};

// Runs the window against a real UserManager and the local server, while purchases, costs,
// objectives and model loads are recorded by the doubles above. Derived fixtures change the flags
// before this set-up runs.
class CommanderProfileUITest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    // Must come before the base set-up, so the game data is in place when the base builds on it.
    boundGameData = std::make_shared<CommanderData>(withItems);
    AllianceScreensFixture::SetUp();
    // RENAME_ITEM is a text id with a translation here, which one test uses as a player's name to
    // show that names are not looked up.
    testing::UseTexts({{"ARMY_LEADER_PROFILE_TITLE", "Commander"},
                       {"CHANGE_LEADER_APPEARANCE_TITLE", "Appearance"},
                       {"RENAME_ITEM", "Rename card"}});
    container.BindInstance<ITransactionTester>(costs);
    container.BindInstance<StoreManager>(store);
    container.BindInstance<IObjectiveManager>(objectives);
    container.BindInstance<ICommanderAssetManager>(models);
    // The window and the item lookup both read the inventory from the data centre, so the held
    // counts have to be registered there before the window opens.
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    localserver::SocialOptions options;
    options.allianceId = 42;
    options.members = {{ME, "Me", 5, 10.0}};
    StartServer(std::move(options));
    // After a failed server start users stays null, which is why the tear-down checks it.
    if (HasFatalFailure()) return;
    users = std::make_shared<UserManager>(connection, nullptr, h.dataCenter, objectives, nullptr, h.mainLoop, h.taskRunner, nullptr);
    // Finds the change item for a use case in the bound game data. In the fixture without items it
    // finds none, and that is how the "no item" path is reached. The lambda uses this fixture, so
    // the manager must not outlive it.
    users->SetItemForUseCase([this](int32_t pUse) {
      return GameUtil::GetItemForUseCase(static_cast<data::ItemUseCase>(pUse), true, boundGameData.get(), h.dataCenter.get());
    });
    users->InitializeManager();
    // Appearance 1 is "model_b"; -1 matches none of the listed appearances and gives a user who
    // has not chosen yet.
    users->SharedData()->SetUserInfo(std::make_shared<UserInfo>(ME, "Me", avatarless ? -1 : 1));
    // Setting the user info does not announce it; listeners hear of the new values through this
    // call.
    users->SharedDataContainer()->NotifyChange();
    container.BindInstance<UserManager>(users);
  }
  void TearDown() override {
    // The windows close first, while the user manager and the bound services they use are still
    // there, and Settle lets their tear-down finish.
    for (const char* layer : {"HUD", "StackablePopup"}) Stack()->CloseAll(layer);
    Settle(3);
    // Loads never answered hold their callbacks, and those hold what the window shared with them.
    models->byName.clear();
    models->byAppearance.clear();
    // Disposed after the windows that show its data and before the base fixture takes down the
    // server and the rest.
    if (users) users->Dispose();
    AllianceScreensFixture::TearDown();
  }
  // Returns null if the window does not appear: the result of Pump is ignored here, and the
  // caller's ASSERT_NE reports the failure.
  CommanderProfileUI* Open() {
    Stack()->OpenWindow(std::make_shared<CommanderProfileUIData>());
    Pump([&] { return Top<CommanderProfileUI>("HUD") != nullptr; }, 60);
    Settle(2);  // the window's controls are enabled once it is shown
    return Top<CommanderProfileUI>("HUD");
  }
  // The window's control pName (wherever it sits), pressed as a player does: false when it is
  // hidden or cannot be pressed.
  static bool Press(CommanderProfileUI* pWindow, const char* pName) {
    // Searches all levels below the window. A control that does not exist gives false just like a
    // hidden one, so a test expecting false should also check the button's state.
    engine::Transform* control = alliancescene::FindDeep(pWindow->transform(), pName);
    // activeInHierarchy also covers a hidden parent, so a button on a page that is not shown
    // counts as hidden.
    return control != nullptr && control->gameObject()->activeInHierarchy() && ::vyk::testing::UIProbe::Press(*control->gameObject(), "");
  }
  // An entry of the appearance list, pressed.
  static bool Press(CommanderAppearanceItem* pItem) {
    return pItem->gameObject()->activeInHierarchy() && ::vyk::testing::UIProbe::Press(*pItem->gameObject(), "");
  }
  template <class T>
  T Get(CommanderProfileUI* pWindow, const char* pKey) {
    return Read<T>(pWindow->MainContext.Get(), pKey);
  }
  std::string Text(CommanderProfileUI* pWindow, const char* pKey) { return Get<std::string>(pWindow, pKey); }
  // The state's name tells which of the buy, use and disabled forms the rename button shows.
  static std::string RenameButton(CommanderProfileUI* pWindow) { return pWindow->statefulObjectBuyButton->CurrentStateName(); }
  static std::string AppearanceButton(CommanderProfileUI* pWindow) {
    return pWindow->statefulObjectAppearanceButton->CurrentStateName();
  }
  // Sets the whole text at once, so the window judges the finished name and not each letter.
  static void Type(CommanderProfileUI* pWindow, const std::string& pText) { pWindow->NewNameInput->SetText(pText); }
  // Sets the owned count, replacing an earlier one, and announces it. This is also how the tests
  // let a purchase arrive, since the recorded store adds nothing itself.
  void Hold(int32_t pItem, int64_t pCount) {
    inventory->held[{0, pItem}] = pCount;
    h.dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  }

  // Both flags are read during SetUp; changing them in a test body comes too late.
  bool withItems = true;
  bool avatarless = false;
  std::shared_ptr<Costs> costs = std::make_shared<Costs>();
  std::shared_ptr<Purchases> store = std::make_shared<Purchases>();
  std::shared_ptr<Objectives> objectives = std::make_shared<Objectives>();
  std::shared_ptr<Models> models = std::make_shared<Models>();
  std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
  std::shared_ptr<UserManager> users;
};

TEST_F(CommanderProfileUITest, OpeningShowsTheUserTheAllianceAndTheAppearanceList) {
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->State(), CommanderProfileUI::CommanderProfileUIState::INFO);
  EXPECT_EQ(Text(window, "ScreenState"), "Info");
  EXPECT_EQ(window->statefulObjectUI->CurrentStateName(), "default");
  EXPECT_EQ(TitleBar::Title(), "Commander");
  EXPECT_EQ(Get<int64_t>(window, "PlayerID"), ME);
  EXPECT_EQ(Text(window, "Name"), "Me");
  // The user's appearance 1 decides all three: the icon, the headshot and the model name come from
  // its row.
  EXPECT_EQ(Text(window, "PlayerIcon"), "icon_1");
  EXPECT_EQ(Text(window, "PlayerHeadshot"), "head_1");
  EXPECT_EQ(Text(window, "Commander"), "model_b");
  EXPECT_TRUE(Get<bool>(window, "HasCommander"));
  EXPECT_EQ(Get<int32_t>(window, "renamePrice"), 200);
  EXPECT_EQ(Get<int32_t>(window, "changeCommanderPrice"), 300);
  EXPECT_TRUE(Get<bool>(window, "HasAlliance"));
  EXPECT_EQ(Text(window, "AllianceTag"), "TAG");
  const auto items = window->Items();
  // Four appearances are defined and three are listed, in the order 0, 1, 2, so a list index
  // equals its appearance id in these tests.
  ASSERT_EQ(items.size(), 3U) << "appearance -2 is left out";
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->AppearanceID(), static_cast<int32_t>(i));
    EXPECT_TRUE(items[i]->IsSmall());
    // Exactly one entry is marked, the one for the appearance the user wears.
    EXPECT_EQ(Read<bool>(items[i]->modelContext.Get(), "isSelected"), i == 1);
  }
}

// What a player reads on the profile: the commander's name (a player's text shown as written,
// never looked up as a text id), id and power, the alliance's tag and banner, and in the name
// change the change item's name, price and owned count; the price of each change on its option.
TEST_F(CommanderProfileUITest, TheProfileShowsTheCommanderTheAllianceAndTheChangeItem) {
  using ::vyk::testing::UIProbe;
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  const engine::Transform& root = *window->transform();
  const std::string profile = std::string(CommanderProfileUI::PROFILE) + "/";
  EXPECT_EQ(UIProbe::LabelText(root, profile + "Name"), "Me");
  EXPECT_EQ(UIProbe::LabelText(root, profile + "PlayerID"), std::to_string(ME));
  EXPECT_EQ(UIProbe::LabelText(root, profile + "Power"), Text(window, "Power"));
  // The line before compares two values that could both be empty; this one rules that out.
  EXPECT_FALSE(UIProbe::LabelText(root, profile + "Power").empty());
  // Each change option shows the gold price of the item it takes.
  EXPECT_EQ(UIProbe::LabelText(root, "ChangeNameButton/Price"), "200");
  EXPECT_EQ(UIProbe::LabelText(root, "ChangeAppearanceButton/Price"), "300");
  engine::Transform* alliance = root.Find(CommanderProfileUI::ALLIANCE);
  ASSERT_NE(alliance, nullptr);
  EXPECT_TRUE(alliance->gameObject()->activeInHierarchy()) << "the player is in an alliance";
  EXPECT_EQ(UIProbe::LabelText(*alliance, "AllianceTag"), "TAG");
  engine::Transform* banner = alliance->Find("AllianceBanner");
  ASSERT_NE(banner, nullptr);
  auto* bannerView = banner->gameObject()->GetComponent<UIModelBannerView>();
  ASSERT_NE(bannerView, nullptr);
  EXPECT_EQ(bannerView->BannerIdKey, "AllianceBannerId");

  // A name that is also a text id reads as the player wrote it.
  users->SharedData()->SetUserInfo(std::make_shared<UserInfo>(ME, "RENAME_ITEM", 1));
  users->SharedDataContainer()->NotifyChange();
  PumpFrames(2);
  // A lookup would have shown "Rename card", the translation of this text id.
  EXPECT_EQ(UIProbe::LabelText(root, profile + "Name"), "RENAME_ITEM");

  // The name change shows its item: name, price in gold and how many the player owns.
  Hold(RENAME_ITEM, 3);
  ASSERT_TRUE(Press(window, "ChangeNameButton"));
  PumpFrames(2);
  const std::string item = std::string(CommanderProfileUI::CHANGE_ITEM) + "/";
  EXPECT_EQ(UIProbe::LabelText(root, item + "commanderChange"), "Rename card");
  EXPECT_EQ(UIProbe::LabelText(root, item + "price"), "200");
  EXPECT_EQ(UIProbe::LabelText(root, item + "ownedAmount"), "3");
}

TEST_F(CommanderProfileUITest, TheWindowShowsItsCommandersModelUnderItsModelPlace) {
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  engine::Transform* place = window->transform()->Find("CommanderModel");
  ASSERT_NE(place, nullptr);
  auto* view = place->gameObject()->GetComponent<UIModelCommanderView>();
  ASSERT_NE(view, nullptr);
  // The load is asked for some frames after opening, not during it, so the test pumps until a
  // request by name turns up.
  ASSERT_TRUE(Pump([&] { return !models->byName.empty(); }, 100000)) << "the window's commander model was never asked for";
  EXPECT_EQ(models->byName.front().first, "model_b");
  engine::GameObject* shown = models->AnswerName();
  // AnswerName runs the view's callback directly, so the model is in place without another frame.
  EXPECT_EQ(view->CachedLoadedInstance(), shown);
  EXPECT_EQ(shown->transform()->parent(), place);
}

// Walks through the rename page with no item, with a purchase refused and then allowed, and with
// an item held, checking after each step which button the typed name leads to.
TEST_F(CommanderProfileUITest, TheRenameFieldCountsValidatesAndOffersToBuyWithoutAnItem) {
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(window, "ChangeNameButton"));
  EXPECT_TRUE(Get<bool>(window, "ConfirmRegionName"));
  EXPECT_EQ(Text(window, "UseButtonScriptingTag"), "Rename_UseButton");
  EXPECT_EQ(Text(window, "NameValidState"), "Default");
  // The label shows what is left: an empty field has all 12 letters to go.
  EXPECT_EQ(window->CharacterLimitLabel->text(), "(12)");
  EXPECT_EQ(Text(window, "commanderChange"), "Rename card");
  EXPECT_EQ(Text(window, "price"), "200");
  // No rename item held: buy, whatever the name.
  for (const char* name : {"", "Adam", "x1", "Me"}) {
    // Without an item the name plays no part: empty, valid, invalid and current names all lead to
    // the purchase.
    Type(window, name);
    EXPECT_EQ(RenameButton(window), "BuyButton") << name;
  }
  Type(window, "Adam");
  // "Adam" takes 4 of 12 letters, so 8 remain.
  EXPECT_EQ(window->CharacterLimitLabel->text(), "(8)");
  const engine::Vector4 colour = window->CharacterLimitLabel->color();
  // Red grows with the used share and green with the free one: 4/12 and 8/12 here.
  EXPECT_FLOAT_EQ(colour.x, 4.0F / 12.0F);
  EXPECT_FLOAT_EQ(colour.y, 8.0F / 12.0F);
  EXPECT_EQ(Text(window, "NameValidState"), "True");
  // Not affordable: nothing bought.
  costs->affordable = false;
  ASSERT_TRUE(Press(window, "BuyButton"));
  ASSERT_EQ(costs->tested.size(), 1U);
  // The cost is tested before anything is bought: type 1 and sub-type 2 are gold, and 200 is the
  // store's price.
  EXPECT_EQ(costs->tested[0], (data::Obtainable{1, 2, 200}));
  EXPECT_TRUE(store->bought.empty());
  // The purchase arrives through the inventory record.
  costs->affordable = true;
  ASSERT_TRUE(Press(window, "BuyButton"));
  EXPECT_EQ(costs->tested.size(), 2U);
  // The refused attempt left no trace; one item is bought, with the currency passed by name.
  EXPECT_EQ(store->bought, std::vector<std::string>{"500x1 Gold"});
  Hold(RENAME_ITEM, 1);
  // The field still holds "Adam", which is valid and new, so owning the item is enough to switch
  // the button to use.
  EXPECT_EQ(RenameButton(window), "UseButton");
  EXPECT_EQ(Text(window, "ownedAmount"), "1");
  // The current name is valid but changes nothing; an invalid one is refused.
  Type(window, "Me");
  EXPECT_EQ(Text(window, "NameValidState"), "True");
  // Being valid and being usable are separate: "Me" passes the pattern but equals the current
  // name, so the button stays disabled.
  EXPECT_EQ(RenameButton(window), "DisabledUseButton");
  Type(window, "x1");
  EXPECT_EQ(Text(window, "NameValidState"), "False");
  EXPECT_EQ(RenameButton(window), "DisabledUseButton");
  EXPECT_FALSE(Press(window, "BuyButton")) << "with an item held the window offers its use, not a purchase";
}

// Follows one rename from the button to the server's answer and checks that the request and the
// event each happen once.
TEST_F(CommanderProfileUITest, ARenameIsSentOnceWithItsItemAndReportedOnce) {
  // Held before opening, so the rename page offers the use at once.
  Hold(RENAME_ITEM, 2);
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(2);  // the window's controls are enabled once it is shown
  ASSERT_TRUE(Press(window, "ChangeNameButton"));
  ASSERT_EQ(window->State(), CommanderProfileUI::CommanderProfileUIState::CHANGE_NAME);
  Type(window, "Adam");
  ASSERT_EQ(RenameButton(window), "UseButton");
  ASSERT_TRUE(Press(window, "UseButton"));
  // The window returns to the info page as soon as the request is sent; the name on it changes
  // only when the answer arrives, which the Pump below waits for.
  EXPECT_EQ(window->State(), CommanderProfileUI::CommanderProfileUIState::INFO);
  EXPECT_EQ(Text(window, "ScreenState"), "Info");
  ASSERT_TRUE(Pump([&] { return Text(window, "Name") == "Adam"; }));
  const auto sent = Sent("ChangePlayerNameNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["name"], "Adam");
  EXPECT_EQ(sent[0]["item"], RENAME_ITEM);
  // One press leaves a single event that carries the new name.
  EXPECT_EQ(objectives->events, std::vector<std::string>{"RenamePlayer:Adam"});
}

class CommanderProfileUIWithoutItemsTest : public CommanderProfileUITest {
 protected:
  void SetUp() override {
    // Set before the base set-up, which builds the game data from this flag.
    withItems = false;
    CommanderProfileUITest::SetUp();
  }
};

// Presses every button that could change something, in both change modes, and expects silence from
// the server, the objectives and the store.
TEST_F(CommanderProfileUIWithoutItemsTest, WithoutChangeItemsNothingIsSentOrReported) {
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(window, "ChangeNameButton"));
  EXPECT_FALSE(Get<bool>(window, "hasItem"));
  Type(window, "Adam");
  // The press is accepted although nothing follows from it, so it is the missing item, not a
  // hidden button, that stops the rename.
  ASSERT_TRUE(Press(window, "UseButton"));
  ASSERT_TRUE(Press(window, "ChangeAppearanceButton"));
  EXPECT_FALSE(Get<bool>(window, "hasItem"));
  // Another appearance is chosen on purpose: with the current one, nothing would be sent even if
  // an item existed.
  ASSERT_TRUE(Press(window->Items()[0]));
  ASSERT_TRUE(Press(window, "UseButton"));
  ASSERT_TRUE(Press(window, "BuyButton"));
  // A request sent by mistake would be recorded only after some frames; these give it the chance
  // to appear.
  PumpFrames(5);
  EXPECT_TRUE(Sent("ChangePlayerNameNetRequest").empty());
  EXPECT_TRUE(Sent("CustomizeCommanderAppearanceNetRequest").empty());
  EXPECT_TRUE(objectives->events.empty());
  EXPECT_TRUE(store->bought.empty());
}

// Buys the item, uses it once on the current appearance, which changes nothing, and then on
// another, which is sent and reported.
TEST_F(CommanderProfileUITest, AnAppearanceChangeIsBoughtThenSentWithItsItemAndReported) {
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Press(window, "ChangeAppearanceButton"));
  EXPECT_EQ(window->State(), CommanderProfileUI::CommanderProfileUIState::CHANGE_APPEARANCE);
  EXPECT_EQ(TitleBar::Title(), "Appearance");
  EXPECT_EQ(Text(window, "UseButtonScriptingTag"), "Reavatar_UseButton");
  // The user already has an appearance, so nothing can be confirmed until an entry is pressed.
  EXPECT_FALSE(Get<bool>(window, "ConfirmRegionAppearance"));

  ASSERT_TRUE(Press(window->Items()[0]));
  EXPECT_EQ(window->AvatarSelectedID(), 0);
  EXPECT_TRUE(Get<bool>(window, "ConfirmRegionAppearance"));
  // The main context keeps the user's real appearance while a choice is pending; only the server's
  // answer changes it.
  EXPECT_EQ(Text(window, "Commander"), "model_b") << "another choice leaves the model";
  EXPECT_TRUE(Read<bool>(window->Items()[0]->modelContext.Get(), "isSelected"));
  EXPECT_EQ(AppearanceButton(window), "BuyButton");
  EXPECT_FALSE(Press(window, "UseButton")) << "without an item the window offers the purchase only";
  ASSERT_TRUE(Press(window, "BuyButton"));
  EXPECT_EQ(store->bought, std::vector<std::string>{"501x1 Gold"});
  Hold(APPEARANCE_ITEM, 1);
  EXPECT_EQ(AppearanceButton(window), "UseButton");
  // The current appearance: use sends nothing and goes back to the info.
  ASSERT_TRUE(Press(window->Items()[1]));
  ASSERT_TRUE(Press(window, "UseButton"));
  EXPECT_EQ(window->State(), CommanderProfileUI::CommanderProfileUIState::INFO);
  PumpFrames(5);
  EXPECT_TRUE(Sent("CustomizeCommanderAppearanceNetRequest").empty());

  ASSERT_TRUE(Press(window, "ChangeAppearanceButton"));
  ASSERT_TRUE(Press(window->Items()[0]));
  ASSERT_TRUE(Press(window, "UseButton"));
  EXPECT_EQ(window->State(), CommanderProfileUI::CommanderProfileUIState::INFO);
  // The model changes with the server's answer and not with the press, so the test waits for it.
  ASSERT_TRUE(Pump([&] { return Text(window, "Commander") == "model_a"; }));
  const auto sent = Sent("CustomizeCommanderAppearanceNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["appearance"], 0);
  EXPECT_EQ(sent[0]["item"], APPEARANCE_ITEM);
  // The earlier use of the current appearance reported nothing; this single event names target 0
  // and progress 1.
  EXPECT_EQ(objectives->events, std::vector<std::string>{"SelectCommander:0:1"});
  EXPECT_EQ(window->CurrentAvatarID(), 0);
}

class CommanderProfileUIAvatarlessTest : public CommanderProfileUITest {
 protected:
  void SetUp() override {
    avatarless = true;
    CommanderProfileUITest::SetUp();
  }
};

// A user with appearance -1 has no choice to fall back on, so the page opens with its confirm part
// showing but the use disabled.
TEST_F(CommanderProfileUIAvatarlessTest, AUserWithoutAnAppearanceMayNotUseBeforeChoosing) {
  Hold(APPEARANCE_ITEM, 1);
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Get<bool>(window, "HasCommander"));
  ASSERT_TRUE(Press(window, "ChangeAppearanceButton"));
  EXPECT_TRUE(Get<bool>(window, "ConfirmRegionAppearance"));
  // An item is held, so the missing choice is the one thing that blocks the use.
  EXPECT_EQ(AppearanceButton(window), "DisabledUseButton");
  // Appearance 2 has an empty model name and can still be chosen.
  ASSERT_TRUE(Press(window->Items()[2]));
  EXPECT_EQ(AppearanceButton(window), "UseButton");
}

TEST_F(CommanderProfileUITest, ANameFieldWithoutALimitShowsItsCountWithoutColour) {
  Hold(RENAME_ITEM, 1);
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  // A limit of zero would make the share of used letters a division by zero.
  window->NewNameInput->SetCharacterLimit(0);
  window->CharacterLimitLabel->SetColor({0.25F, 0.5F, 0.75F, 1.0F});
  ASSERT_TRUE(Press(window, "ChangeNameButton"));
  Type(window, "Adam");
  // The count is still limit minus length: 0 - 4 = -4.
  EXPECT_EQ(window->CharacterLimitLabel->text(), "(-4)");
  // The blue of 0.75 set above is still there, so the colour was left alone.
  EXPECT_FLOAT_EQ(window->CharacterLimitLabel->color().z, 0.75F);
}

// Checks the size steps by direct calls first, then drives the real list with a finger to see when
// a scroll shrinks the enlarged entry.
TEST_F(CommanderProfileUITest, AppearanceItemsTweenTheirLayoutSizeAndScrollingShrinksThem) {
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(2);  // the items' first frames
  CommanderAppearanceItem* item = window->Items()[1];
  engine::LayoutElement* layout = item->containingLayout.Get();
  ASSERT_NE(layout, nullptr);
  EXPECT_FLOAT_EQ(layout->minWidth(), item->smallWidth);
  // The argument means "small": false enlarges the item at once, without a tween.
  item->SetState(false);
  EXPECT_FLOAT_EQ(layout->minWidth(), item->fullWidth);
  EXPECT_FLOAT_EQ(layout->minHeight(), item->fullHeight);
  item->SetShape(0.5F);
  // The shape runs from 0, small, to 1, full, so 0.5 gives the mean of the two widths.
  EXPECT_FLOAT_EQ(layout->minWidth(), (item->smallWidth + item->fullWidth) / 2);
  item->SetShape(3.0F);
  EXPECT_FLOAT_EQ(layout->minWidth(), item->fullWidth) << "t is limited to 1";
  item->SetState(false);
  item->TweenBackToSmall(1);
  // Entry 1 has appearance id 1, the id passed to the call, so it keeps its size.
  EXPECT_FALSE(item->IsTweening()) << "its own id is spared";
  // A drag of the list by less than the threshold leaves the enlarged item; further than the
  // threshold, it shrinks the item, frame by frame.
  ASSERT_TRUE(Press(window, "ChangeAppearanceButton"));
  item->SetState(false);
  auto* scroll = alliancescene::Part<engine::ScrollRect>(window->transform(), "AppearanceScroll");
  ASSERT_NE(scroll, nullptr);
  // One complete finger stroke. StopMovement ends the list's own glide, so the distance measured
  // afterwards comes from the strokes alone.
  const auto drag = [scroll](float pDeltaX) {
    engine::PointerEventData finger;
    scroll->OnBeginDrag(finger);
    finger.delta = {pDeltaX, 0};
    scroll->OnDrag(finger);
    scroll->OnEndDrag(finger);
    scroll->StopMovement();
  };
  // Set by the test, so the two stages below do not depend on the value in the scene.
  window->ItemScrollThreshold = 10;  // the scene's distance, in the item root's local units
  // startX is taken when the lambda is created, so the distance adds up over several strokes and
  // does not restart with each one.
  const auto moved = [&, startX = window->AppearanceItemRootRectTransform->localPosition().x] {
    return std::fabs(window->AppearanceItemRootRectTransform->localPosition().x - startX);
  };
  drag(-10);
  ASSERT_GT(moved(), 0.0F) << "the list scrolls";
  // Guards the first stage: if one stroke already went past the threshold, the check that the item
  // stays large would mean nothing.
  ASSERT_LE(moved(), window->ItemScrollThreshold);
  EXPECT_FALSE(item->IsTweening());
  while (moved() <= window->ItemScrollThreshold && scroll->horizontalNormalizedPosition() < 1.0F) drag(-10);
  // The loop also stops at the end of the list, so this line reports a list too short to cross the
  // threshold.
  ASSERT_GT(moved(), window->ItemScrollThreshold);
  EXPECT_TRUE(item->IsTweening());
  // The item counts as small as soon as the tween starts, although its width is still on the way
  // there.
  EXPECT_TRUE(item->IsSmall());
  Settle(1);
  // After one frame the tween has left 1 but not finished, so the width lies strictly between
  // small and full.
  EXPECT_LT(item->TweenValue(), 1.0F);
  EXPECT_LT(layout->minWidth(), item->fullWidth);
  EXPECT_GT(layout->minWidth(), item->smallWidth);
  Settle(10);
  EXPECT_FALSE(item->IsTweening());
  EXPECT_FLOAT_EQ(layout->minWidth(), item->smallWidth);
  // The tween runs from 1 down to 0 and ends exactly at the small size.
  EXPECT_FLOAT_EQ(item->TweenValue(), 0.0F);
}

// Drives the view by changing one context value and answering the loads by hand, to fix what
// happens on a repeated, empty, overtaken and failed name.
TEST_F(CommanderProfileUITest, TheModelViewLoadsEachNameOnceAndDropsLateLoads) {
  engine::GameObject* panel = engine::GameObject::CreateUI("Panel");
  // The context sits on the parent, and the view below it picks up the value under its Key.
  auto* context = panel->AddComponent<SceneModelContext>();
  engine::GameObject* object = engine::GameObject::CreateUI("Model");
  object->transform()->SetParent(panel->transform(), false);
  object->SetLayer(5);
  // The object stays inactive while the view is added and given its Key, so the view starts work
  // only once the Key is known.
  object->SetActive(false);
  auto* view = object->AddComponent<UIModelCommanderView>();
  view->Key = "Commander";
  object->SetActive(true);
  Settle(2);
  context->SetValue("Commander", Value(std::string("model_a")));
  Settle(2);
  context->SetValue("Commander", Value(std::string("model_a")));
  Settle(2);
  ASSERT_EQ(models->byName.size(), 1U) << "the same name loads once";
  engine::GameObject* a = models->AnswerName();
  EXPECT_EQ(view->CachedLoadedInstance(), a);
  EXPECT_EQ(a->transform()->parent(), object->transform());
  // The model takes over the layer of the view's object, set to 5 above, so whatever draws that
  // layer draws the model too.
  EXPECT_EQ(a->layer(), 5);
  context->SetValue("Commander", Value(std::string()));
  Settle(2);
  EXPECT_TRUE(models->byName.empty());
  EXPECT_EQ(view->CachedLoadedInstance(), a) << "an empty name keeps the model";

  // Two names before the first answers: the first arrives stale and goes.
  context->SetValue("Commander", Value(std::string("model_b")));
  Settle(2);
  context->SetValue("Commander", Value(std::string("model_c")));
  Settle(2);
  // Each new name gives the previous one back at once: "model_b" is released when "model_c" is
  // asked for, before it has even arrived.
  EXPECT_EQ(models->unloaded, (std::vector<std::string>{"model_a", "model_b"}));
  ASSERT_EQ(models->byName.size(), 2U);
  models->AnswerName();
  EXPECT_EQ(view->CachedLoadedInstance(), nullptr) << "model_b arrived after model_c was asked for";
  // The late arrival must not be released a second time, as that would unbalance the loads and
  // unloads.
  EXPECT_EQ(models->unloaded, (std::vector<std::string>{"model_a", "model_b"})) << "its load was given back already";
  Settle(1);
  models->AnswerName(false);
  // Without forgetting the name, asking for "model_c" again would count as a repeat and load
  // nothing; the next lines show that it loads.
  EXPECT_TRUE(view->CommanderModelName().empty()) << "a failed load forgets its name";
  context->SetValue("Commander", Value(std::string("model_c")));
  Settle(2);
  engine::GameObject* c = models->AnswerName();
  EXPECT_EQ(view->CachedLoadedInstance(), c);
  engine::Destroy(panel);
  Settle(2);
  // Destroying the panel takes the view with it, and the view gives its current model back.
  EXPECT_EQ(models->unloaded.back(), "model_c");
}

TEST_F(CommanderProfileUITest, TheWindowsStagePreviewsTheAppearancesPressedAndItsSlotsShowThePlayersHeroes) {
  // The stage finds its layer by name, so number 9 gets that name before the window opens. Layer
  // names are shared by the whole process and are set back at the end.
  engine::LayerMask::SetLayerName(9, CommanderProfileUI3D::RENDER_STAGE_LAYER);
  testing::UseTexts({{"LEVEL_SHORT_TEXT", "Lv"}});
  auto heroes = std::make_shared<Heroes>();
  heroes->owned = {std::make_shared<Heroes::Owned>(70, 3), std::make_shared<Heroes::Owned>(71, 12)};
  // The heroes have to be in the data centre before the window opens, because the slots are
  // checked as the opening fills them.
  h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(heroes));
  engine::Shader::Include("UI/UIGreyscale");
  UIUtils::InitShaders("UI/UIGreyscale", "UI/UIDesaturation", engine::Shader::UI_DEFAULT);
  // The sprite collections know every icon by its name.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  struct SwapReset {
    // A destructor resets the global sprite swap, so it also happens when an ASSERT leaves the
    // test early.
    ~SwapReset() { UIUtils::SetSpriteSwap(nullptr); }
  } swapReset;
  auto* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(2);  // the window's controls are enabled once it is shown
  engine::Transform* root = window->transform();
  auto* stage = alliancescene::Part<CommanderProfileUI3D>(root, CommanderProfileUI::STAGE);
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(models->byAppearance.empty()) << "the stage waits for the appearance change";

  // Opening the appearance change previews the current appearance; each item pressed, its own.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*alliancescene::Part<engine::Button>(root, "ChangeAppearanceButton")->gameObject(), ""));
  ASSERT_EQ(models->byAppearance.size(), 1U);
  // The preview starts with the appearance the user wears, which is 1.
  EXPECT_EQ(models->byAppearance[0].first, 1);
  auto* item = window->Items()[2];
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*item->gameObject(), ""));
  EXPECT_EQ(window->AvatarSelectedID(), 2);
  ASSERT_EQ(models->byAppearance.size(), 2U);
  EXPECT_EQ(models->byAppearance[1].first, 2);
  engine::GameObject* late = engine::GameObject::Create("late");
  // Answers the load for appearance 1 after 2 was pressed; the stage must ignore it, or the older
  // model would replace the newer choice.
  models->byAppearance[0].second(late, 1);
  EXPECT_EQ(stage->CommanderModel(), nullptr) << "appearance 2 was pressed since";
  engine::GameObject* shown = engine::GameObject::Create("shown");
  models->byAppearance[1].second(shown, 2);
  EXPECT_EQ(stage->CommanderModel(), shown);
  EXPECT_EQ(shown->transform()->parent(), stage->CommanderRoot.Get());
  EXPECT_EQ(stage->CommanderRoot->gameObject()->name(), "CommanderRoot");
  // Layer 9 was named as the render stage above; the model is moved to it so that it belongs to
  // the stage.
  EXPECT_EQ(shown->layer(), 9);

  // Slot i shows the player's i-th hero; the third slot has none.
  ASSERT_EQ(window->HeroSlots.size(), static_cast<size_t>(CommanderProfileUI::HERO_SLOT_COUNT));
  const auto slot = [&](int pIndex) { return window->HeroSlots[static_cast<size_t>(pIndex)].Get(); };
  // The shader the slot's backing draws with.
  const auto Drawn = [](CommanderHeroSlot* pSlot) -> std::string {
    // Gives a text for each way the lookup can fail, so a failed comparison names the missing part
    // instead of crashing on null.
    engine::Graphic* backing = pSlot->BackingGreyController.Get() ? pSlot->BackingGreyController->Icon.Get() : nullptr;
    // The graphic must sit on the slot's own object; a controller bound to some other graphic
    // counts as no backing.
    if (backing == nullptr || backing->gameObject() != pSlot->gameObject()) return "no backing";
    const engine::Shader* shader = backing->material() ? backing->material()->shader() : nullptr;
    return shader ? std::string(shader->name()) : "no shader";
  };
  EXPECT_EQ(slot(0)->HeroUniqueID(), 70);
  // The label joins the level text, "Lv", and the hero's level, 3.
  EXPECT_EQ(slot(0)->LevelLabel->text(), "Lv 3");
  EXPECT_EQ(slot(1)->LevelLabel->text(), "Lv 12");
  // Each hero's own icon.
  const std::string slots = std::string(CommanderProfileUI::HERO_SLOTS) + "/HeroSlot";
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*root, slots + "0/HeroIcon"), "headshot_70");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*root, slots + "1/HeroIcon"), "headshot_71");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*root, slots + "2/HeroIcon"), "(hidden)") << "an empty slot shows no icon";
  for (int i : {0, 1}) {
    EXPECT_TRUE(slot(i)->NameBacking->activeSelf()) << i;
    EXPECT_TRUE(slot(i)->HeroIcon->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Drawn(slot(i)), engine::Shader::UI_DEFAULT) << i;
    // Both heroes light the first star but not the last, so the row shows a rating and is neither
    // all on nor all off.
    EXPECT_TRUE(slot(i)->Stars.front()->activeSelf()) << i;
    EXPECT_FALSE(slot(i)->Stars.back()->activeSelf()) << i;
  }
  // Only two heroes are owned, so slot 2 falls back to -1, an empty label and hidden parts.
  EXPECT_EQ(slot(2)->HeroUniqueID(), -1);
  EXPECT_EQ(slot(2)->LevelLabel->text(), "");
  EXPECT_FALSE(slot(2)->LevelBacking->activeSelf());
  EXPECT_FALSE(slot(2)->HeroIcon->gameObject()->activeSelf());
  EXPECT_EQ(Drawn(slot(2)), "UI/UIGreyscale") << "an empty slot's backing draws grey";
  // A shared material would turn the filled slots grey together with the empty one.
  EXPECT_NE(slot(2)->BackingGreyController->Icon->material(), slot(0)->BackingGreyController->Icon->material())
      << "each slot greys a material of its own";
  // A slot's press does nothing.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*slot(0)->gameObject(), ""));
  EXPECT_EQ(Top<CommanderProfileUI>("HUD"), window);
  EXPECT_EQ(slot(0)->HeroUniqueID(), 70);

  // Closing the window gives the stage's model back.
  Stack()->CloseAll("HUD");
  Settle(3);
  // Only the presence of "2" matters: the earlier preview of appearance 1 may have left entries in
  // the same list.
  EXPECT_NE(std::find(models->unloaded.begin(), models->unloaded.end(), "2"), models->unloaded.end());
  engine::LayerMask::SetLayerName(9, "");
}

// Tests the stage component alone, without the window around it, so the order of loads, answers
// and unloads is entirely in the test's hands.
TEST_F(CommanderProfileUITest, TheStageViewShowsTheLatestAppearanceOnTheRenderStage) {
  engine::LayerMask::SetLayerName(9, CommanderProfileUI3D::RENDER_STAGE_LAYER);
  engine::GameObject* stage = engine::GameObject::CreateUI("Stage");
  auto* view = stage->AddComponent<CommanderProfileUI3D>();
  // The stage serves as its own root, so the model is placed directly under it.
  view->CommanderRoot = stage->transform();
  view->Init();
  // INT32_MIN marks "no commander", since 0 is a real appearance and even -2 occurs in the data.
  EXPECT_EQ(view->CommanderId(), INT32_MIN);
  view->SetCommander(0);
  view->SetCommander(1);
  ASSERT_EQ(models->byAppearance.size(), 2U);
  engine::GameObject* late = engine::GameObject::Create("late");
  models->byAppearance[0].second(late, 0);
  EXPECT_EQ(view->CommanderModel(), nullptr) << "appearance 1 was asked for since";
  // The overtaken appearance 0 is given back exactly once, and appearance 1 is still on loan.
  EXPECT_EQ(models->unloaded, std::vector<std::string>{"0"});
  engine::GameObject* shown = engine::GameObject::Create("shown");
  models->byAppearance[1].second(shown, 1);
  EXPECT_EQ(view->CommanderModel(), shown);
  EXPECT_EQ(view->CommanderId(), 1);
  EXPECT_EQ(shown->layer(), 9);
  view->UnloadCommander();
  // Unloading resets the id to "none" and returns the shown model, so the same appearance can be
  // asked for afresh later.
  EXPECT_EQ(view->CommanderId(), INT32_MIN);
  EXPECT_EQ(models->unloaded, (std::vector<std::string>{"0", "1"}));
  engine::Destroy(stage);
  // Destruction gets its frame while the layer name is still valid; the name is cleared afterwards
  // for the tests that follow.
  Settle(1);
  engine::LayerMask::SetLayerName(9, "");
}

}  // namespace
}  // namespace vyk::quillon::gametest
