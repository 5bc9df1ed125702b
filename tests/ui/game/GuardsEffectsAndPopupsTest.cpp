// Over the real window stacks: the gesture guards (paired reasons on the gesture sets), the scroll
// catcher and the applied UI effects (ids and removals).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "ui/game/SettingUI.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollRect.h"
#include "ui/windows/input/ColliderClickedListener.h"
#include "ui/windows/input/DisableGesturesOnDrag.h"
#include "ui/windows/input/GestureDisabler.h"
#include "ui/windows/input/GestureSafeClicker.h"
#include "ui/windows/layout/UIScrollRayCatcher.h"
#include "ui/windows/widgets/UIAppliedEffectsManager.h"

namespace vyk::quillon::gametest {
namespace {

using ::testing::ElementsAre;

// A gesture set whose detections and releases the test raises.
class ScriptedGestures final : public IFingerGesturesController {
 public:
  bool IsGestureActive() const override { return false; }
  bool IsEnabled() const override { return reasons.empty(); }
  void ListenToOnDetectedForAllGestures(const Action& pCallback) override { detected.push_back(pCallback); }
  void UnlistenToOnDetectedForAllGestures(const Action& pCallback) override { std::erase(detected, pCallback); }
  void ListenToOnReleasedForAllGestures(const Action& pCallback) override { released.push_back(pCallback); }
  void UnlistenToOnReleasedForAllGestures(const Action& pCallback) override { std::erase(released, pCallback); }
  void Enable(std::string_view pReason) override {
    const auto found = std::find(reasons.begin(), reasons.end(), pReason);
    if (found != reasons.end()) reasons.erase(found);
  }
  void Disable(std::string_view pReason) override { reasons.emplace_back(pReason); }
  void Update() override {}
  AbstractGesture* GetGestureOfType(const std::type_info&) const override { return nullptr; }
  void Dispose() override {}
  void Detect() {
    for (const auto& callback : std::vector<Action>(detected)) callback();
  }
  void Release() {
    for (const auto& callback : std::vector<Action>(released)) callback();
  }
  std::vector<Action> detected;
  std::vector<Action> released;
  std::vector<std::string> reasons;
};

class GuardsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IFingerGesturesController>(radar, IFingerGesturesController::RADAR_ID);
  }
  std::shared_ptr<ScriptedGestures> radar = std::make_shared<ScriptedGestures>();
};

TEST_F(GuardsTest, ASafeClickerSwallowsTheClickThatEndsAGestureAndPassesTheNext) {
  auto* clicker = engine::GameObject::CreateUI("Card")->AddComponent<GestureSafeClicker>();
  int clicks = 0;
  clicker->OnClick.AddListener([&](const engine::PointerEventData&) { ++clicks; });
  clicker->OnPointerClick(engine::PointerEventData{});
  radar->Detect();
  clicker->OnPointerClick(engine::PointerEventData{});
  clicker->OnPointerClick(engine::PointerEventData{});
  EXPECT_EQ(clicks, 2);
  radar->Detect();
  radar->Release();
  clicker->OnPointerClick(engine::PointerEventData{});
  EXPECT_EQ(clicks, 3) << "a released gesture swallows nothing";
  engine::DestroyImmediate(clicker->gameObject());
  EXPECT_TRUE(radar->detected.empty()) << "it stops listening when destroyed";
}

TEST_F(GuardsTest, AGestureDisablerDisablesEachChosenSetOnceAndEnablesOnlyWhatItDisabled) {
  auto* object = engine::GameObject::CreateUI("Strip");
  auto* disabler = object->AddComponent<GestureDisabler>();
  disabler->IsBlockingPlayerBase = true;
  disabler->IsBlockingRadar = true;
  disabler->OnEndDrag(engine::PointerEventData{});
  EXPECT_TRUE(baseGestures->DisableReasons().empty()) << "an end without a begin enables nothing";
  disabler->OnBeginDrag(engine::PointerEventData{});
  disabler->OnBeginDrag(engine::PointerEventData{});
  EXPECT_THAT(baseGestures->DisableReasons(), ElementsAre("Drag Occuring on GestureDisabler"));
  EXPECT_THAT(radar->reasons, ElementsAre("Drag Occuring on GestureDisabler"));
  EXPECT_TRUE(mapGestures->DisableReasons().empty());
  disabler->IsBlockingRadar = false;  // changed mid-drag: the end still gives back what the begin took
  disabler->OnEndDrag(engine::PointerEventData{});
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
  EXPECT_TRUE(radar->reasons.empty());
  disabler->IsBlockingRadar = true;
  disabler->OnBeginDrag(engine::PointerEventData{});
  engine::DestroyImmediate(object);
  EXPECT_TRUE(baseGestures->DisableReasons().empty()) << "destroyed mid-drag it enables them";
  EXPECT_TRUE(radar->reasons.empty());
}

TEST_F(GuardsTest, AGestureDisablerForwardsTheDragToItsScrollRects) {
  auto* view = engine::GameObject::CreateUI("List");
  static_cast<engine::RectTransform*>(view->transform())->SetSizeDelta({100, 100});
  auto* content = engine::GameObject::CreateUI("Content");
  content->transform()->SetParent(view->transform(), false);
  static_cast<engine::RectTransform*>(content->transform())->SetSizeDelta({100, 500});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
  auto* disabler = engine::GameObject::CreateUI("Strip")->AddComponent<GestureDisabler>();
  disabler->ScrollRectForwards.emplace_back(scroll);
  engine::PointerEventData drag;
  disabler->OnBeginDrag(drag);
  drag.delta = {0, 40};
  disabler->OnDrag(drag);
  disabler->OnEndDrag(drag);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.9f, 1e-5);
}

TEST_F(GuardsTest, DisableGesturesOnDragPairsItsReasonsAndGivesBackWhatItHoldsWhenDisabled) {
  auto* object = engine::GameObject::CreateUI("Portrait");
  auto* guard = object->AddComponent<DisableGesturesOnDrag>();
  int begins = 0;
  guard->OnBeginDragExtraAction.AddListener([&] { ++begins; });
  Settle(1);
  ASSERT_EQ(guard->gestures().size(), 1u) << "the base stack's set";
  const std::string reason = "Portrait has disabled dragging.";
  EXPECT_EQ(guard->reason, reason);
  guard->OnPointerUp(engine::PointerEventData{});
  EXPECT_TRUE(baseGestures->DisableReasons().empty()) << "an enable without a disable gives back nothing";
  guard->OnPointerDown(engine::PointerEventData{});
  guard->OnBeginDrag(engine::PointerEventData{});
  EXPECT_EQ(guard->disableCount(), 2);
  EXPECT_THAT(baseGestures->DisableReasons(), ElementsAre(reason, reason));
  guard->OnEndDrag(engine::PointerEventData{});
  EXPECT_FALSE(baseGestures->IsEnabled()) << "the pointer is still down";
  guard->OnPointerDown(engine::PointerEventData{});
  guard->SetEnabled(false);
  EXPECT_EQ(guard->disableCount(), 0);
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
  EXPECT_EQ(begins, 1);
}

TEST_F(GuardsTest, AColliderClickRunsItsEvent) {
  auto* listener = engine::GameObject::Create("Crate")->AddComponent<ColliderClickedListener>();
  int clicks = 0;
  listener->OnClicked.AddListener([&] { ++clicks; });
  listener->OnPointerClick(engine::PointerEventData{});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuardsTest, TheScrollCatcherKeepsTheGesturesOffForTheDragOnceUnderTheWindowsName) {
  Stack()->OpenWindow(std::make_shared<SettingUIData>());
  Settle();
  IWindowUI* windowObject = Top<IWindowUI>(SettingUIData::LAYER_NAME);
  ASSERT_NE(windowObject, nullptr);
  auto* surface = engine::GameObject::CreateUI("Catcher");
  surface->transform()->SetParent(windowObject->sceneObject()->transform(), false);
  surface->SetActive(false);
  auto* scroll = surface->AddComponent<engine::ScrollRect>();
  auto* catcher = surface->AddComponent<UIScrollRayCatcher>();
  surface->SetActive(true);
  EXPECT_EQ(catcher->scrollRect.Get(), scroll);
  const std::string reason = windowObject->WindowData()->WindowSceneName();
  // Another holder of the same reason, which the catcher must leave alone.
  baseGestures->Disable(reason);
  const auto before = baseGestures->DisableReasons();
  catcher->OnBeginDrag(engine::PointerEventData{});
  catcher->OnBeginDrag(engine::PointerEventData{});
  EXPECT_TRUE(catcher->isIntercepting());
  EXPECT_EQ(std::count(baseGestures->DisableReasons().begin(), baseGestures->DisableReasons().end(), reason),
            std::count(before.begin(), before.end(), reason) + 1)
      << "once per drag";
  catcher->SetEnabled(false);
  EXPECT_EQ(baseGestures->DisableReasons(), before) << "disabled mid-drag it enables once";
  catcher->SetEnabled(true);
  catcher->OnEndDrag(engine::PointerEventData{});
  EXPECT_EQ(baseGestures->DisableReasons(), before) << "and not again at the end";
  catcher->OnBeginDrag(engine::PointerEventData{});
  catcher->OnEndDrag(engine::PointerEventData{});
  catcher->OnEndDrag(engine::PointerEventData{});
  EXPECT_EQ(baseGestures->DisableReasons(), before) << "an end without a begin enables nothing";
}

class EffectsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    for (const char* name : {"Glow", "Hand"}) {
      auto* made = engine::GameObject::CreateUI(name);
      made->SetActive(false);
      engine::Resources::RegisterTemplate(name, made);
    }
    effects.SetWindowUIManager(windows);
    target = engine::GameObject::CreateUI("Target");
    target->SetLayer(5);
  }
  void TearDown() override {
    effects.Dispose();
    engine::Resources::ClearTemplates();
    GameWindowFixture::TearDown();
  }
  void Apply(engine::GameObject* pTarget, const std::string& pAsset, library::ValueDictionary pModifiers = {}) {
    effects.ApplyEffect(pTarget, pAsset, &pModifiers);
    Settle(3);
  }
  UIAppliedEffectsManager effects;
  engine::GameObject* target = nullptr;
};

TEST_F(EffectsTest, EffectsAreKnownByTargetAssetAndIdAndRemovedSelectively) {
  Apply(target, "Glow");
  Apply(target, "Glow");
  library::ValueDictionary keyed;
  keyed["EffectKey"] = library::Value(std::string("Tutorial"));
  Apply(target, "Glow", keyed);
  Apply(target, "Hand", keyed);
  ASSERT_EQ(effects.effectList().size(), 4u);
  effects.RemoveEffect(target, "Glow");
  int valid = 0;
  for (const auto& effect : effects.effectList()) valid += effect.IsValid() ? 1 : 0;
  EXPECT_EQ(valid, 2) << "the two-argument removal takes both default glows, not the keyed one";
  effects.RemoveEffect(target, "Glow", "Tutorial");
  effects.RemoveEffectsByID("Tutorial");
  valid = 0;
  for (const auto& effect : effects.effectList()) valid += effect.IsValid() ? 1 : 0;
  EXPECT_EQ(valid, 0);
  effects.RemoveAllEffects();
  EXPECT_TRUE(effects.effectList().empty());
  effects.RemoveAllEffects();
}

TEST_F(EffectsTest, AnEffectSitsAtTheTargetsCentreWithItsModifiersInTheTargetsLayer) {
  library::ValueDictionary modifiers;
  modifiers["position"] = library::Value(std::string("0,50"));
  modifiers["scale"] = library::Value(std::string("2"));
  Apply(target, "Hand", modifiers);
  ASSERT_EQ(effects.effectList().size(), 1u);
  engine::GameObject* copy = effects.effectList()[0].Instance();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), target->transform());
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->layer(), 5);
  const auto* rect = static_cast<engine::RectTransform*>(copy->transform());
  EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, 0})) << "two parts take the first for all three";
  EXPECT_EQ(copy->transform()->localScale(), (engine::Vector3{2, 2, 2}));
}

TEST_F(EffectsTest, TextsBecomeVectorsAsWritten) {
  struct Case {
    const char* text;
    engine::Vector3 expected;
  };
  const std::vector<Case> cases = {{"2", {2, 2, 2}},           {"10,20,0", {10, 20, 0}}, {"10,20", {10, 10, 10}},
                                   {"1,2,3,4", {1, 2, 3}},     {"x,5,6", {0, 5, 6}},     {"", {0, 0, 0}},
                                   {"-1.5, 2.5, 3", {-1.5f, 2.5f, 3}}};
  for (const Case& c : cases) {
    EXPECT_EQ(UIAppliedEffectsManager::string2Vector3(c.text), c.expected) << c.text;
  }
}

TEST_F(EffectsTest, ATargetGoneBeforeItsEffectArrivesGetsNone) {
  auto* doomed = engine::GameObject::CreateUI("Doomed");
  effects.ApplyEffect(doomed, "Glow", nullptr);
  engine::DestroyImmediate(doomed);
  Settle(3);
  EXPECT_TRUE(effects.effectList().empty());
  effects.ApplyEffect(target, "NoSuchTemplate", nullptr);
  Settle(3);
  EXPECT_TRUE(effects.effectList().empty());
}

}  // namespace
}  // namespace vyk::quillon::gametest
