#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "logic/actions/ContextGameFunctionMap.h"
#include "binding/context/SceneModelContext.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using library::Value;
using testing::StackCommand;

// --- parsing --------------------------------------------------------------------------------

struct ParseCase {
  // The raw text, then the action name and the arguments it must split into.
  std::string reference;
  std::string name;
  std::vector<std::string> arguments;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ParseCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.reference); }

class ActionReferenceParsing : public ::testing::TestWithParam<ParseCase> {};

// The list starts with an old entry, so the cases that expect no arguments also prove that the
// parser empties it first.
TEST_P(ActionReferenceParsing, SplitsAtParenthesesAndCommasWithoutTrimming) {
  std::vector<std::string> arguments{"left over"};
  EXPECT_EQ(ParseActionReference(GetParam().reference, arguments), GetParam().name);
  EXPECT_EQ(arguments, GetParam().arguments);
}

// Empty pieces are dropped, so "A(b,,c)" gives b and c, and the closing parenthesis is optional.
// Text after it becomes one more argument, as in "A(b)c". Without a parenthesis commas do not
// split, so "a,b" is one name. The first non-empty piece is the name, which makes "(b)" the action
// b. An empty reference yields an empty name and does not throw.
INSTANTIATE_TEST_SUITE_P(
    References, ActionReferenceParsing,
    ::testing::Values(ParseCase{"OpenResearch", "OpenResearch", {}}, ParseCase{"A()", "A", {}},
                      ParseCase{"A(B(c))", "A", {"B", "c"}}, ParseCase{"A(b", "A", {"b"}},
                      ParseCase{"A(b)c", "A", {"b", "c"}}, ParseCase{"A(b,,c)", "A", {"b", "c"}},
                      ParseCase{"(b)", "b", {}}, ParseCase{"A (b)", "A ", {"b"}},
                      ParseCase{"A(b, c)", "A", {"b", " c"}}, ParseCase{"A( )", "A", {" "}},
                      ParseCase{"a,b", "a,b", {}}, ParseCase{"a, b c", "a, b c", {}}, ParseCase{"", "", {}},
                      ParseCase{"Codex(Units,Tank,)", "Codex", {"Units", "Tank"}}));

TEST(ActionReferenceParsingErrors, AReferenceOfOnlyParenthesesAndCommasNamesNoActionAndClearsTheArguments) {
  for (const char* reference : {"()", "(,)", "((", ")("}) {
    std::vector<std::string> arguments{"stale"};
    EXPECT_THROW(ParseActionReference(reference, arguments), ActionReferenceError) << reference;
    // The list is cleared before the error is thrown, so a caller that catches it cannot go on
    // with stale arguments.
    EXPECT_TRUE(arguments.empty()) << reference;
  }
}

// --- tables ---------------------------------------------------------------------------------

struct Panel {
  std::string name;
};

// A context table over Panel whose actions write what they saw into its journal.
class JournalTable : public ContextGameFunctionMap<Panel> {
 public:
  // Entries stand in the order the actions ran, so one comparison checks which action ran, with
  // what, and when.
  std::vector<std::string> journal;
  // Overrides the general action without registering it again. The name registered by the base
  // class reaches this version.
  void OpenResearch() override { journal.push_back("own OpenResearch"); }

 protected:
  void RegisterFunctions() override {
    // Running the base registration first keeps the general actions and puts their names ahead of
    // the ones added here.
    GameFunctionMap::RegisterFunctions();
    // "Shared" is registered again as a context action below. That is no duplicate, because plain
    // and context names are held apart.
    AddFunction("Shared", [this] { journal.push_back("plain Shared " + Joined()); });
    AddFunction("PlainOnly", [this] { journal.push_back("plain PlainOnly " + Joined()); });
    // Calls its own table again: the arguments it read before stay valid in its copy.
    AddFunction("Reenter", [this] {
      // This must be a copy. The nested Call refills functionParams, so a reference would read
      // "inner" where "outer" was meant.
      const std::vector<std::string> mine = functionParams;
      Call("PlainOnly(inner)");
      journal.push_back("after inner, mine " + mine.front() + ", table " + Joined());
    });
  }
  void RegisterContextFunctions() override {
    AddContextFunction("Shared", [this](Panel* pPanel) {
      // The context may be null, so it is checked before its name is read.
      journal.push_back("context Shared " + (pPanel ? pPanel->name : std::string("null")) + " " + Joined());
    });
    AddContextFunction("ContextOnly", [this](Panel*) { journal.push_back("context ContextOnly"); });
  }

 private:
  // Puts each argument in brackets so that kept spaces and the borders between arguments show: "y,
  // z" becomes "[y][ z]".
  std::string Joined() const {
    std::string joined;
    for (const std::string& a : functionParams) joined += "[" + a + "]";
    return joined;
  }
};

class DuplicateTable : public GameFunctionMap {
 protected:
  void RegisterFunctions() override {
    // The base registration already adds "Log", so the line after it collides with a plain name in
    // the same table.
    GameFunctionMap::RegisterFunctions();
    AddFunction("Log", [] {});
  }
};

// A table whose actions return a value. The number tells which one ran: 1 for the plain action, 2
// for the context action with a panel, 3 for the same action without one.
class TaskTable : public ValueGameFunctionMap<Panel, std::shared_ptr<int>> {
 protected:
  void RegisterFunctions() override {
    // Called as in the other tables, but here it adds no general actions, as the test of the names
    // shows.
    ValueGameFunctionMap::RegisterFunctions();
    AddValueFunction("Plain", [] { return std::make_shared<int>(1); });
  }
  void RegisterContextFunctions() override {
    AddContextFunction("Contextual", [](Panel* pPanel) { return std::make_shared<int>(pPanel ? 2 : 3); });
  }
};

TEST(GameFunctionTables, TheContextMapHidesThePlainActionAndTheContextStaysStoredAfterAPlainCall) {
  auto table = MakeGameFunctionTable<JournalTable>();
  Panel first{"first"};
  Panel second{"second"};
  // Both a plain and a context "Shared" exist, and a call that passes a context picks the context
  // one.
  table->Call("Shared(x)", &first);
  // "PlainOnly" has no context version, so the call falls back to the plain action, yet the given
  // panel is still stored as the table's context.
  table->Call("PlainOnly(y, z)", &second);
  EXPECT_EQ(table->Context(), &second) << "stored before parsing and kept after the call";
  table->Call("Shared");  // the plain call reaches the plain action
  table->Call("ContextOnly");  // a plain call never reaches a context action
  EXPECT_EQ(table->journal,
            (std::vector<std::string>{"context Shared first [x]", "plain PlainOnly [y][ z]", "plain Shared "}));
  // The last reference, "ContextOnly", has no arguments. Its parse emptied the list although no
  // action ran.
  EXPECT_TRUE(table->FunctionParams().empty());
}

TEST(GameFunctionTables, UnknownNamesAndOtherCaseRunNothingAndAReplacedGeneralActionRunsUnderItsName) {
  auto table = MakeGameFunctionTable<JournalTable>();
  Panel panel{"p"};
  // Names are matched with their spaces and case. "Shared,x" has no parenthesis, so the whole text
  // is the name and nothing is found.
  for (const char* reference : {"openresearch", "OpenResearch ", " OpenResearch", "Missing(a)", "Shared,x"}) {
    table->Call(reference, &panel);
    table->Call(reference);
  }
  EXPECT_TRUE(table->journal.empty());
  table->Call("OpenResearch");
  // Passing a context does not hide the general action, since no context action bears that name.
  table->Call("OpenResearch()", &panel);
  EXPECT_EQ(table->journal, (std::vector<std::string>{"own OpenResearch", "own OpenResearch"}));
  EXPECT_THROW(table->Call("()", &panel), ActionReferenceError);
}

TEST(GameFunctionTables, AnActionCallingItsOwnTableRefillsTheArgumentList) {
  auto table = MakeGameFunctionTable<JournalTable>();
  // The outer call parses "outer" and the inner one replaces it with "inner". Nothing restores the
  // outer arguments afterwards, so both the rest of the outer action and the caller see "inner".
  table->Call("Reenter(outer)");
  EXPECT_EQ(table->journal, (std::vector<std::string>{"plain PlainOnly [inner]", "after inner, mine outer, table [inner]"}));
  EXPECT_EQ(table->FunctionParams(), (std::vector<std::string>{"inner"}));
}

TEST(GameFunctionTables, ARepeatedNameAbortsTheTablesConstruction) {
  // The error leaves the factory itself, so no caller receives a half-filled table.
  EXPECT_THROW(MakeGameFunctionTable<DuplicateTable>(), DuplicateActionError);
}

TEST(GameFunctionTables, NamesListPlainFirstThenContextInRegistrationOrder) {
  auto general = MakeGameFunctionTable<GameFunctionMap>();
  // The general names are taken from a live table and used as the expected start of the next list,
  // so only the first and last need to be spelled out here.
  const std::vector<std::string> names = general->GetFunctionNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Nothing");
  EXPECT_EQ(names.back(), "Log");

  auto table = MakeGameFunctionTable<JournalTable>();
  std::vector<std::string> expected = names;
  // "Shared" is expected twice, once from the plain actions and once from the context actions.
  expected.insert(expected.end(), {"Shared", "PlainOnly", "Reenter", "Shared", "ContextOnly"});
  EXPECT_EQ(table->GetFunctionNames(), expected);
}

TEST(GameFunctionTables, AValueTableKeepsNoGeneralActionsAndAnswersNothingForAnUnknownName) {
  auto table = MakeGameFunctionTable<TaskTable>();
  EXPECT_EQ(table->GetFunctionNames(), (std::vector<std::string>{"Plain", "Contextual"}));
  Panel panel;
  EXPECT_EQ(*table->Call("Plain", &panel), 1);
  EXPECT_EQ(*table->Call("Contextual(a)", &panel), 2);
  // A null passed as context still selects the context action, which then has to cope with having
  // no panel.
  EXPECT_EQ(*table->Call("Contextual", nullptr), 3);
  EXPECT_EQ(table->Call("OpenResearch", &panel), nullptr) << "no general action in a value table";
  EXPECT_EQ(table->Call("Nothing", &panel), nullptr);
  EXPECT_EQ(table->Call("Unknown", &panel), nullptr);
  EXPECT_TRUE(static_cast<bool>(table->GetFunctionAtKey("Contextual")));
  // GetFunctionAtKey looks among the context actions only. "Plain" gives an empty function
  // although Call can run it.
  EXPECT_FALSE(static_cast<bool>(table->GetFunctionAtKey("Plain")));
}

// --- general actions and executants on a service container --------------------------------------

class ActionFixture : public testing::BindingFixture {
 protected:
  // Binds the services the actions look up, so this must run before a test calls an action. The
  // task runner is made first because the tech manager is built on it, and the base fixture's
  // SetUp comes before both, as its main loop and heartbeat are used here.
  void SetUp() override {
    BindingFixture::SetUp();
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    tech = std::make_shared<testing::RecordingTechManager>(taskRunner);
    container.BindInstance<library::ITaskRunner>(taskRunner);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IStoreGenericManager>(store);
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<ITechManager>(tech);
    UseTexts({{"SPEND_PREMIUM_CURRENCY_PROMPT_TITLE", "Spend gold?"},
              {"SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT", "Really?"},
              {"CANCEL_TEXT", "Cancel"},
              {"CONFIRM_TEXT", "Confirm"}});
  }
  // Returns the live log by reference, so a later call also shows commands recorded in between. A
  // reference to one entry may dangle once the log grows.
  const std::vector<StackCommand>& Commands() const { return windows->stack.commands; }
  // Each call makes a new UI object holding the given values. The returned pointer does not own
  // the component: it is valid only while that object exists.
  UIModelContextBase* PanelWith(library::ValueDictionary pValues) {
    auto* context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
    for (const auto& [key, value] : pValues) context->SetValue(key, value);
    return context;
  }

  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  // Decides whether a cost needs confirming, and knows which store names open as a shop popup. It
  // also logs the names it was asked for.
  std::shared_ptr<testing::ThresholdStore> store = std::make_shared<testing::ThresholdStore>();
  std::shared_ptr<testing::RecordingTechManager> tech;
};

struct ActionCase {
  std::string reference;
  // The commands expected on the stack, in order. Their data is left null here although the
  // windows do open with data. That part is checked in the tests that follow, so comparing
  // commands does not cover it.
  std::vector<StackCommand> commands;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ActionCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.reference); }

class GeneralActionCommands : public ActionFixture, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(GeneralActionCommands, OpenTheirWindowsOnTheCurrentGameStack) {
  auto table = MakeGameFunctionTable<GameFunctionMap>();
  table->Call(GetParam().reference);
  EXPECT_EQ(Commands(), GetParam().commands);
}

// "OpenGeneralStore(shop)" opens a popup because the store knows that name, while an unknown or
// absent name opens the full store window. "OpenBundleStore" closes two popup layers before it
// opens its own window. An argument the action has no use for, as in "OpenResearch(ignored)",
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Windows, GeneralActionCommands,
    ::testing::Values(
        ActionCase{"OpenResearch", {{"ShuffleOpen", "TechUI", "HUD", nullptr}}},
        ActionCase{"OpenResearch(ignored)", {{"ShuffleOpen", "TechUI", "HUD", nullptr}}},
        ActionCase{"OpenPlayerInventory", {{"ShuffleOpen", "GearInventoryUI", "HUD", nullptr}}},
        ActionCase{"ReplaceGearInventory", {{"ReplaceTop", "GearInventoryUI", "HUD", nullptr}}},
        ActionCase{"OpenParkingLotScreen", {{"ShuffleOpen", "ParkingLotUI", "StackablePopup", nullptr}}},
        ActionCase{"OpenAllianceSearch", {{"ShuffleOpen", "AllianceUI", "HUD", nullptr}}},
        ActionCase{"OpenAllianceUI", {}},
        ActionCase{"OpenBundleStore",
                   {{"CloseAll", "", "Popup", nullptr},
                    {"CloseAll", "", "StackablePopup", nullptr},
                    {"ShuffleOpen", "BundleUI", "HUD", nullptr}}},
        ActionCase{"PopupReinforcements", {{"Open", "VariableContentUI", "Popup", nullptr}}},
        ActionCase{"IdleMarch", {{"Open", "VariableContentUI", "StackablePopup", nullptr}}},
        ActionCase{"OpenGeneralStore(shop)", {{"Open", "VariableContentUI", "StackablePopup", nullptr}}},
        ActionCase{"OpenGeneralStore(elsewhere)", {{"ShuffleOpen", "GeneralStoreUI", "HUD", nullptr}}},
        ActionCase{"OpenGeneralStore", {{"ShuffleOpen", "GeneralStoreUI", "HUD", nullptr}}},
        ActionCase{"Nothing", {}}, ActionCase{"Log(a,b)", {}}));

// A window derived from the game window base is set up only with its own data record: the
// research centre and the settings (which have no arguments) must not get a generic one.
TEST_F(ActionFixture, TheResearchCentreAndTheSettingsOpenWithTheirOwnData) {
  auto table = MakeGameFunctionTable<GameFunctionMap>();
  table->Call("OpenResearch");
  table->Call("OpenSettings");
  ASSERT_EQ(Commands().size(), 2U);
  // The cast checks the record's real type: a generic record would turn into null here and fail
  // the next assertion.
  const auto research = std::dynamic_pointer_cast<TechUIData>(Commands()[0].data);
  ASSERT_NE(research, nullptr);
  EXPECT_FALSE(research->doesOpenToSpecificTechTree) << "on the tree selection";
  EXPECT_NE(std::dynamic_pointer_cast<SettingUIData>(Commands()[1].data), nullptr);
  EXPECT_EQ(Commands()[1].scene, "SettingUI");
  EXPECT_EQ(Commands()[1].layer, "HUD");
}

TEST_F(ActionFixture, ContentPopupsAndStoresCarryTheirContentAndStoreName) {
  auto table = MakeGameFunctionTable<GameFunctionMap>();
  table->Call("PopupReinforcements");
  table->Call("OpenGeneralStore(shop)");
  table->Call("OpenGeneralStore(Weapons )");
  ASSERT_EQ(Commands().size(), 3U);
  auto popup = std::dynamic_pointer_cast<VariableContentUIData>(Commands()[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentReference, "ReinforcementsPopup");
  EXPECT_TRUE(popup->isBlocksGestures);
  // The popup has no values to show, but it must still get a context: an empty one and not a null
  // one.
  ASSERT_NE(popup->contentContext, nullptr);
  EXPECT_TRUE(popup->contentContext->empty());
  auto details = std::dynamic_pointer_cast<VariableContentUIData>(Commands()[1].data);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->contentReference, "StoreDetailsPopup");
  // The popup receives the values the store holds for that shop, which ties the name lookup to the
  // content shown.
  EXPECT_EQ(details->contentContext, store->shop);
  auto general = std::dynamic_pointer_cast<GeneralStoreUIData>(Commands()[2].data);
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->storeName, "Weapons ") << "arguments are not trimmed";
  // The popup for reinforcements never asks the store, so two names are logged for three calls,
  // each exactly as it was written.
  EXPECT_EQ(store->asked, (std::vector<std::string>{"shop", "Weapons "}));
}

TEST_F(ActionFixture, WithoutAGameStackTheWindowActionsDoNothing) {
  // Takes the current stack away. The shop popup is included because its store lookup would still
  // succeed without a stack to open it on.
  windows->current = nullptr;
  auto table = MakeGameFunctionTable<GameFunctionMap>();
  for (const char* reference : {"OpenResearch", "OpenBundleStore", "OpenGeneralStore(shop)", "PopupReinforcements"}) {
    EXPECT_NO_THROW(table->Call(reference)) << reference;
  }
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ActionFixture, CloseIndependentMenusRaisesTheWholeArgumentList) {
  std::vector<std::vector<std::string>> raised;
  // The listener is typed on the list of strings, so it receives all arguments in one notification
  // and not one per menu.
  notifications->AddListener(GameFunctionMap::CLOSE_INDEPENDENT_MENUS,
                             library::NotifyDelegate<std::vector<std::string>>(
                                 [&](const std::vector<std::string>& pIds) { raised.push_back(pIds); }));
  auto table = MakeGameFunctionTable<GameFunctionMap>();
  // The space after the comma stays part of " build". The two calls without arguments still
  // notify, each with an empty list, so a listener can tell them from no call at all.
  table->Call("CloseIndependentMenus(radial, build)");
  table->Call("CloseIndependentMenus");
  table->Call("CloseIndependentMenus()");
  EXPECT_EQ(raised, (std::vector<std::vector<std::string>>{{"radial", " build"}, {}, {}}));
}

TEST_F(ActionFixture, ExecutantsBuildTheirReferenceAndKeepOneTableEach) {
  auto* object = MakeUI("Button");
  auto* general = object->AddComponent<ExecuteGameFunction>();
  general->FunctionName = "OpenGeneralStore";
  // Execute joins name and parameters into "OpenGeneralStore(Weapons,Armour)". The action uses the
  // first argument as the store name, so "Armour" has no effect on the name checked below.
  general->OptionalParameters = "Weapons,Armour";
  general->Execute();
  general->Execute();
  // A name given directly runs in place of the FunctionName field.
  general->Execute("OpenResearch");
  ASSERT_EQ(Commands().size(), 3U);
  EXPECT_EQ(std::dynamic_pointer_cast<GeneralStoreUIData>(Commands()[0].data)->storeName, "Weapons");
  EXPECT_EQ(Commands()[2].scene, "TechUI");
  const std::vector<std::string> ordered = general->GetFunctions();
  EXPECT_EQ(ordered.front(), "Nothing") << "the general executant keeps registration order";

  auto* other = object->AddComponent<ExecuteGameFunction>();
  // The field is not checked when it is set. The bad reference only shows when Execute parses it,
  // and the error passes on to the caller.
  other->FunctionName = "()";
  EXPECT_THROW(other->Execute(), ActionReferenceError);
}

TEST_F(ActionFixture, DerivedExecutantsSortTheirNamesCaseBlindLowerCaseFirst) {
  auto* object = MakeUI("Button");
  auto* modelContext = object->AddComponent<ExecuteModelContextFunctionMap>();
  const std::vector<std::string> names = modelContext->GetFunctions();
  ASSERT_FALSE(names.empty());
  // Both names are lowered before they are compared. The cast through unsigned char is needed
  // because std::tolower is undefined for negative char values.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = a, lb = b;
    for (char& c : la) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lb) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return la < lb;
  }));
  // "IdleMarch" sorts before "Log" and after "CloseIndependentMenus" in either case order.
  const auto at = [&](const std::string& pName) { return std::find(names.begin(), names.end(), pName) - names.begin(); };
  // A name that is not in the list gets the list's size as its place, so a missing left-hand name
  // makes these checks fail.
  EXPECT_LT(at("CloseIndependentMenus"), at("IdleMarch"));
  EXPECT_LT(at("IdleMarch"), at("Log"));
  EXPECT_LT(at("Nothing"), at("OpenAchievements"));

  auto* relay = object->AddComponent<ExecuteServerMessageFunction>();
  // The full list is spelled out because the relay table has no general actions: a name such as
  // "Log" turning up here would break the comparison.
  EXPECT_EQ(relay->GetFunctions(),
            (std::vector<std::string>{"BuildManufacture", "BuildManufactureInstant", "BuyGeneralStoreItem", "CollectRelicCityGift",
                                      "ContributeToAllianceResearch", "DisbandAlliance", "DonateToAllianceMember",
                                      "EndIdleMarch", "KickAllianceMember", "KickReinforcingPlayer", "QuitAlliance",
                                      "RequestAllianceDonation", "RescueMerc", "ResearchTech", "ResearchTechInstant",
                                      "SetIdleMarchRewards", "Test", "Test2", "TransferAllianceLeadership",
                                      "TransferRealm", "UpgradeBuilding", "UpgradeBuildingInstant", "UpgradeGear",
                                      "UpgradeSkill"}));
}

TEST_F(ActionFixture, ACopiedRowsExecutantActsOnTheCopiedRowAndOneOutsideTheCopyKeepsItsContext) {
  // A list row made from a template: the row's context and its button are copied together.
  auto* row = MakeUI("Row");
  UIModelContextBase* rowContext = row->AddComponent<SceneModelContext>();
  rowContext->SetValue("TechID", Value(7));
  auto* button = MakeUI("Button");
  // The button has to be a child of the row before the copy is made, or the copy would not contain
  // it.
  button->transform()->SetParent(row->transform(), false);
  auto* research = button->AddComponent<ExecuteServerMessageFunction>();
  research->FunctionName = "ResearchTech";
  // Points at the row's own context, which lies inside the tree to be copied. The copied button
  // must therefore point at the copied context, while a copy of the button alone keeps this
  // pointer.
  research->Context = rowContext;
  engine::GameObject* copy = engine::Instantiate(row);
  // Only the copy is changed to 9 and the template keeps 7, so the id that is sent reveals which
  // row the button read.
  copy->GetComponent<UIModelContextBase>()->SetValue("TechID", Value(9));
  auto* copied = copy->transform()->Find("Button")->gameObject()->GetComponent<ExecuteServerMessageFunction>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Context, copy->GetComponent<UIModelContextBase>());
  copied->Execute();
  ASSERT_EQ(tech->requests.size(), 1U);
  EXPECT_EQ(tech->requests[0].id, 9) << "the copy researched the template's tech";
  // A button copied alone keeps the context it points at.
  auto* alone = engine::Instantiate(button)->GetComponent<ExecuteServerMessageFunction>();
  EXPECT_EQ(alone->Context, rowContext);
  EXPECT_EQ(alone->FunctionName, "ResearchTech");
}

TEST_F(ActionFixture, ACopiedExecutantMakesATableOfItsOwnAndHasRunNothing) {
  auto* button = MakeUI("Button");
  auto* research = button->AddComponent<ExecuteServerMessageFunction>();
  research->Context = PanelWith({{"TechID", Value(7)}});
  research->FunctionName = "ResearchTech";
  // The original runs before it is copied, so it already has a table and a task that a careless
  // copy would take over.
  research->Execute();
  ASSERT_NE(research->CachedTask(), nullptr);
  // Holding the table keeps it alive, so its address cannot be used again by a new table and the
  // comparisons below mean what they say.
  const std::shared_ptr<ServerRelayFunctionMap> table = research->GetFunctionMap();

  auto* copied = engine::Instantiate(button)->GetComponent<ExecuteServerMessageFunction>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->CachedTask(), nullptr) << "a copy waits on no task of the original";
  ASSERT_NE(copied->GetFunctionMap(), nullptr);
  EXPECT_NE(copied->GetFunctionMap(), table) << "two executants never share a table";
  EXPECT_EQ(research->GetFunctionMap(), table) << "the original keeps its own";
  copied->Execute();
  ASSERT_EQ(tech->requests.size(), 2U);
  // Each executant holds the task of its own request, so neither button waits for the other's
  // reply.
  EXPECT_EQ(copied->CachedTask(), tech->requests[1].task);
  EXPECT_EQ(research->CachedTask(), tech->requests[0].task);
}

// --- server actions ---------------------------------------------------------------------------

std::string MessageOf(const std::shared_ptr<library::ITask<void>>& pTask) {
  // A null, unfinished or successful task gives an empty string, so comparing with a real message
  // also proves that the task failed.
  if (!pTask || !pTask->Exception()) return "";
  try {
    // An exception pointer cannot be read directly. It has to be thrown again to reach its
    // message.
    std::rethrow_exception(pTask->Exception());
  } catch (const std::exception& e) {
    return e.what();
  }
}

TEST_F(ActionFixture, TheServerExecutantKeepsTheTaskOfTheRequestAndIgnoresArguments) {
  auto* button = MakeUI("Button")->AddComponent<ExecuteServerMessageFunction>();
  button->Context = PanelWith({{"TechID", Value(7)}});
  button->FunctionName = "ResearchTech";
  // These become the arguments of the reference, but the action takes its id from the panel, so 7
  // is sent and neither 1 nor 2.
  button->OptionalParameters = "1,2";
  button->Execute();
  ASSERT_EQ(tech->requests.size(), 1U);
  EXPECT_EQ(tech->requests[0].verb, "UpgradeTech");
  EXPECT_EQ(tech->requests[0].id, 7);
  // Keeps the first task, because the button's next run replaces the one it has cached.
  auto sent = button->CachedTask();
  ASSERT_NE(sent, nullptr);
  EXPECT_FALSE(sent->IsFinished()) << "the button waits for the reply";
  // The test plays the server here by finishing the recorded request with an error.
  tech->requests[0].task->Done(std::make_exception_ptr(std::runtime_error("refused")));
  EXPECT_EQ(MessageOf(sent), "refused") << "an error reply fails the button's task";

  // The behaviour tree's action node runs it through its executant interface.
  behaviourtree::IGameFunctionExecutant* node = button;
  // The context is read when the action runs, so changing it between runs is enough to send id 8
  // with the same button and table.
  button->Context = PanelWith({{"TechID", Value(8)}});
  node->Execute();
  ASSERT_EQ(tech->requests.size(), 2U);
  EXPECT_EQ(tech->requests[1].id, 8);
  EXPECT_EQ(button->CachedTask(), tech->requests[1].task);

  // An unknown action answers null, and that null replaces the cached task. A waiting caller must
  // therefore be ready to find no task.
  button->Execute("Unregistered");
  EXPECT_EQ(button->CachedTask(), nullptr);
  button->CachedTask();
  // Parsing throws before there is a new result to store.
  EXPECT_THROW(button->Execute("(,)"), ActionReferenceError);
  EXPECT_EQ(button->CachedTask(), nullptr) << "a failed run leaves the cached task as it was";
}

TEST_F(ActionFixture, ResearchWithNothingToSendSucceedsAtOnce) {
  auto table = MakeGameFunctionTable<ServerRelayFunctionMap>();
  // Three panels give no id: one lacks the key, one holds text that is no number, and one is
  // missing altogether. Like the busy queue after them, they answer with a finished task without
  // error, not with null, so a waiting button is released.
  auto missing = table->Call("ResearchTech", PanelWith({{"Other", Value(1)}}));
  auto textual = table->Call("ResearchTech", PanelWith({{"TechID", Value("seven")}}));
  auto noContext = table->Call("ResearchTech", nullptr);
  tech->busy = true;
  auto busy = table->Call("ResearchTech", PanelWith({{"TechID", Value(3)}}));
  for (const auto& task : std::vector<std::shared_ptr<library::ITask<void>>>{missing, textual, noContext, busy}) {
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->IsFinished());
    EXPECT_EQ(task->Exception(), nullptr);
  }
  EXPECT_TRUE(tech->requests.empty());
  // The panel below has no cost, and a missing cost would open the prompt. Turning confirmations
  // off lets the request go out at once, while the queue is still marked busy.
  store->confirmationsOff = true;
  table->Call("ResearchTechInstant", PanelWith({{"TechID", Value(3)}}));
  ASSERT_EQ(tech->requests.size(), 1U) << "the instant research skips the busy queue check";
  EXPECT_EQ(tech->requests[0].verb, "UpgradeTechNow");
}

// The declared context keys travel with the table: one entry per context action, in the order of
// registration, and the key a declaration names is the one its action reads.
TEST_F(ActionFixture, EveryContextActionDeclaresTheKeysItsPanelMustHold) {
  auto table = MakeGameFunctionTable<ServerRelayFunctionMap>();
  const auto& declared = ServerRelayFunctionMap::ExpectedKeys();
  ASSERT_EQ(declared.size(), 20U);
  // The declared names are checked against the registered ones, so a misspelt or removed action
  // would be noticed.
  const std::vector<std::string> names = table->GetFunctionNames();
  std::vector<std::string> declaredNames;
  for (const auto& [name, keys] : declared) {
    declaredNames.push_back(name);
    EXPECT_FALSE(keys.empty()) << name;
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is registered";
    // Each entry has the form key, colon, type. Without the colon the cut further down would not
    // find where the key ends.
    for (const std::string& key : keys) EXPECT_NE(key.find(':'), std::string::npos) << name << ": " << key;
  }
  EXPECT_EQ(declaredNames.front(), "BuyGeneralStoreItem");
  EXPECT_EQ(declaredNames.back(), "RescueMerc");
  EXPECT_EQ(declared.at("ResearchTech"), (std::vector<std::string>{"TechID:long"}));
  EXPECT_EQ(declared.at("ResearchTechInstant"), (std::vector<std::string>{"TechID:long", "TechPremiumCost:long"}));
  EXPECT_EQ(declared.at("UpgradeSkill"),
            (std::vector<std::string>{"Owner/ID :int", "Context :SkillData", "ContextInstance :SkillInstance"}));
  EXPECT_FALSE(declared.contains("Test")) << "plain actions declare nothing";

  // The key part of "TechID:long" is what ResearchTech reads: a panel holding it sends the research.
  const std::string& techKey = declared.at("ResearchTech").front();
  // For "TechID:long" the colon is at index 6, so this keeps "TechID".
  const std::string keyName = techKey.substr(0, techKey.find(':'));
  // Using the declared key to fill the panel ties the declaration to the code: if the action read
  // another key, nothing would be sent.
  table->Call("ResearchTech", PanelWith({{keyName, Value(int64_t{3})}}));
  ASSERT_EQ(tech->requests.size(), 1U);
}

struct GoldCase {
  // Also serves as the test's name in the suite, so it must be unique and hold only characters
  // that a test name allows.
  std::string label;
  library::ValueDictionary panel;
  int64_t threshold;
  bool confirmationsOff;
  // Whether the player must be asked before the request is sent.
  bool prompt;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const GoldCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class GoldConfirmation : public ActionFixture, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldConfirmation, AsksBeforeSpendingUnlessTheCostIsKnownAndSmallOrConfirmationsAreOff) {
  store->threshold = GetParam().threshold;
  store->confirmationsOff = GetParam().confirmationsOff;
  library::ValueDictionary values = GetParam().panel;
  // Every panel gets an id, so a request that is not sent is due to the prompt and not to missing
  // data. The values are copied first because the parameter is const.
  values.insert_or_assign("TechID", Value(11));
  auto table = MakeGameFunctionTable<ServerRelayFunctionMap>();
  auto task = table->Call("ResearchTechInstant", PanelWith(values));
  ASSERT_NE(task, nullptr);
  if (!GetParam().prompt) {
    EXPECT_TRUE(Commands().empty());
    ASSERT_EQ(tech->requests.size(), 1U);
    // With nothing to confirm, the caller gets the very task of the request and no wrapper around
    // it.
    EXPECT_EQ(task, tech->requests[0].task) << "the request's own task";
    return;
  }
  EXPECT_TRUE(tech->requests.empty()) << "nothing is sent before the player confirms";
  ASSERT_EQ(windows->stack.Prompts().size(), 1U);
  // The caller's task already exists while the prompt is open and stays unfinished until the
  // player answers.
  EXPECT_FALSE(task->IsFinished());
}

// A cost equal to the threshold does not ask: 100 passes and 101 prompts. Costs given as text
// count too, so "250" asks and "25" does not. "15k" asks, which it would not if it were read as
// 15. A missing cost asks as well. With confirmations off, none of these ask. "Cost" is preferred
// to "TechPremiumCost": with 400 and 40 present, 400 decides.
INSTANTIATE_TEST_SUITE_P(
    Costs, GoldConfirmation,
    ::testing::Values(GoldCase{"below", {{"Cost", Value(int64_t{50})}}, 100, false, false},
                      GoldCase{"at", {{"Cost", Value(int64_t{100})}}, 100, false, false},
                      GoldCase{"above", {{"Cost", Value(int64_t{101})}}, 100, false, true},
                      GoldCase{"aboveButOff", {{"Cost", Value(int64_t{5000})}}, 100, true, false},
                      GoldCase{"plainText", {{"Cost", Value("250")}}, 100, false, true},
                      GoldCase{"plainTextBelow", {{"Cost", Value("25")}}, 100, false, false},
                      GoldCase{"thousandsText", {{"Cost", Value("15k")}}, 100, false, true},
                      GoldCase{"thousandsTextOff", {{"Cost", Value("15k")}}, 100, true, false},
                      GoldCase{"missing", {}, 100, false, true},
                      GoldCase{"missingOff", {}, 100, true, false},
                      GoldCase{"premiumCostKey", {{"TechPremiumCost", Value(int64_t{40})}}, 100, false, false},
                      GoldCase{"costWinsOverPremiumCost",
                               {{"Cost", Value(int64_t{400})}, {"TechPremiumCost", Value(int64_t{40})}},
                               100,
                               false,
                               true}),
    [](const ::testing::TestParamInfo<GoldCase>& pInfo) { return pInfo.param.label; });

TEST_F(ActionFixture, TheGoldPromptAsksWithItsTextsAndSendsOnlyOnConfirm) {
  auto table = MakeGameFunctionTable<ServerRelayFunctionMap>();
  auto task = table->Call("ResearchTechInstant", PanelWith({{"TechID", Value(11)}, {"Cost", Value(int64_t{500})}}));
  ASSERT_EQ(windows->stack.Prompts().size(), 1U);
  EXPECT_EQ(Commands()[0].scene, "PromptUI");
  EXPECT_EQ(Commands()[0].layer, "Popup");
  const auto prompt = windows->stack.Prompts()[0];
  EXPECT_EQ(prompt->promptType, PromptType::PremiumCurrency);
  EXPECT_EQ(prompt->title, "Spend gold?");
  EXPECT_EQ(prompt->content, "Really?");
  EXPECT_TRUE(prompt->showCloseButton);
  ASSERT_EQ(prompt->buttons.size(), 2U);
  // Cancel comes first and confirm second. The later tests press the buttons by these positions,
  // so changing the order would swap their meaning.
  EXPECT_EQ(prompt->buttons[0].type, PromptButtonType::Negative);
  EXPECT_EQ(prompt->buttons[0].text, "Cancel");
  EXPECT_EQ(prompt->buttons[1].type, PromptButtonType::Positive);
  EXPECT_EQ(prompt->buttons[1].text, "Confirm");

  // Pressing confirm is what sends the request. The task handed out earlier stays open until the
  // reply arrives and then finishes with it.
  prompt->buttons[1].action();
  ASSERT_EQ(tech->requests.size(), 1U);
  EXPECT_EQ(tech->requests[0].verb, "UpgradeTechNow");
  EXPECT_EQ(tech->requests[0].id, 11);
  EXPECT_FALSE(task->IsFinished());
  tech->requests[0].task->Done();
  EXPECT_TRUE(task->IsFinished());
  EXPECT_EQ(task->Exception(), nullptr);

  auto refused = table->Call("ResearchTechInstant", PanelWith({{"TechID", Value(12)}}));
  ASSERT_EQ(windows->stack.Prompts().size(), 2U) << "a missing cost asks";
  windows->stack.Prompts()[1]->buttons[1].action();
  ASSERT_EQ(tech->requests.size(), 2U);
  // An error reply must travel through the prompt's task to the original caller, with its message
  // intact.
  tech->requests[1].task->Done(std::make_exception_ptr(std::runtime_error("error reply")));
  EXPECT_EQ(MessageOf(refused), "error reply");
}

TEST_F(ActionFixture, ADeclinedOrUnshowableGoldPromptSendsNothingAndFails) {
  auto table = MakeGameFunctionTable<ServerRelayFunctionMap>();
  auto declined = table->Call("ResearchTechInstant", PanelWith({{"TechID", Value(11)}}));
  ASSERT_EQ(windows->stack.Prompts().size(), 1U);
  windows->stack.Prompts()[0]->buttons[0].action();
  EXPECT_EQ(MessageOf(declined), "Cancelled");
  // The first answer settles the task. A confirm pressed after the cancel neither sends a request
  // nor changes the result.
  windows->stack.Prompts()[0]->buttons[1].action();  // a late confirm changes nothing
  EXPECT_EQ(MessageOf(declined), "Cancelled");

  // The panel went away while the prompt was open: nothing to send.
  auto* panel = PanelWith({{"TechID", Value(13)}});
  auto orphan = table->Call("ResearchTechInstant", panel);
  // Destroys the panel between the question and the answer, so the confirm action must notice that
  // its context is gone. The task then finishes without error, as for other calls with nothing to
  // send. The panel pointer must not be used after this line.
  engine::DestroyImmediate(panel->gameObject());
  ASSERT_EQ(windows->stack.Prompts().size(), 2U);
  windows->stack.Prompts()[1]->buttons[1].action();
  EXPECT_TRUE(orphan->IsFinished());
  EXPECT_EQ(orphan->Exception(), nullptr);

  // Without a stack the question cannot be asked. The task fails at once with its own message, so
  // the caller does not wait for an answer that cannot come, and no gold is spent unasked.
  windows->current = nullptr;
  auto unshown = table->Call("ResearchTechInstant", PanelWith({{"TechID", Value(11)}}));
  EXPECT_EQ(MessageOf(unshown), ServerRelayFunctionMap::PROMPT_UNAVAILABLE);
  // Covers the whole test: not one of the three ways out sent a request.
  EXPECT_TRUE(tech->requests.empty());
}

TEST_F(ActionFixture, KickingAReinforcementSendsTheLocalPlayersIdAndTheMarchsId) {
  auto kicker = std::make_shared<testing::RecordingKicker>(taskRunner);
  container.BindInstance<IReinforcementKicker>(kicker);
  // The data center is one shared instance for the process, so this test creates it and has to
  // destroy it at the end, or it would leak into other tests.
  library::DataCenter::Create();
  auto center = library::DataCenter::Instance();
  container.BindInstance<library::IDataCenter>(center);
  auto table = MakeGameFunctionTable<ServerRelayFunctionMap>();

  auto noUser = table->Call("KickReinforcingPlayer", PanelWith({{"ArmyID", Value(int64_t{900})}}));
  EXPECT_TRUE(noUser->IsFinished() && noUser->Exception() == nullptr);
  EXPECT_TRUE(kicker->kicks.empty()) << "nothing to send without a local player";

  auto record = std::make_shared<playertest::TestUserRecord>();
  record->user = std::make_shared<UserInfo>(42, "Me", 1);
  // The user is published after the table was made and used once. The next calls find it, so the
  // table looks the player up on each call.
  center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
  // Both keys are present with different values, so 900 in the result shows that "ArmyID" is
  // preferred to "ID". The panel with only "Army" holds neither key and sends nothing.
  auto byArmy = table->Call("KickReinforcingPlayer", PanelWith({{"ArmyID", Value(int64_t{900})}, {"ID", Value(int64_t{1})}}));
  auto byId = table->Call("KickReinforcingPlayer", PanelWith({{"ID", Value(int64_t{901})}}));
  auto none = table->Call("KickReinforcingPlayer", PanelWith({{"Army", Value(int64_t{902})}}));
  ASSERT_EQ(kicker->kicks.size(), 2U);
  EXPECT_EQ(kicker->kicks[0].player, 42);
  EXPECT_EQ(kicker->kicks[0].army, 900) << "ArmyID first";
  EXPECT_EQ(kicker->kicks[1].army, 901) << "then ID";
  EXPECT_TRUE(none->IsFinished() && none->Exception() == nullptr);
  EXPECT_FALSE(byArmy->IsFinished());
  kicker->kicks[0].task->SetException(std::make_exception_ptr(std::runtime_error("error reply")));
  EXPECT_EQ(MessageOf(byArmy), "error reply");
  // The kicker's task carries a value, while the caller's task only reports that it finished.
  kicker->kicks[1].task->Set(901);
  EXPECT_TRUE(byId->IsFinished() && byId->Exception() == nullptr);
  // Drops the test's own pointer before the shared instance is destroyed.
  center.reset();
  library::DataCenter::Destroy();
}

TEST_F(ActionFixture, TheTestActionsFinishAfterTheirGameTime) {
  auto table = MakeGameFunctionTable<ServerRelayFunctionMap>();
  auto one = table->Call("Test", nullptr);
  auto two = table->Call("Test2(x)", PanelWith({}));
  // After two steps 1.2 of game time has passed, which is enough for "Test" but not for "Test2".
  // After four steps, at 2.4, both are done. The time comes from the stepped engine, so the test
  // does not really wait.
  engine.Step(0.6F);
  engine.Step(0.6F);
  EXPECT_TRUE(one->IsFinished());
  EXPECT_FALSE(two->IsFinished());
  engine.Step(0.6F);
  engine.Step(0.6F);
  EXPECT_TRUE(two->IsFinished());
  EXPECT_EQ(two->Exception(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
