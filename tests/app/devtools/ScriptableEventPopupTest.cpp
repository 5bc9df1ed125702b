#include "app/devtools/ScriptableEventPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "core/IUIModelContext.h"
#include "platform/engine/Engine.h"

namespace vyk::library {
namespace {

class RecordingStack final : public quillon::IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<quillon::WindowUIData> pWindowData) override { opened.push_back(pWindowData); }
  std::vector<std::shared_ptr<quillon::WindowUIData>> opened;
};

class FakeWindowManager final : public quillon::IWindowUIManager {
 public:
  void Reset() override {}
  quillon::IWorldUIManager* WorldUIManager() override { return nullptr; }
  quillon::IWindowUIStack* CurrentGameStack() override { return stack; }
  quillon::IWindowUIStack* stack = nullptr;
};

// A variable with a display dictionary of its own.
class DisplayedVariable final : public ScriptableVariable<int32_t> {
 public:
  using ScriptableVariable::ScriptableVariable;
  ValueDictionaryPtr GetSerializedValue() const override {
    auto display = std::make_shared<ValueDictionary>();
    (*display)["Amount"] = vyk::library::Value(m_variable);
    return display;
  }
};

class ScriptableEventPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameContainer::SetDiContainer(&container);
    manager->stack = &stack;
    GameContainer::Bind<quillon::IWindowUIManager>(manager);
    popupTemplate = engine::GameObject::Create("RewardPopupContent");
  }
  void TearDown() override {
    GameContainer::SetDiContainer(nullptr);
    UIDisplayConversions::ToDisplayableTypeGeneric = nullptr;
    UIDisplayConversions::ToDisplayableTypeListGeneric = nullptr;
  }

  ScriptableEventPopup* MakePopup(std::shared_ptr<ScriptableVariableBase> pVariable, bool pWithTemplate = true) {
    auto* object = engine::GameObject::Create("Popup");
    object->SetActive(false);
    auto* popup = object->AddComponent<ScriptableEventPopup>();
    popup->Variable = std::move(pVariable);
    if (pWithTemplate) popup->template_ = popupTemplate;
    object->SetActive(true);
    engine.Step(1.0f / 30);
    return popup;
  }
  const quillon::VariableContentUIData& Opened(size_t pIndex) {
    return dynamic_cast<const quillon::VariableContentUIData&>(*stack.opened.at(pIndex));
  }

  engine::Engine engine;
  di::Container container;
  RecordingStack stack;
  std::shared_ptr<FakeWindowManager> manager = std::make_shared<FakeWindowManager>();
  engine::GameObject* popupTemplate = nullptr;
};

TEST_F(ScriptableEventPopupTest, ParameterListFillsOneEntryPerValue) {
  auto parameters = std::make_shared<NotificationCenterParametersScriptableVariable>("LastReward");
  MakePopup(parameters);
  parameters->SetValue({Value(7), Value(std::string("gold"))});

  ASSERT_EQ(stack.opened.size(), 1u);
  const auto& window = Opened(0);
  EXPECT_EQ(window.sceneName, "VariableContentUI");
  EXPECT_EQ(window.layer, "Popup");
  EXPECT_TRUE(window.isBlocksGestures);
  EXPECT_EQ(window.contentReference, "RewardPopupContent");
  ASSERT_EQ(window.contentContext->size(), 2u);
  EXPECT_EQ(window.contentContext->at("FirstParameter"), Value(7));
  EXPECT_EQ(window.contentContext->at("SecondParameter"), Value(std::string("gold")));
  EXPECT_FALSE(window.contentContext->contains("ThirdParameter"));

  // More than three values: only the first three are shown. An empty list still opens.
  parameters->SetValue({Value(1), Value(2), Value(3), Value(4)});
  EXPECT_EQ(Opened(1).contentContext->size(), 3u);
  parameters->SetValue({});
  ASSERT_EQ(stack.opened.size(), 3u);
  EXPECT_TRUE(Opened(2).contentContext->empty());
}

TEST_F(ScriptableEventPopupTest, PlainVariableShowsItsValueOrItsDisplayDictionary) {
  auto gold = std::make_shared<IntScriptableVariable>("Gold");
  auto displayed = std::make_shared<DisplayedVariable>("Shown");
  MakePopup(gold);
  MakePopup(displayed);

  gold->SetValue(40);
  ASSERT_EQ(stack.opened.size(), 1u);
  EXPECT_EQ(Opened(0).contentContext->at("FirstParameter"), Value(40));

  displayed->SetValue(3);
  ASSERT_EQ(stack.opened.size(), 2u);
  const auto& shown = Opened(1).contentContext->at("FirstParameter").AsDictionary();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->at("Amount"), Value(3));
}

TEST_F(ScriptableEventPopupTest, NoneValueOpensNothing) {
  auto object = std::make_shared<ObjectScriptableVariable>("Anything");
  auto* popup = MakePopup(object);
  object->SetValue(Value());
  EXPECT_TRUE(stack.opened.empty());
  EXPECT_TRUE(popup->Context()->empty());
}

TEST_F(ScriptableEventPopupTest, EachPopupKeepsItsOwnContext) {
  auto gold = std::make_shared<IntScriptableVariable>("Gold");
  MakePopup(gold);
  gold->SetValue(1);
  gold->SetValue(2);
  ASSERT_EQ(stack.opened.size(), 2u);
  EXPECT_EQ(Opened(0).contentContext->at("FirstParameter"), Value(1));
  EXPECT_EQ(Opened(1).contentContext->at("FirstParameter"), Value(2));
}

TEST_F(ScriptableEventPopupTest, ListensOnlyWithTemplateAndVariableAndStopsWhenDestroyed) {
  auto gold = std::make_shared<IntScriptableVariable>("Gold");
  MakePopup(gold, false);
  gold->SetValue(1);
  EXPECT_TRUE(stack.opened.empty());

  auto* popup = MakePopup(gold);
  gold->SetValue(2);
  EXPECT_EQ(stack.opened.size(), 1u);
  engine::DestroyImmediate(popupTemplate);  // the template goes first: no popup, no failure
  gold->SetValue(3);
  EXPECT_EQ(stack.opened.size(), 1u);
  engine::DestroyImmediate(popup->gameObject());
  gold->SetValue(4);
  EXPECT_EQ(stack.opened.size(), 1u);
}

TEST_F(ScriptableEventPopupTest, WithoutManagerOrStackNothingOpens) {
  auto gold = std::make_shared<IntScriptableVariable>("Gold");
  MakePopup(gold);
  manager->stack = nullptr;
  gold->SetValue(1);
  GameContainer::SetDiContainer(nullptr);
  gold->SetValue(2);
  EXPECT_TRUE(stack.opened.empty());
}

TEST_F(ScriptableEventPopupTest, DisplayableContentPicksTheListOrSingleConversion) {
  auto gold = std::make_shared<IntScriptableVariable>("Gold");
  auto* popup = MakePopup(gold);
  EXPECT_TRUE(popup->GetDisplayableContent(5).IsNull());  // no conversions installed

  int singles = 0;
  int lists = 0;
  UIDisplayConversions::ToDisplayableTypeGeneric = [&](const Value&) {
    ++singles;
    return std::make_shared<ValueDictionary>();
  };
  UIDisplayConversions::ToDisplayableTypeListGeneric = [&](const Value&) {
    ++lists;
    return std::make_shared<ValueList>();
  };
  EXPECT_NE(popup->GetDisplayableContent(5).AsDictionary(), nullptr);
  EXPECT_EQ(popup->InType()->name, "System.Int32");
  EXPECT_NE(popup->GetDisplayableContent(std::vector<int32_t>{1, 2}).AsList(), nullptr);
  Value list = Value::NewList();
  EXPECT_NE(popup->GetDisplayableContent(list, TypeIdOf<Value>(), false).AsList(), nullptr);
  EXPECT_EQ(singles, 1);
  EXPECT_EQ(lists, 2);
}


// A popup on a template is copied with its template and variable: the copy opens the popup
// from its own start with a context of its own, and stops when it is destroyed.
TEST_F(ScriptableEventPopupTest, ACopyWatchesTheVariableOnItsOwn) {
  auto gold = std::make_shared<IntScriptableVariable>("Gold");
  auto* original = engine::GameObject::Create("PopupTemplate");
  original->SetActive(false);
  auto* popup = original->AddComponent<ScriptableEventPopup>();
  popup->Variable = gold;
  popup->template_ = popupTemplate;

  engine::GameObject* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr) << "a template holding the popup can be copied";
  auto* copied = copy->GetComponent<ScriptableEventPopup>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Variable, gold);
  EXPECT_EQ(copied->template_.Get(), popupTemplate);
  EXPECT_NE(copied->Context(), popup->Context());
  copy->SetActive(true);
  engine.Step(1.0f / 30);

  gold->SetValue(4);
  ASSERT_EQ(stack.opened.size(), 1u) << "only the started copy listens";
  EXPECT_EQ(Opened(0).contentReference, "RewardPopupContent");
  EXPECT_EQ(Opened(0).contentContext->at("FirstParameter"), Value(4));
  EXPECT_TRUE(popup->Context()->empty());
  engine::DestroyImmediate(copy);
  gold->SetValue(5);
  EXPECT_EQ(stack.opened.size(), 1u);
}

}  // namespace
}  // namespace vyk::library
