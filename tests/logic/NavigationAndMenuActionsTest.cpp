/*
 * Runs named window actions through the navigation, general and menu function tables and compares
 * what reaches a recording window stack. The fixture binds one recording window manager in the
 * container, and its command list is the state that a test reads, and clears when it starts a new
 * step. Parameterized cases put the same name through two tables, while the menu tests pass a
 * menu, or nullptr, along with the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/IndependentMenuFunctionMap.h"
#include "logic/actions/WindowNavigationFunctionMap.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using testing::StackCommand;

class NavigationFixture : public testing::BindingFixture {
 protected:
  // The base set-up comes first; the binding is then in place before a test body makes an
  // executant or a table.
  void SetUp() override {
    BindingFixture::SetUp();
    container.BindInstance<IWindowUIManager>(windows);
  }
  // This is a reference to the live list, so it changes with each recorded command and is emptied
  // by a clear on the stack.
  const std::vector<StackCommand>& Commands() const { return windows->stack.commands; }
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
};

// An empty list is an expectation too: that table must issue no command for the reference.
// "IdleMarch" acts only in the general table and "OpenIdleMarch" only in the navigation table.
struct NavigationCase {
  std::string reference;
  std::vector<StackCommand> navigation;
  std::vector<StackCommand> general;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const NavigationCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.reference); }

// WithParamInterface adds GetParam without a second test base class, which the fixture already
// brings.
class NavigationAgainstGeneral : public NavigationFixture, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationAgainstGeneral, TheNavigationTableRegistersOnlyWindowActions) {
  auto* executant = MakeUI("Button")->AddComponent<ExecuteWindowNavigationFunctionMap>();
  executant->Execute(GetParam().reference);
  EXPECT_EQ(Commands(), GetParam().navigation) << "navigation table";
  // Without this clear the second comparison would also see the commands of the navigation table.
  windows->stack.commands.clear();
  MakeGameFunctionTable<GameFunctionMap>()->Call(GetParam().reference);
  EXPECT_EQ(Commands(), GetParam().general) << "general table";
}

// The references cover names known to one table, to both and to neither. "OpenBundleStore" is in
// both with different effects: the general table first closes two popup layers.
INSTANTIATE_TEST_SUITE_P(
    References, NavigationAgainstGeneral,
    ::testing::Values(
        NavigationCase{"IdleMarch", {}, {{"Open", "VariableContentUI", "StackablePopup", nullptr}}},
        NavigationCase{"OpenIdleMarch", {{"Open", "VariableContentUI", "StackablePopup", nullptr}}, {}},
        NavigationCase{"OpenBundleStore",
                       {{"ShuffleOpen", "BundleUI", "HUD", nullptr}},
                       {{"CloseAll", "", "Popup", nullptr},
                        {"CloseAll", "", "StackablePopup", nullptr},
                        {"ShuffleOpen", "BundleUI", "HUD", nullptr}}},
        NavigationCase{"OpenThingsToDoUI", {{"ShuffleOpen", "ThingsToDoUI", "HUD", nullptr}}, {}},
        NavigationCase{"OpenCalendarEventsListUI", {{"ShuffleOpen", "CalendarEventListUI", "HUD", nullptr}}, {}},
        NavigationCase{"OpenResearch", {{"ShuffleOpen", "TechUI", "HUD", nullptr}}, {{"ShuffleOpen", "TechUI", "HUD", nullptr}}},
        NavigationCase{"ReplaceGearInventory", {}, {{"ReplaceTop", "GearInventoryUI", "HUD", nullptr}}},
        NavigationCase{"Nothing", {}, {}}));

TEST_F(NavigationFixture, TheNavigationExecutantIgnoresItsContextAndSortsItsNames) {
  auto* object = MakeUI("Button");
  auto* executant = object->AddComponent<ExecuteWindowNavigationFunctionMap>();
  executant->Context = object->AddComponent<UIModelContextBase>();
  executant->FunctionName = "OpenGeneralStore";
  // The store name in the recorded data comes from this text, although a context component is set
  // as well.
  executant->OptionalParameters = "Armour";
  executant->Execute();
  ASSERT_EQ(Commands().size(), 1U);
  EXPECT_EQ(std::dynamic_pointer_cast<GeneralStoreUIData>(Commands()[0].data)->storeName, "Armour");
  const std::vector<std::string> names = executant->GetFunctions();
  EXPECT_EQ(names.front(), "OpenAchievements");
  EXPECT_EQ(names.back(), "PopupReinforcements");
  EXPECT_EQ(std::count(names.begin(), names.end(), "Log"), 0);
}

// A menu window on the recording stack.
class FakeMenu final : public IndependentMenuUI {
 public:
  // The stack pointer is borrowed, so the stack has to outlive the menu; here the fixture owns it.
  FakeMenu(IWindowUIStack* pStack, std::string pScene, std::string pMenuId)
      : data(std::make_shared<IndependentMenuUIData>(std::move(pScene), "WorldMenu", "Camera.Base", std::move(pMenuId))) {
    data->SetStack(pStack);
  }
  std::shared_ptr<IndependentMenuUIData> MenuData() const override { return data; }
  // Closing only counts, so the menu stays usable for the calls that follow.
  void CloseWindow() override { ++closed; }
  std::shared_ptr<IndependentMenuUIData> data;
  int closed = 0;
};

TEST_F(NavigationFixture, MenuActionsOpenSubMenusOnTheMenusStackAndClose) {
  auto table = MakeGameFunctionTable<IndependentMenuFunctionMap>();
  FakeMenu menu(&windows->stack, "BuildMenu", "root");
  // One parameter is the menu id, and the scene is then the calling menu's own; with two, the
  // scene comes first. No parameter, three parameters or no menu record nothing, so five calls
  // leave two commands.
  table->Call("OpenSubMenu(walls)", &menu);
  table->Call("OpenSubMenu(DefenceMenu,towers)", &menu);
  table->Call("OpenSubMenu", &menu);
  table->Call("OpenSubMenu(a,b,c)", &menu);
  table->Call("OpenSubMenu(walls)", nullptr);
  // The recorded commands carry menu data while the expected ones hold nullptr, so this equality
  // does not cover the data; it is checked separately below.
  ASSERT_EQ(Commands(), (std::vector<StackCommand>{{"Open", "BuildMenu", "WorldMenu", nullptr},
                                                   {"Open", "DefenceMenu", "WorldMenu", nullptr}}));
  auto first = std::dynamic_pointer_cast<IndependentMenuUIData>(Commands()[0].data);
  auto second = std::dynamic_pointer_cast<IndependentMenuUIData>(Commands()[1].data);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->menuId, "walls");
  EXPECT_EQ(second->menuId, "towers");
  // The sub menu has the camera key that the calling menu was made with.
  EXPECT_EQ(second->CameraSharedDataKey, "Camera.Base");

  windows->stack.commands.clear();
  table->Call("CloseMenu", &menu);
  table->Call("CloseMenu", nullptr);
  // The count is read before CloseAllMenu runs, so it stems from the two CloseMenu calls alone,
  // and the one without a menu adds nothing.
  EXPECT_EQ(menu.closed, 1);
  table->Call("CloseAllMenu", &menu);
  table->Call("OpenResearch", &menu);
  table->Call("OpenResearch", nullptr);
  EXPECT_EQ(Commands(), (std::vector<StackCommand>{{"CloseAll", "", "WorldMenu", nullptr},
                                                   {"ShuffleOpen", "TechUI", "HUD", nullptr},
                                                   {"CloseAll", "", "WorldMenu", nullptr},
                                                   {"ShuffleOpen", "TechUI", "HUD", nullptr}}));
  const std::vector<std::string> names = table->GetFunctionNames();
  // Only the tail and its order are fixed here. The subtraction needs a list of at least three
  // names.
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"OpenSubMenu", "CloseMenu", "CloseAllMenu"}));
}

}  // namespace
}  // namespace vyk::quillon
