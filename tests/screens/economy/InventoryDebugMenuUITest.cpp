// The developer inventory page and window: the page's fields and buttons on scripted GUI passes,
// the window's categories, toggles and grants through the cheat service.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "logic/cheats/ICheatManager.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Toggle.h"
#include "records/ItemGameDataStorage.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using Type = InventoryDebugMenuUI::InventoryType;

// Resources Food (0) and Oil (2) of type 1; items 41 and 42 of type 4.
class TypesGameData final : public testing::NullGameData {
 public:
  TypesGameData() {
    data::GlobalTypeGameDataStorage typeStorage;
    typeStorage.typeById.insert_or_assign(1, std::string("Resource"));
    typeStorage.idByType.insert_or_assign("Resource", 1);
    typeStorage.typeById.insert_or_assign(4, std::string("InventoryItem"));
    typeStorage.idByType.insert_or_assign("InventoryItem", 4);
    typeStorage.resourceIdByType.insert_or_assign("Food", 0);
    typeStorage.resourceIdByType.insert_or_assign("Oil", 2);
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(typeStorage));
    data::ItemGameDataStorage storage;
    storage.items.emplace();
    for (int32_t id : {41, 42}) {
      auto item = std::make_shared<data::PlayerAmountItemData>();
      item->ItemId = id;
      item->ObtainableType = 4;
      storage.items->push_back(item);
    }
    items = std::make_shared<const ItemGameData>(std::move(storage));
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const ItemGameData> items;
};

class Grants final : public ICheatManager {
 public:
  explicit Grants(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<::vyk::quillon::ProbabilityTreeExecutor> ProbabilityTreeExecutor() const override { return nullptr; }
  std::shared_ptr<library::ITask<void>> GrantObtainables(const std::vector<data::Obtainable>& pObtainables) override {
    granted.push_back(pObtainables);
    pending = runner->CreateDummyTask<void>();
    return pending;
  }
  std::shared_ptr<library::ITaskRunner> runner;
  std::vector<std::vector<data::Obtainable>> granted;
  std::shared_ptr<library::IDummyTask<void>> pending;
};

class InventoryDebugMenuUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    grants = std::make_shared<Grants>(h.taskRunner);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ICheatManager>(grants);
  }
  InventoryDebugMenuUI* Open() {
    Stack()->OpenWindow(std::make_shared<InventoryDebugMenuUIData>());
    Settle();
    return Top<InventoryDebugMenuUI>("Popup");
  }
  static std::string Key(UIModelContextBase* pContext, const char* pKey) {
    Value value;
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value.ToString() : "<none>";
  }
  std::shared_ptr<TypesGameData> gameData = std::make_shared<TypesGameData>();
  std::shared_ptr<Grants> grants;
};

TEST_F(InventoryDebugMenuUITest, TheInitialCategoryIsListedAndShowingItAgainKeepsTheToggles) {
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Key(window->GetComponent<UIModelContextBase>(), "State"), "Resources");
  auto entries = window->Entries();
  ASSERT_EQ(entries.size(), 2U) << "Food and Oil";
  window->SetToggle(entries[0], true);
  window->SetupResourcesList();
  EXPECT_TRUE(window->Entries()[0]->GetComponent<engine::Toggle>()->isOn()) << "the category already shown stays";
  window->SetupConsumablesList();
  ASSERT_EQ(window->Entries().size(), 2U);
  EXPECT_EQ(Key(window->GetComponent<UIModelContextBase>(), "State"), "Consumables");
  window->SetupResourcesList();
  for (auto* entry : window->Entries()) EXPECT_FALSE(entry->GetComponent<engine::Toggle>()->isOn()) << "rebuilt, all off";
}

TEST_F(InventoryDebugMenuUITest, TheResultLineIsWrittenWhenTheGrantEndsAndNamesAFailure) {
  InventoryDebugMenuUI* window = Open();
  ASSERT_NE(window, nullptr);
  window->SetupConsumablesList();
  window->OnSelectAll();
  window->SetQuantity("5");
  window->SetQuantity("five");
  EXPECT_EQ(window->currentQuantity, 5) << "a text that is no number leaves it";
  window->OnAddSelected();
  ASSERT_EQ(grants->granted.size(), 1U);
  ASSERT_EQ(grants->granted[0].size(), 2U);
  EXPECT_EQ(grants->granted[0][0], (data::Obtainable{4, 42, 5})) << "the last entry first";
  EXPECT_EQ(grants->granted[0][1], (data::Obtainable{4, 41, 5}));
  UIModelContextBase* screen = window->GetComponent<UIModelContextBase>();
  EXPECT_EQ(Key(screen, "MessageBox"), "<none>") << "nothing is reported before the grant ends";
  grants->pending->Done();
  Settle(1);
  EXPECT_EQ(Key(screen, "MessageBox"), "10 entries added!");

  window->OnDeselectAll();
  window->SetToggle(window->Entries()[0], true);
  window->OnAddSelected();
  grants->pending->Done(std::make_exception_ptr(std::runtime_error("refused")));
  Settle(1);
  EXPECT_EQ(Key(screen, "MessageBox"), "Grant failed: refused");
}

TEST_F(InventoryDebugMenuUITest, ThePageChecksItsAmountAndOpensAFreshWindowOnEachPress) {
  InventoryDebugMenu page{std::weak_ptr<IWindowUIManager>()};
  auto pass = [&](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    page.Draw(400);
    engine::GUI::EndPass();
  };
  pass([] {});
  EXPECT_TRUE(page.AreValidInput()) << "\"1\" at first";
  pass([] { engine::GUI::ScriptTyping(1, "-1"); });
  pass([] {});
  EXPECT_FALSE(page.AreValidInput());
  pass([] { engine::GUI::ScriptTyping(1, "0"); });
  pass([] {});
  EXPECT_TRUE(page.AreValidInput());
  pass([] { engine::GUI::ScriptPress(InventoryDebugMenu::ADD_BUTTON); });
  EXPECT_TRUE(grants->granted.empty()) << "Add Goods grants nothing";
  pass([] { engine::GUI::ScriptPress(InventoryDebugMenu::SHOW_BUTTON); });
  Settle();
  InventoryDebugMenuUI* first = Top<InventoryDebugMenuUI>("Popup");
  ASSERT_NE(first, nullptr) << "opened on the current game stack";
}

}  // namespace
}  // namespace vyk::quillon::gametest

#endif  // VYK_DEBUG
