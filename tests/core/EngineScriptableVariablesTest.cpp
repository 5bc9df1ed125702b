#include "core/EngineScriptableVariables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InjectScriptableVariableIntoModelContext.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/engine/Engine.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::library {

// A stand-in for the game data's gear property combination.
struct TestCombo {
  int32_t BonusPercentAdded = 0;
  std::vector<int32_t> properties;
};
VYK_TYPE_NAME(TestCombo, "VYK.Tests.TestCombo")

namespace {

// Records every write, in order.
class RecordingContext final : public IUIModelContext {
 public:
  void SetValue(const std::string& pKey, const Value& pValue) override { writes.emplace_back(pKey, pValue); }
  std::vector<std::pair<std::string, Value>> writes;
};

class EngineScriptableVariablesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ScriptableVariableDatabase::SetInstance(nullptr);
    JunkCombosScriptableVariable<TestCombo>::DisplayConverter = nullptr;
  }
  engine::Engine engine;
};

TEST_F(EngineScriptableVariablesTest, SceneObjectVariableReadsNoneOnceTheObjectIsReleased) {
  auto* object = engine::GameObject::Create("Target");
  SceneObjectScriptableVariable variable("Selected");
  int changes = 0;
  variable.RegisterVariableChangeListener(ScriptableVariableBase::Listener([&] { ++changes; }));
  variable.SetValue(object);
  variable.SetValue(object);  // the same value notifies again
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(variable.Value().Get(), object);
  const Value boxed = variable.GetVariableValue();
  ASSERT_NE(boxed.Unbox<engine::Ref<engine::GameObject>>(), nullptr);
  EXPECT_EQ(boxed.Unbox<engine::Ref<engine::GameObject>>()->Get(), object);

  engine::DestroyImmediate(object);
  EXPECT_EQ(variable.Value().Get(), nullptr);
  EXPECT_TRUE(variable.GetVariableValue().IsNull());
}

TEST_F(EngineScriptableVariablesTest, EngineObjectVariableTakesAssetsAndSceneObjects) {
  auto asset = std::make_shared<engine::TextAsset>("Intro", "hello");
  TextAssetScriptableVariable text("IntroText");
  text.SetValue(asset.get());
  EXPECT_EQ(text.Value()->text(), "hello");

  EngineObjectScriptableVariable any("Anything");
  any.SetValue(engine::Ref<engine::Object>(asset.get()));
  EXPECT_FALSE(any.GetVariableValue().IsNull());
  auto* object = engine::GameObject::Create("Thing");
  any.SetValue(engine::Ref<engine::Object>(object));
  EXPECT_EQ(any.Value().Get(), object);

  ComponentScriptableVariable component("Part");
  component.SetValue(engine::Ref<engine::Component>(object->transform()));
  EXPECT_NE(component.Value().Get(), nullptr);

  asset.reset();  // the asset is unloaded
  EXPECT_EQ(text.Value().Get(), nullptr);
  EXPECT_TRUE(text.GetVariableValue().IsNull());
}

TEST_F(EngineScriptableVariablesTest, EngineObjectVariablesAreFoundByTypeInTheDatabase) {
  auto selected = std::make_shared<SceneObjectScriptableVariable>("Selected");
  auto other = std::make_shared<StringScriptableVariable>("Selected2");
  auto database = std::make_shared<ScriptableVariableDatabase>();
  database->notificationKeyMapping.push_back({"VYK.Tests.SELECT", {other, selected}});
  ScriptableVariableDatabase::SetInstance(database);

  auto* object = engine::GameObject::Create("Picked");
  EXPECT_TRUE(ScriptableVariableDatabase::TrySetVariable("VYK.Tests.SELECT", engine::Ref<engine::GameObject>(object)));
  EXPECT_EQ(selected->Value().Get(), object);
  engine::Ref<engine::GameObject> read;
  EXPECT_TRUE(ScriptableVariableDatabase::TryGetVariable("VYK.Tests.SELECT", read));
  EXPECT_EQ(read.Get(), object);
}

TEST_F(EngineScriptableVariablesTest, JunkCombosDisplayACopyThroughTheInstalledConverter) {
  JunkCombosScriptableVariable<TestCombo> combos("KnownJunk");
  combos.SetValue({std::make_shared<TestCombo>(TestCombo{10, {1, 2}}), std::make_shared<TestCombo>(TestCombo{25, {3}})});

  // Without the UI binding's converter: the entry is there, with an empty list.
  auto plain = combos.GetSerializedValue();
  ASSERT_EQ(plain->size(), 1u);
  ASSERT_TRUE(plain->contains("ScriptableVarContent"));
  ASSERT_NE(plain->at("ScriptableVarContent").AsList(), nullptr);
  EXPECT_TRUE(plain->at("ScriptableVarContent").AsList()->empty());

  size_t seen = 0;
  JunkCombosScriptableVariable<TestCombo>::DisplayConverter = [&](const auto& pCombos) {
    seen = pCombos.size();
    auto list = std::make_shared<ValueList>();
    for (const auto& combo : pCombos) {
      auto entry = std::make_shared<ValueDictionary>();
      (*entry)["BonusPercentAdded"] = Value(combo->BonusPercentAdded);
      list->push_back(Value(entry));
    }
    return list;
  };
  auto shown = combos.GetSerializedValue();
  EXPECT_EQ(seen, 2u);
  const auto& list = *shown->at("ScriptableVarContent").AsList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].AsDictionary()->at("BonusPercentAdded"), Value(25));

  const Value raw = combos.GetVariableValue();
  ASSERT_NE(raw.AsList(), nullptr);
  EXPECT_EQ(raw.AsList()->size(), 2u);
}

TEST_F(EngineScriptableVariablesTest, JunkCombosEventRaisesWithTheList) {
  auto event = std::make_shared<JunkCombosScriptableEvent<TestCombo>>();
  size_t received = 0;
  event->RegisterListener(
      JunkCombosScriptableEvent<TestCombo>::Listener([&](const std::vector<std::shared_ptr<TestCombo>>& pList) {
        received = pList.size();
      }));
  event->RaiseEvent({std::make_shared<TestCombo>()});
  EXPECT_EQ(received, 1u);
  EXPECT_EQ(event->GenericParamCount(), 1);
}

TEST_F(EngineScriptableVariablesTest, InjectorWritesAtStartAndOnEveryChangeUntilDestroyed) {
  auto context = std::make_shared<RecordingContext>();
  auto gold = std::make_shared<IntScriptableVariable>("Gold", 5);
  auto name = std::make_shared<StringScriptableVariable>("PlayerName", "Ana");

  auto* object = engine::GameObject::Create("Panel");
  object->SetActive(false);
  auto* injector = object->AddComponent<InjectScriptableVariableIntoModelContext>();
  injector->ModelContext = context;
  injector->Variables = {gold, nullptr, name};
  object->SetActive(true);
  engine.Step(1.0f / 30);  // Start runs before the first frame

  ASSERT_EQ(context->writes.size(), 2u);
  EXPECT_EQ(context->writes[0].first, "Gold");
  EXPECT_EQ(context->writes[0].second, Value(5));
  EXPECT_EQ(context->writes[1].first, "PlayerName");
  EXPECT_EQ(context->writes[1].second, Value(std::string("Ana")));

  gold->SetValue(9);
  ASSERT_EQ(context->writes.size(), 3u);
  EXPECT_EQ(context->writes[2].second, Value(9));

  engine::DestroyImmediate(object);
  gold->SetValue(10);
  name->SetValue("Bo");
  EXPECT_EQ(context->writes.size(), 3u);
}

TEST_F(EngineScriptableVariablesTest, InjectorWithoutAModelContextWritesNothing) {
  auto gold = std::make_shared<IntScriptableVariable>("Gold", 5);
  auto* object = engine::GameObject::Create("Panel");
  object->SetActive(false);
  auto* injector = object->AddComponent<InjectScriptableVariableIntoModelContext>();
  injector->Variables = {gold};
  object->SetActive(true);
  engine.Step(1.0f / 30);
  gold->SetValue(6);  // no context: nothing to write, nothing fails

  auto context = std::make_shared<RecordingContext>();
  injector->ModelContext = context;
  gold->SetValue(7);
  ASSERT_EQ(context->writes.size(), 1u);
  EXPECT_EQ(context->writes[0].second, Value(7));
}


// A copy of a panel holding the injector shows the same variables from its own start and
// listens on its own: destroying it leaves the original writing.
TEST_F(EngineScriptableVariablesTest, InjectorCopyListensOnItsOwn) {
  auto first = std::make_shared<RecordingContext>();
  auto second = std::make_shared<RecordingContext>();
  auto gold = std::make_shared<IntScriptableVariable>("Gold", 5);
  auto* object = engine::GameObject::Create("Panel");
  object->SetActive(false);
  auto* injector = object->AddComponent<InjectScriptableVariableIntoModelContext>();
  injector->ModelContext = first;
  injector->Variables = {gold};

  engine::GameObject* copy = engine::Instantiate(object);
  ASSERT_NE(copy, nullptr) << "a panel holding the injector can be copied";
  auto* copied = copy->GetComponent<InjectScriptableVariableIntoModelContext>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Variables, injector->Variables);
  copied->ModelContext = second;
  object->SetActive(true);
  copy->SetActive(true);
  engine.Step(1.0f / 30);
  gold->SetValue(8);
  ASSERT_EQ(first->writes.size(), 2u);
  ASSERT_EQ(second->writes.size(), 2u);
  EXPECT_EQ(second->writes[1].second, Value(8));

  engine::DestroyImmediate(copy);
  gold->SetValue(9);
  EXPECT_EQ(first->writes.size(), 3u);
  EXPECT_EQ(second->writes.size(), 2u);
}

}  // namespace
}  // namespace vyk::library
