// The independent menu opened on a window stack: its locations from the menu table, its header,
// its buttons' named actions and its closing by menu id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/core/DisplayPackageGameData.h"
#include "data/core/IndependentMenuGameData.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "records/CSVToJSONUtil.h"
#include "screens/base/BaseWindowScenes.h"
#include "screens/base/IndependentMenuUI.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using menus::IndependentMenuUI;

// Menu "factory": "left" holds "btn_close" (runs "CloseMenu") and "btn_plain" (no function);
// "right" holds "btn_sub" (opens the sub-menu "factory_sub" of the same scene, whose "left" holds
// "btn_close").
class MenuTables final : public testing::NullGameData {
 public:
  // The two tables are joined by button name: the menu table lists names by menu and location, and
  // each name must also have a package added below under its hash. A new button therefore needs an
  // entry in both.
  MenuTables() {
    data::IndependentMenuGameDataStorage menusStorage;
    menusStorage.ButtonReferencesByMenuThenByLocation.emplace();
    data::Map<std::string, std::optional<std::vector<std::string>>> locations;
    // The order matters, because the tests reach btn_close as left[0] and btn_plain as left[1].
    locations.insert_or_assign("left", std::vector<std::string>{"btn_close", "btn_plain"});
    locations.insert_or_assign("right", std::vector<std::string>{"btn_sub"});
    menusStorage.ButtonReferencesByMenuThenByLocation->insert_or_assign("factory", locations);
    data::Map<std::string, std::optional<std::vector<std::string>>> subLocations;
    subLocations.insert_or_assign("left", std::vector<std::string>{"btn_close"});
    menusStorage.ButtonReferencesByMenuThenByLocation->insert_or_assign("factory_sub", subLocations);
    menuTable = std::make_shared<const IndependentMenuGameData>(std::move(menusStorage));
    data::DisplayPackageDataStorage packagesStorage;
    // Derives the text id from the button name: "btn_close" gets "btn_close_NAME", which is the
    // key the first test gives the text "Close".
    const auto add = [&](const char* pName, const char* pFunction) {
      data::DisplayPackageData package;
      package.contents.try_emplace("Name", std::string(pName));
      package.contents.try_emplace("LocNameReference", std::string(pName) + "_NAME");
      // A button without a function has no "Function" key at all, rather than a key with an empty
      // value.
      if (pFunction != nullptr) package.contents.try_emplace("Function", std::string(pFunction));
      packagesStorage.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash(pName), package);
    };
    add("btn_close", "CloseMenu");
    add("btn_plain", nullptr);
    // The name in parentheses has to equal the menu table's key "factory_sub", or the sub-menu
    // would open without its button.
    add("btn_sub", "OpenSubMenu(factory_sub)");
    packageTable = std::make_shared<const DisplayPackageGameData>(std::move(packagesStorage));
  }
  std::shared_ptr<const IndependentMenuGameData> IndependentMenuData() const override { return menuTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }
  std::shared_ptr<const IndependentMenuGameData> menuTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
};

class IndependentMenuUITest : public GameWindowFixture {
 protected:
  // The base set-up runs first, and the scenes and tables are registered before a test opens a
  // menu. The listeners capture the shared counter block by value and not the fixture, so they may
  // still run once the fixture's members are gone.
  void SetUp() override {
    GameWindowFixture::SetUp();
    BaseWindowScenes::Register();
    container.BindInstance<IGameData>(tables);
    h.bus->AddListener(PlayerBaseNotifications::SELECTION_MENU_SHOWN,
                       library::NotifyDelegate<engine::Canvas*>([counts = counts](engine::Canvas*) { ++counts->shown; }));
    h.bus->AddListener(PlayerBaseNotifications::SELECTION_MENU_CLOSED, library::NotifyDelegate<>([counts = counts] { ++counts->closed; }));
  }
  // Reads the stack afresh on each call, in the layer's own window order, so the results follow
  // each opening and closing. Windows of other types are left out, and so is a null entry, since a
  // dynamic_cast of null gives null.
  std::vector<IndependentMenuUI*> Menus() const {
    std::vector<IndependentMenuUI*> menus;
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", Stack()->GetStackLayerIndexMap(), Stack()->GetStackLayers());
    // A stack without the "HUD" layer counts as having no menus.
    if (layer == nullptr) return menus;
    for (const auto& window : layer->windows) {
      if (auto* menu = dynamic_cast<IndependentMenuUI*>(window.Get())) menus.push_back(menu);
    }
    return menus;
  }
  // Opens a menu in the "HUD" layer and returns the last one found there, or null if there is
  // none. When another menu is already open, a result that is not null does not prove that the new
  // one opened, so tests with several menus also check the size of Menus().
  IndependentMenuUI* Open(const std::string& pMenuId, bool pWithTexts = false) {
    auto data = std::make_shared<IndependentMenuUIData>(IndependentMenuUI::SCENE_NAME, "HUD", "Camera.Base", pMenuId);
    if (pWithTexts) data->SetDisplayData("MENU_TITLE", "", "MENU_SUBTITLE", "");
    Stack()->OpenWindow(data);
    // The layer is read only after settling, so that the opening has had time to finish.
    Settle();
    const auto menus = Menus();
    return menus.empty() ? nullptr : menus.back();
  }
  // Gives the button contexts of one location in their array order. An unknown location id and a
  // location without buttons both give an empty list, so an empty result does not show that the
  // location exists.
  std::vector<UIModelContextBase*> Buttons(IndependentMenuUI* pMenu, const std::string& pLocation) {
    for (const auto& location : pMenu->MenuLocations) {
      if (location.LocationId == pLocation) return location.LocationArray->GetItems<UIModelContextBase>();
    }
    return {};
  }
  static std::string Text(UIModelContextBase* pContext, const std::string& pKey) {
    std::string text;
    return pContext->SearchWithKey(pKey, text, false) ? text : "<none>";
  }
  std::shared_ptr<MenuTables> tables = std::make_shared<MenuTables>();
  // Counted in a block of their own: the windows close (and tell the bus) while the harness goes,
  // after this fixture's members.
  struct Counts {
    int shown = 0;
    int closed = 0;
  };
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
};

// Checks the same values twice: first the ids held in the contexts, such as "MENU_TITLE", then the
// labels, where that id has become "Factory".
TEST_F(IndependentMenuUITest, TheLocationsShowTheTablesButtons_AndTheHeaderItsGivenTexts) {
  ::vyk::quillon::testing::UseTexts({{"MENU_TITLE", "Factory"}, {"MENU_SUBTITLE", "Pick one"}, {"btn_close_NAME", "Close"},
                                     {"btn_plain_NAME", "Plain"}, {"btn_sub_NAME", "More"}});
  IndependentMenuUI* menu = Open("factory", true);
  ASSERT_NE(menu, nullptr);
  // The test framework builds a new fixture for each test, so the counter starts at 0 and the
  // single opening makes it 1.
  EXPECT_EQ(counts->shown, 1);
  const auto left = Buttons(menu, "left");
  ASSERT_EQ(left.size(), 2U);
  EXPECT_EQ(Text(left[0], "Display/Name"), "btn_close");
  EXPECT_EQ(Text(left[1], "Display/Name"), "btn_plain");
  ASSERT_EQ(Buttons(menu, "right").size(), 1U);
  EXPECT_TRUE(Buttons(menu, "top").empty());
  EXPECT_EQ(Text(menu->TopInfoContext.Get(), "Title"), "MENU_TITLE");
  EXPECT_EQ(Text(menu->TopInfoContext.Get(), "Subtitle"), "MENU_SUBTITLE");
  EXPECT_EQ(Text(menu->TopInfoContext.Get(), "Description"), "<none>") << "an empty text id is not written";
  // What the player reads: the header's given texts, and each button's name.
  Settle(2);
  engine::Transform* header = menu->TopInfoContext->transform();
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*header, "Title/Text"), "Factory");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*header, "Subtitle/Text"), "Pick one");
  EXPECT_FALSE(header->Find("Description/Text")->gameObject()->activeInHierarchy()) << "no description was given";
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*left[0]->transform(), IndependentMenuUI::BUTTON_LABEL), "Close");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*left[1]->transform(), IndependentMenuUI::BUTTON_LABEL), "Plain");
  // The texts are set through static calls and not held by the fixture, so they are cleared here
  // to keep them out of later tests.
  GameText::Clear();
}

// A menu id missing from the table still opens a window; only its locations stay empty.
TEST_F(IndependentMenuUITest, AnUnknownMenuIdGivesEmptyLocations) {
  IndependentMenuUI* menu = Open("nowhere");
  ASSERT_NE(menu, nullptr);
  for (const std::string& id : IndependentMenuUI::LOCATION_IDS) EXPECT_TRUE(Buttons(menu, id).empty()) << id;
}

// Follows the number of open menus: 1 after opening, still 1 after btn_plain, 2 after btn_sub, and
// 1 again after the sub-menu's btn_close.
TEST_F(IndependentMenuUITest, ButtonsRunTheirFunction_AndAButtonWithoutOneDoesNothing) {
  IndependentMenuUI* menu = Open("factory");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*Buttons(menu, "left")[1]->gameObject(), ""));
  Settle();
  EXPECT_EQ(Menus().size(), 1U) << "no function: nothing happens";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*Buttons(menu, "right")[0]->gameObject(), ""));
  Settle();
  ASSERT_EQ(Menus().size(), 2U) << "the sub-menu opens in the same layer";
  // The new menu is last in the layer. It carries the id from the function's parentheses and the
  // camera key of the menu that opened it.
  EXPECT_EQ(Menus().back()->MenuData()->menuId, "factory_sub");
  EXPECT_EQ(Menus().back()->MenuData()->CameraSharedDataKey, "Camera.Base");
  // Points into the window that the next press closes, so it must not be used after that press.
  IndependentMenuUI* sub = Menus().back();
  ASSERT_EQ(Buttons(sub, "left").size(), 1U);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*Buttons(sub, "left")[0]->gameObject(), ""));
  Settle();
  ASSERT_EQ(Menus().size(), 1U) << "CloseMenu closes its own menu";
  // The size alone would not show which menu closed; the id proves that the parent stayed.
  EXPECT_EQ(Menus().front()->MenuData()->menuId, "factory");
  EXPECT_GE(counts->closed, 1);
}

// Three notifications are sent to two open menus: an id that matches neither leaves 2, "other"
// leaves 1, and the empty list leaves 0.
TEST_F(IndependentMenuUITest, TheCloseNotificationClosesByMenuId_OrEveryMenuWhenEmpty) {
  Open("factory");
  // "other" is not in the menu table, which does not matter here, as closing goes by the id the
  // window was opened with and not by its buttons.
  Open("other");
  ASSERT_EQ(Menus().size(), 2U);
  // The payload must be a vector of strings even for a single id.
  h.bus->Notify(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, std::vector<std::string>{"unrelated"});
  Settle();
  EXPECT_EQ(Menus().size(), 2U) << "other menus' ids leave these open";
  h.bus->Notify(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, std::vector<std::string>{"other"});
  Settle();
  ASSERT_EQ(Menus().size(), 1U);
  EXPECT_EQ(Menus().front()->MenuData()->menuId, "factory");
  h.bus->Notify(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, std::vector<std::string>{});
  Settle();
  EXPECT_TRUE(Menus().empty()) << "an empty list closes every menu";
}

}  // namespace
}  // namespace vyk::quillon::gametest
