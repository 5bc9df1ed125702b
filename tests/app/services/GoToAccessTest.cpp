/*
 * Presses a go-to button component and checks which request leaves it. A model context, held by
 * the button or found in the scene, is read first: its Condition key leads to a condition look-up,
 * otherwise a key override sends the value found under that key, and with neither the context
 * itself goes. Without a context the go-to type picks a table look-up or a script start. Fakes
 * record look-ups, searches, navigation calls and started scripts. The fixture installs them in
 * static slots before each test and resets those slots afterwards.
 */
#include "app/services/GoToAccess.h"

#include <gtest/gtest.h>

#include "tests/app/NullGameData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IGoToNavigation.h"
#include "app/services/IScriptingManager.h"
#include "core/IUIModelContext.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;

// The record is filled while still mutable and then shared as const, so a test can compare
// pointers to see that a request carries the table's own record.
std::shared_ptr<const data::ConditionData> MakeCondition(const std::string& pReference) {
  auto condition = std::make_shared<data::ConditionData>();
  condition->Reference = pReference;
  return condition;
}
std::shared_ptr<const data::TechData> MakeTech(const std::string& pName) {
  auto tech = std::make_shared<data::TechData>();
  tech->TechName = pName;
  return tech;
}
std::shared_ptr<const data::ObjectiveData> MakeObjectives(const std::string& pReference) {
  auto objectives = std::make_shared<data::ObjectiveData>();
  objectives->Reference = pReference;
  return objectives;
}

// Three tables; every look-up is recorded as "<table>:<reference>".
class FakeGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    lookups.push_back("Conditions:" + pReference);
    return Find(conditions, pReference);
  }
  std::shared_ptr<const data::TechData> GetTech(const std::string& pReference) const override {
    lookups.push_back("Tech:" + pReference);
    return Find(techs, pReference);
  }
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const override {
    lookups.push_back("Objectives:" + pName);
    return Find(objectives, pName);
  }

  std::map<std::string, std::shared_ptr<const data::ConditionData>> conditions;
  std::map<std::string, std::shared_ptr<const data::TechData>> techs;
  std::map<std::string, std::shared_ptr<const data::ObjectiveData>> objectives;
  // Mutable because the look-ups of the interface are const and still have to leave a trace here.
  mutable std::vector<std::string> lookups;

 private:
  // Answers null for a key that is absent and, unlike operator[], adds no entry to the table.
  template <class T>
  static std::shared_ptr<const T> Find(const std::map<std::string, std::shared_ptr<const T>>& pTable,
                                       const std::string& pKey) {
    auto it = pTable.find(pKey);
    return it == pTable.end() ? nullptr : it->second;
  }
};

// A model context over one dictionary: the key itself without recursion; with recursion also
// the nested dictionaries, depth first. Every search is recorded with its mode.
class FakeModelContext final : public library::IUIModelContext {
 public:
  void SetValue(const std::string& pKey, const Value& pValue) override { (*blackboard)[pKey] = pValue; }
  // The output is cleared before searching, so after a miss the caller sees null and not the value
  // it passed in.
  bool SearchWithKey(const std::string& pKey, Value& pReturn, bool allowRecursiveSearch) override {
    searches.push_back(pKey + (allowRecursiveSearch ? ":recursive" : ":flat"));
    pReturn = Value();
    if (blackboard->contains(pKey)) {
      pReturn = blackboard->at(pKey);
      return true;
    }
    // The top level has been checked in full by now, so a key there wins over the same key nested
    // in an earlier entry.
    return allowRecursiveSearch && Walk(*blackboard, pKey, pReturn);
  }

  ValueDictionaryPtr blackboard = std::make_shared<ValueDictionary>();
  std::vector<std::string> searches;

 private:
  static bool Walk(const ValueDictionary& pDictionary, const std::string& pKey, Value& pReturn) {
    for (const auto& [key, value] : pDictionary) {
      if (key == pKey) {
        pReturn = value;
        return true;
      }
      // A nested dictionary is searched to its bottom before the next sibling is compared, so a
      // deep match in an early entry beats a shallow one in a later entry.
      if (const auto& nested = value.AsDictionary(); nested && Walk(*nested, pKey, pReturn)) return true;
    }
    return false;
  }
};

// A model context that is a component of the scene (a list row's context), over its own
// dictionary: a copy of the row starts empty.
class SceneContext final : public engine::Cloneable<SceneContext>, public library::IUIModelContext {
 public:
  SceneContext() = default;
  // Copies only the component base and lets blackboard take its default initialiser, which gives
  // the copy a new, empty dictionary. A defaulted copy constructor would share the pointer, and a
  // value set for one row would then show up in the others.
  SceneContext(const SceneContext& pOther) : Cloneable(pOther) {}
  void SetValue(const std::string& pKey, const Value& pValue) override { (*blackboard)[pKey] = pValue; }
  // The recursion flag has no effect here, as the row tests store their key at the top level.
  bool SearchWithKey(const std::string& pKey, Value& pReturn, bool) override {
    pReturn = Value();
    if (!blackboard->contains(pKey)) return false;
    pReturn = blackboard->at(pKey);
    return true;
  }
  ValueDictionaryPtr blackboard = std::make_shared<ValueDictionary>();
};

// A context that only takes values: it keeps the interface's default search.
class WriteOnlyContext final : public library::IUIModelContext {
 public:
  void SetValue(const std::string&, const Value&) override {}
};

// The two overloads are recorded apart because they mean different requests: one passes a model
// context on as it is, the other passes a dictionary with the target under "Context". Keeping the
// pointers lets tests check that the very same object arrived.
class RecordingNavigation final : public IGoToNavigation {
 public:
  void HandleGoTo(const std::shared_ptr<library::IUIModelContext>& pRequirementContext) override {
    contexts.push_back(pRequirementContext);
  }
  void HandleGoTo(const ValueDictionaryPtr& pContext) override { dictionaries.push_back(pContext); }

  size_t Calls() const { return contexts.size() + dictionaries.size(); }

  std::vector<std::shared_ptr<library::IUIModelContext>> contexts;
  std::vector<ValueDictionaryPtr> dictionaries;
};

struct StartedScript {
  std::string path;
  ValueDictionaryPtr parameters;
  // Only whether a callback was given is kept, as the tests never run one.
  bool hasCallback = false;
};

class RecordingScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string& pEventName, const std::vector<Value>&) override {
    events.push_back(pEventName);
  }
  void StartScriptProcess(const std::string& pScriptPath, const ValueDictionaryPtr& pParameters,
                          const ReturnCallback& pOnScriptReturnCallback) override {
    started.push_back({pScriptPath, pParameters, !pOnScriptReturnCallback.IsEmpty()});
  }
  // Kept so that a test can show that starting a script does not also send a global event.
  std::vector<std::string> events;
  std::vector<StartedScript> started;
};

// Keeps only the event sending: the interface's default start.
class EventOnlyScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string&, const std::vector<Value>&) override {}
};

class GoToAccessTest : public ::testing::Test {
 protected:
  // Navigation is installed for each test, but game data and scripts are left unbound. The tests
  // bind those themselves, since when and whether they are bound is part of what is checked.
  void SetUp() override {
    GameContainer::SetDiContainer(&container);
    GoToNavigation::Install(navigation);
    oldLineSink = Debug::SetLineSink([this](const LogLine& pLine) {
      // Only errors are collected, so an empty list still allows for warnings or lower messages.
      if (pLine.level == LogLevel::Error) errors.emplace_back(pLine.message);
    });
  }
  // The sink holds this fixture and the container is passed as a raw pointer to a member. TearDown
  // runs before the members are destroyed, which is the last moment to take them out of the static
  // slots.
  void TearDown() override {
    Debug::SetLineSink(oldLineSink);
    GoToNavigation::Install(nullptr);
    GameContainer::SetDiContainer(nullptr);
  }
  using GameContainer = library::GameContainer;

  // Call this before MakeAccess where the button needs the tables: the button resolves game data
  // in its Start and does not pick up a later binding.
  void BindGameData() { GameContainer::Bind<IGameData>(gameData); }
  void BindScripts() { GameContainer::Bind<IScriptingManager>(scripts); }

  // A started component (its Start ran on the first frame).
  GoToAccess* MakeAccess(std::shared_ptr<library::IUIModelContext> pContext = nullptr) {
    auto* object = engine::GameObject::Create("GoToButton");
    auto* access = object->AddComponent<GoToAccess>();
    // Set before the frame runs, so the button already has its context when Start is called.
    access->objectModelContext = std::move(pContext);
    // One frame of 1/30 second runs Start. Without it the game data would not be resolved, and a
    // GoTo that needs a look-up would end in an error.
    engine.Step(1.0f / 30);
    return access;
  }
  std::shared_ptr<FakeModelContext> MakeContext() { return std::make_shared<FakeModelContext>(); }

  // The "Context" of the one dictionary request made so far.
  const Value& SentTarget() {
    EXPECT_EQ(navigation->dictionaries.size(), 1u);
    EXPECT_TRUE(navigation->contexts.empty());
    const auto& request = navigation->dictionaries.at(0);
    EXPECT_EQ(request->size(), 1u) << "the request holds its one entry \"Context\"";
    return request->at("Context");
  }

  engine::Engine engine;
  di::Container container;
  std::shared_ptr<FakeGameData> gameData = std::make_shared<FakeGameData>();
  std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
  std::shared_ptr<RecordingScripts> scripts = std::make_shared<RecordingScripts>();
  std::vector<std::string> errors;
  Debug::LineSink oldLineSink;
};

// --- With a model context -------------------------------------------------------------------

TEST_F(GoToAccessTest, ConditionKeyOfTheContextSendsItsConditionSet) {
  auto known = MakeCondition("BuildBarracks");
  gameData->conditions["BuildBarracks"] = known;
  gameData->conditions["7"] = MakeCondition("7");
  BindGameData();

  struct Case {
    const char* name;
    Value stored;
    const char* lookedUp;
    std::shared_ptr<const data::ConditionData> expected;
  };
  // The expected pointer separates two outcomes that both send a request: a known id carries the
  // table's record, an unknown one carries null. The stored number 7 has to reach the table as the
  // text "7".
  const std::vector<Case> cases = {
      {"known id", Value("BuildBarracks"), "BuildBarracks", known},
      // A number converts to its text, as the typed key search converts it.
      {"number as id", Value(7), "7", gameData->conditions["7"]},
      // The table does not know it: the request still goes, with an empty target.
      {"unknown id", Value("NoSuchCondition"), "NoSuchCondition", nullptr},
      {"empty id", Value(""), "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    navigation->dictionaries.clear();
    navigation->contexts.clear();
    gameData->lookups.clear();
    auto context = MakeContext();
    context->SetValue("Condition", c.stored);
    auto* access = MakeAccess(context);
    access->contextKeyOverride = "Target";  // "Condition" comes first
    access->GoTo();

    // Exactly one look-up, and only in the condition table.
    EXPECT_EQ(gameData->lookups, std::vector<std::string>{std::string("Conditions:") + c.lookedUp});
    // A single flat search: once Condition is found, the override "Target" is not searched for at
    // all.
    EXPECT_EQ(context->searches, std::vector<std::string>{"Condition:flat"});
    const Value& target = SentTarget();
    if (c.expected) {
      EXPECT_EQ(target.AsRecord<data::ConditionData>(), c.expected) << "the table's own record, not a copy";
    } else {
      EXPECT_TRUE(target.IsNull());
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(GoToAccessTest, ConditionKeyThatIsNoTextOrOnlyNestedIsNotACondition) {
  BindGameData();
  struct Case {
    const char* name;
    void (*fill)(FakeModelContext&);
  };
  // Only a value that converts to text counts as a condition id. A dictionary does not, and
  // neither does a finished ConditionData record. The nested case holds a perfectly good id, but
  // the search for Condition is flat and does not reach it.
  const std::vector<Case> cases = {
      {"Condition holds a dictionary",
       [](FakeModelContext& c) { c.SetValue("Condition", Value::NewDictionary()); }},
      {"Condition holds a record",
       [](FakeModelContext& c) {
         c.SetValue("Condition", Value::Record(std::make_shared<data::ConditionData>()));
       }},
      {"Condition only in a nested dictionary",
       [](FakeModelContext& c) {
         auto nested = std::make_shared<ValueDictionary>();
         (*nested)["Condition"] = Value("BuildBarracks");
         c.SetValue("Quest", Value(nested));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    navigation->dictionaries.clear();
    navigation->contexts.clear();
    auto context = MakeContext();
    c.fill(*context);
    MakeAccess(context)->GoTo();
    // Not a condition: without an override the model context itself goes.
    EXPECT_TRUE(gameData->lookups.empty());
    ASSERT_EQ(navigation->contexts.size(), 1u);
    // The same context object is passed on, and the empty dictionaries list shows that it was not
    // wrapped in a request as well.
    EXPECT_EQ(navigation->contexts[0], context);
    EXPECT_TRUE(navigation->dictionaries.empty());
  }
}

TEST_F(GoToAccessTest, WithoutKeyOverrideTheModelContextItselfGoes) {
  BindGameData();
  auto context = MakeContext();
  context->SetValue("Target", Value("Forge"));
  auto* access = MakeAccess(context);
  access->reference = "BuildBarracks";  // ignored while a model context is set
  access->goToType = GoToType::PlayerVariableBoost;
  // Bound on purpose: with a scripting manager available, an empty started list shows that the
  // go-to type was not followed, and not merely that there was nothing to start a script with.
  BindScripts();
  access->GoTo();

  ASSERT_EQ(navigation->contexts.size(), 1u);
  EXPECT_EQ(navigation->contexts[0], context);
  EXPECT_TRUE(navigation->dictionaries.empty());
  EXPECT_TRUE(scripts->started.empty());
  EXPECT_TRUE(gameData->lookups.empty());
}

TEST_F(GoToAccessTest, KeyOverrideSendsTheValueFoundByTheRecursiveSearch) {
  // No game data is bound in this test, because a value found by the override is sent as it is and
  // needs no table.
  auto nested = std::make_shared<ValueDictionary>();
  auto building = std::make_shared<ValueDictionary>();
  (*nested)["Building"] = Value(building);
  auto context = MakeContext();
  context->SetValue("Panel", Value(nested));
  context->SetValue("Level", Value(int64_t{12}));

  struct Case {
    const char* key;
    Value expected;
  };
  const std::vector<Case> cases = {
      {"Building", Value(building)},  // two levels down: the same dictionary object
      {"Level", Value(int64_t{12})},  // the stored value unconverted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    navigation->dictionaries.clear();
    // One context serves both cases, so its recorded searches have to be emptied for the exact
    // comparison below.
    context->searches.clear();
    auto* access = MakeAccess(context);
    access->contextKeyOverride = c.key;
    access->GoTo();
    // The order matters: the flat search for Condition has to miss before the override is
    // searched, and only the override goes into nested dictionaries.
    EXPECT_EQ(context->searches, (std::vector<std::string>{"Condition:flat", std::string(c.key) + ":recursive"}));
    EXPECT_EQ(SentTarget(), c.expected);
  }
  EXPECT_TRUE(navigation->contexts.empty());
}

TEST_F(GoToAccessTest, KeyOverrideNotFoundDoesNothing) {
  BindGameData();
  auto context = MakeContext();
  // Gives the recursive search a nested dictionary to enter before it reports that the key is
  // missing.
  context->SetValue("Panel", Value::NewDictionary());
  auto* access = MakeAccess(context);
  access->contextKeyOverride = "Missing";
  access->GoTo();
  EXPECT_EQ(navigation->Calls(), 0u);
  EXPECT_TRUE(gameData->lookups.empty());
  EXPECT_TRUE(errors.empty()) << "a key that is not there is not an error";

  // A context without key search finds nothing either; without an override it still goes.
  auto writeOnly = std::make_shared<WriteOnlyContext>();
  auto* other = MakeAccess(writeOnly);
  other->contextKeyOverride = "Target";
  other->GoTo();
  EXPECT_EQ(navigation->Calls(), 0u);
  // The same button with only its override removed now sends the context, which pins the silence
  // before on the missing key.
  other->contextKeyOverride.clear();
  other->GoTo();
  ASSERT_EQ(navigation->contexts.size(), 1u);
  EXPECT_EQ(navigation->contexts[0], writeOnly);
}

TEST_F(GoToAccessTest, DefaultKeySearchFindsNothingAndClearsTheOutput) {
  WriteOnlyContext context;
  // Starts with a value so that the test can tell a cleared output from one that was never
  // touched.
  Value found("stale");
  EXPECT_FALSE(context.SearchWithKey("Condition", found, true));
  EXPECT_TRUE(found.IsNull());
}

// --- Without a model context, by go-to type -------------------------------------------------

TEST_F(GoToAccessTest, EachTypeLooksInItsOwnTable) {
  // The same reference in every table: each type must send its own table's record.
  auto condition = MakeCondition("Shared");
  auto tech = MakeTech("Shared");
  auto objectives = MakeObjectives("Shared");
  gameData->conditions["Shared"] = condition;
  gameData->techs["Shared"] = tech;
  gameData->objectives["Shared"] = objectives;
  BindGameData();

  struct Case {
    GoToType type;
    const char* lookup;
    // A pointer to const void can hold any of the three record types, so one case table serves
    // them all; the comparison is then by address.
    std::shared_ptr<const void> expected;
  };
  const std::vector<Case> cases = {
      {GoToType::Condition, "Conditions:Shared", condition},
      {GoToType::Tech, "Tech:Shared", tech},
      {GoToType::Objective, "Objectives:Shared", objectives},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    navigation->dictionaries.clear();
    gameData->lookups.clear();
    auto* access = MakeAccess();
    access->goToType = c.type;
    access->reference = "Shared";
    access->GoTo();
    // The reference exists in all three tables, so a look-up in a wrong table would also find
    // something; the recorded name shows which table was asked.
    EXPECT_EQ(gameData->lookups, std::vector<std::string>{c.lookup});
    const Value& target = SentTarget();
    // Read as an untyped RecordValue, since the record's type differs from case to case.
    const auto* record = target.GetIf<library::RecordValue>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->object, c.expected);
  }
  EXPECT_EQ(MakeAccess()->goToType, GoToType::Condition) << "the default type";
  EXPECT_TRUE(errors.empty());
}

// Differs from a Condition key in a model context, where an unknown id still sends a request with
// a null target. Here, with the reference set on the button itself, a miss sends nothing and is
// not logged as an error.
TEST_F(GoToAccessTest, UnknownTargetOfEachTypeDoesNothing) {
  gameData->conditions["Known"] = MakeCondition("Known");
  gameData->techs["Known"] = MakeTech("Known");
  gameData->objectives["Known"] = MakeObjectives("Known");
  BindGameData();
  for (GoToType type : {GoToType::Condition, GoToType::Tech, GoToType::Objective}) {
    for (const char* reference : {"Unknown", ""}) {
      SCOPED_TRACE(std::string(EnumName(type)) + " '" + reference + "'");
      auto* access = MakeAccess();
      access->goToType = type;
      access->reference = reference;
      access->GoTo();
      EXPECT_EQ(navigation->Calls(), 0u);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(GoToAccessTest, PlayerVariableBoostStartsTheHandlerScript) {
  BindScripts();  // no game data: the script needs none
  auto* access = MakeAccess();
  access->goToType = GoToType::PlayerVariableBoost;
  access->reference = "FinishForFreeBuildingSeconds";
  access->GoTo();

  ASSERT_EQ(scripts->started.size(), 1u);
  const auto& started = scripts->started[0];
  EXPECT_EQ(started.path, "Assets/ScriptsLua/Ashveld/Function/GoTo_Handler");
  ASSERT_NE(started.parameters, nullptr);
  // Copied into a vector of pairs so that keys, values and their order are compared at once:
  // requirementType has to come before requirement.
  std::vector<std::pair<std::string, Value>> parameters(started.parameters->begin(), started.parameters->end());
  EXPECT_EQ(parameters, (std::vector<std::pair<std::string, Value>>{
                            {"requirementType", Value("PlayerVariableBoost")},
                            {"requirement", Value("FinishForFreeBuildingSeconds")},
                        }));
  // The button does not wait for an answer from the script.
  EXPECT_FALSE(started.hasCallback);
  EXPECT_EQ(navigation->Calls(), 0u);
  EXPECT_TRUE(scripts->events.empty());
  EXPECT_TRUE(errors.empty());

  // Each press starts its own process with its own parameters.
  const ValueDictionaryPtr firstParameters = started.parameters;
  // This press appends to scripts->started and may move its elements, so the reference started
  // must not be used from here on. firstParameters was copied out beforehand; holding it also
  // keeps the first dictionary alive, so the second one cannot turn up at the same address.
  access->GoTo();
  ASSERT_EQ(scripts->started.size(), 2u);
  EXPECT_NE(scripts->started[1].parameters, firstParameters);
}

// --- Missing services and bad scene data ------------------------------------------------------

TEST_F(GoToAccessTest, NoNavigationInstalledLogsAndDoesNothingElse) {
  // Takes out the navigation that SetUp installed.
  GoToNavigation::Install(nullptr);
  gameData->conditions["Known"] = MakeCondition("Known");
  BindGameData();
  BindScripts();

  // The three presses that follow take the three routes that need navigation: a condition from the
  // context, the context itself, and a look-up by type. Each adds one error, which makes the 3
  // expected below.
  auto withCondition = MakeContext();
  withCondition->SetValue("Condition", Value("Known"));
  MakeAccess(withCondition)->GoTo();
  MakeAccess(MakeContext())->GoTo();
  auto* byType = MakeAccess();
  byType->reference = "Known";
  byType->GoTo();

  ASSERT_EQ(errors.size(), 3u);
  for (const auto& error : errors) EXPECT_NE(error.find("no go-to navigation is installed"), std::string::npos);
  EXPECT_EQ(navigation->Calls(), 0u);

  // The player-variable boost needs no navigation.
  byType->goToType = GoToType::PlayerVariableBoost;
  byType->GoTo();
  EXPECT_EQ(scripts->started.size(), 1u);
  // Still 3: the script route does not ask for navigation and so adds no error.
  EXPECT_EQ(errors.size(), 3u);

  // Installed later: the same component now reaches it.
  GoToNavigation::Install(navigation);
  // Navigation is fetched on each press and not remembered from Start, so the button that failed
  // before works without being started again.
  byType->goToType = GoToType::Condition;
  byType->GoTo();
  EXPECT_EQ(navigation->dictionaries.size(), 1u);
}

TEST_F(GoToAccessTest, GameDataIsResolvedAtStart) {
  gameData->conditions["Known"] = MakeCondition("Known");
  // Started before the game data was bound.
  auto* early = MakeAccess();
  auto context = MakeContext();
  context->SetValue("Condition", Value("Known"));
  auto* earlyWithContext = MakeAccess(context);
  BindGameData();
  // Creating this button steps the engine once more, but the two earlier ones have already had
  // their Start and stay without game data.
  auto* late = MakeAccess();
  EXPECT_EQ(early->GameData(), nullptr);
  EXPECT_EQ(earlyWithContext->GameData(), nullptr);
  EXPECT_EQ(late->GameData(), gameData);

  late->reference = "Known";
  late->GoTo();
  EXPECT_EQ(navigation->dictionaries.size(), 1u);
  EXPECT_TRUE(errors.empty());

  // Without game data no look-up can be made: the request is dropped with an error rather
  // than sent as if the target were unknown.
  early->reference = "Known";
  for (GoToType type : {GoToType::Condition, GoToType::Tech, GoToType::Objective}) {
    early->goToType = type;
    early->GoTo();
  }
  // The fourth error. An unknown id in a context would go out with a null target, so missing game
  // data has to be told apart from a miss in the table.
  earlyWithContext->GoTo();
  EXPECT_EQ(navigation->dictionaries.size(), 1u);
  EXPECT_TRUE(navigation->contexts.empty());
  ASSERT_EQ(errors.size(), 4u);
  for (const auto& error : errors) {
    EXPECT_NE(error.find("no game data"), std::string::npos);
    // The message names the id that was asked for, which helps to find the button concerned.
    EXPECT_NE(error.find("\"Known\""), std::string::npos);
  }
}

// A button copied from a template keeps its go-to settings and resolves its own game data.
TEST_F(GoToAccessTest, ACopyKeepsTheSettingsAndResolvesItsOwnGameData) {
  gameData->conditions["Known"] = MakeCondition("Known");
  BindGameData();
  auto* original = MakeAccess();
  original->reference = "Known";
  original->goToType = GoToType::Tech;
  original->contextKeyOverride = "Target";
  engine::GameObject* copyObject = engine::Instantiate(original->gameObject());
  ASSERT_NE(copyObject, nullptr) << "the button can be copied";
  auto* copy = copyObject->GetComponent<GoToAccess>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->reference, "Known");
  EXPECT_EQ(copy->goToType, GoToType::Tech);
  EXPECT_EQ(copy->contextKeyOverride, "Target");
  // The copy has not had its own Start yet; this frame runs it, and only then is its game data
  // resolved.
  engine.Step(1.0f / 30);
  EXPECT_EQ(copy->GameData(), gameData);
  // "Known" exists only as a condition, so the copied Tech type would find nothing. The override
  // is cleared as well, leaving the plain look-up by type.
  copy->goToType = GoToType::Condition;
  copy->contextKeyOverride.clear();
  copy->GoTo();
  EXPECT_EQ(navigation->dictionaries.size(), 1u);
  EXPECT_TRUE(errors.empty());
}

// The button of a list row reads the row's own model context, a component of the scene: each
// copy of the row goes to the condition its own copy holds, and a context the component holds
// itself is read before the scene's.
TEST_F(GoToAccessTest, ASceneContextIsReadAndEachCopiedRowReadsItsOwn) {
  gameData->conditions["First"] = MakeCondition("First");
  gameData->conditions["Second"] = MakeCondition("Second");
  BindGameData();
  auto* row = engine::GameObject::Create("Row");
  auto* rowContext = row->AddComponent<SceneContext>();
  auto* button = engine::GameObject::Create("GoToButton");
  // The button becomes a child of the row, so copying the row copies the button too, and
  // GetComponentInChildren finds it in the copy.
  button->transform()->SetParent(row->transform(), false);
  // This refers to the context of the template row. When the row is copied, the reference has to
  // be redirected to the context in the copy; otherwise each copied button would read the
  // template.
  button->AddComponent<GoToAccess>()->sceneModelContext = engine::Ref<engine::Component>(rowContext);

  struct Case {
    const char* name;
    const char* condition;
  };
  const std::vector<Case> cases = {{"first copy", "First"}, {"second copy", "Second"}};
  std::vector<GoToAccess*> copies;
  for (const auto& c : cases) {
    engine::GameObject* copy = engine::Instantiate(row);
    ASSERT_NE(copy, nullptr) << "the row can be copied";
    // Filled after copying, because a copied SceneContext starts with an empty dictionary.
    copy->GetComponent<SceneContext>()->SetValue("Condition", Value(c.condition));
    copies.push_back(copy->GetComponentInChildren<GoToAccess>());
    ASSERT_NE(copies.back(), nullptr);
  }
  // One frame is enough to run Start on both copied buttons, which then have their game data.
  engine.Step(1.0f / 30);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    navigation->dictionaries.clear();
    copies[i]->GoTo();
    EXPECT_EQ(SentTarget().AsRecord<data::ConditionData>(), gameData->conditions.at(cases[i].condition));
  }

  // The template's own context holds nothing: the template's button hands it on as it is.
  navigation->dictionaries.clear();
  engine.Step(1.0f / 30);
  button->GetComponent<GoToAccess>()->GoTo();
  ASSERT_EQ(navigation->contexts.size(), 1u);
  // SceneContext has two bases, so its interface part may lie at another address than the
  // component itself; the cast makes the comparison use the interface pointer.
  EXPECT_EQ(navigation->contexts[0].get(), static_cast<library::IUIModelContext*>(rowContext));

  // A held context wins over the scene's.
  auto held = MakeContext();
  // The row of this copy says "First" and the held context says "Second", so the target that
  // arrives tells which of the two was read.
  held->SetValue("Condition", Value("Second"));
  copies[0]->objectModelContext = held;
  navigation->contexts.clear();
  navigation->dictionaries.clear();
  copies[0]->GoTo();
  EXPECT_EQ(SentTarget().AsRecord<data::ConditionData>(), gameData->conditions.at("Second"));
  EXPECT_TRUE(errors.empty());
}

// A scene component that is no model context, or one destroyed since, leaves the go-to type.
TEST_F(GoToAccessTest, ASceneComponentThatIsNoContextOrIsGoneLeavesTheGoToType) {
  gameData->techs["Forge"] = MakeTech("Forge");
  BindGameData();
  auto* access = MakeAccess();
  access->goToType = GoToType::Tech;
  access->reference = "Forge";
  auto* other = engine::GameObject::Create("Other");
  // A transform is a component, so the reference accepts it, but it is no model context; the
  // button then goes by its type and finds the tech.
  access->sceneModelContext = engine::Ref<engine::Component>(other->transform());
  access->GoTo();
  EXPECT_EQ(SentTarget().AsRecord<data::TechData>(), gameData->techs.at("Forge"));

  auto* gone = engine::GameObject::Create("Gone")->AddComponent<SceneContext>();
  access->sceneModelContext = engine::Ref<engine::Component>(gone);
  // The button still has its reference, but the component behind it is gone. GoTo has to notice
  // that and fall back to the go-to type just as before.
  engine::DestroyImmediate(gone->gameObject());
  navigation->dictionaries.clear();
  access->GoTo();
  EXPECT_EQ(SentTarget().AsRecord<data::TechData>(), gameData->techs.at("Forge"));
  EXPECT_TRUE(navigation->contexts.empty());
}

TEST_F(GoToAccessTest, NoScriptingManagerOrUnknownTypeLogsAnError) {
  auto* access = MakeAccess();
  // No scripting manager is bound in this test, so the script route ends in one error.
  access->goToType = GoToType::PlayerVariableBoost;
  access->reference = "Boost";
  access->GoTo();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no scripting manager"), std::string::npos);

  errors.clear();
  // A number outside the listed types, as scene data might hold. The error prints the number
  // itself, and no request goes out.
  access->goToType = static_cast<GoToType>(9);
  access->GoTo();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("unknown go-to type 9"), std::string::npos);
  EXPECT_EQ(navigation->Calls(), 0u);
}

TEST_F(GoToAccessTest, ScriptingManagerWithoutProcessesSaysSo) {
  EventOnlyScripts eventsOnly;
  IScriptingManager& manager = eventsOnly;
  // EventOnlyScripts does not override this method, so the call reaches the interface's default,
  // which logs an error naming the script path. Null parameters and an empty callback are accepted
  // there.
  manager.StartScriptProcess("Assets/ScriptsLua/Some/Script", nullptr, IScriptingManager::ReturnCallback());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Assets/ScriptsLua/Some/Script"), std::string::npos);
}

}  // namespace
}  // namespace vyk::quillon
