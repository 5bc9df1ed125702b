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
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "tests/support/UIProbe.h"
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
  // Enabled only while the list is empty, so each Disable needs its own matching Enable before the
  // set counts as enabled again.
  bool IsEnabled() const override { return reasons.empty(); }
  void ListenToOnDetectedForAllGestures(const Action& pCallback) override { detected.push_back(pCallback); }
  // Removes every stored callback equal to pCallback, so a listener has to pass an Action that
  // compares equal to the one it registered.
  void UnlistenToOnDetectedForAllGestures(const Action& pCallback) override { std::erase(detected, pCallback); }
  void ListenToOnReleasedForAllGestures(const Action& pCallback) override { released.push_back(pCallback); }
  void UnlistenToOnReleasedForAllGestures(const Action& pCallback) override { std::erase(released, pCallback); }
  // Takes out one entry at most: with {"a", "a"}, Enable("a") leaves {"a"}. A reason that is not
  // held changes nothing.
  void Enable(std::string_view pReason) override {
    const auto found = std::find(reasons.begin(), reasons.end(), pReason);
    if (found != reasons.end()) reasons.erase(found);
  }
  // Equal reasons are kept as separate entries, so a guard that disables twice shows up in the
  // list.
  void Disable(std::string_view pReason) override { reasons.emplace_back(pReason); }
  void Update() override {}
  AbstractGesture* GetGestureOfType(const std::type_info&) const override { return nullptr; }
  void Dispose() override {}
  void Detect() {
    // The loop runs over a copy, so a callback may listen or unlisten while it is called without
    // invalidating the iteration.
    for (const auto& callback : std::vector<Action>(detected)) callback();
  }
  void Release() {
    for (const auto& callback : std::vector<Action>(released)) callback();
  }
  std::vector<Action> detected;
  std::vector<Action> released;
  std::vector<std::string> reasons;
};

// Adds a scripted radar set to the window fixture, so the tests can raise gestures on it and read
// its reasons and listeners directly.
class GuardsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // Bound under RADAR_ID before a test creates its components, so a guard that resolves the
    // radar set gets this scripted one. The container and the test share the same object.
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
  // Of the three clicks the first passes, the second is swallowed because a gesture was detected
  // before it, and the third passes again: one detection costs one click, which makes 2.
  EXPECT_EQ(clicks, 2);
  radar->Detect();
  // The release cancels the pending swallow, so the click after it counts and the total goes from
  // 2 to 3.
  radar->Release();
  clicker->OnPointerClick(engine::PointerEventData{});
  EXPECT_EQ(clicks, 3) << "a released gesture swallows nothing";
  // Destroyed at once and not at the end of a frame, so the next line can already see that the
  // callback has left the radar's list.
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
  // The repeated begin must add nothing. ElementsAre below wants exactly one entry in each chosen
  // set, while the map set, whose flag was not turned on, stays free.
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
  // No OnEndDrag follows this begin, so the destruction is the only thing that can give the
  // reasons back. Without that the sets would stay disabled with no holder left.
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
  // The disabler sits on a separate object, outside the list's hierarchy, so the scroll rect can
  // get the drag only through this forward.
  disabler->ScrollRectForwards.emplace_back(scroll);
  engine::PointerEventData drag;
  disabler->OnBeginDrag(drag);
  drag.delta = {0, 40};
  disabler->OnDrag(drag);
  disabler->OnEndDrag(drag);
  // The content is 500 high in a view of 100, which leaves 400 to scroll. A drag of 40 is 40 / 400
  // = 0.1 of that, so the position goes from 1 at the top to 0.9.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.9f, 1e-5);
}

TEST_F(GuardsTest, DisableGesturesOnDragPairsItsReasonsAndGivesBackWhatItHoldsWhenDisabled) {
  auto* object = engine::GameObject::CreateUI("Portrait");
  auto* guard = object->AddComponent<DisableGesturesOnDrag>();
  int begins = 0;
  guard->OnBeginDragExtraAction.AddListener([&] { ++begins; });
  Settle(1);
  ASSERT_EQ(guard->gestures().size(), 1u) << "the base stack's set";
  // The reason is built from the name of the guard's object, here "Portrait".
  const std::string reason = "Portrait has disabled dragging.";
  EXPECT_EQ(guard->reason, reason);
  // The count must stay at 0 here. If it went below, the next press would be cancelled out and
  // would hold nothing.
  guard->OnPointerUp(engine::PointerEventData{});
  EXPECT_TRUE(baseGestures->DisableReasons().empty()) << "an enable without a disable gives back nothing";
  guard->OnPointerDown(engine::PointerEventData{});
  guard->OnBeginDrag(engine::PointerEventData{});
  // The press and the start of the drag each take one hold, both under the same reason, so the
  // list carries it twice.
  EXPECT_EQ(guard->disableCount(), 2);
  EXPECT_THAT(baseGestures->DisableReasons(), ElementsAre(reason, reason));
  // Ends only the drag's hold: the count falls from 2 to 1, and the one taken by the press keeps
  // the set disabled.
  guard->OnEndDrag(engine::PointerEventData{});
  EXPECT_FALSE(baseGestures->IsEnabled()) << "the pointer is still down";
  guard->OnPointerDown(engine::PointerEventData{});
  // The second press has raised the count from 1 to 2 again. Switching the guard off must give
  // back both holds at once, since a disabled guard may see no pointer-up.
  guard->SetEnabled(false);
  EXPECT_EQ(guard->disableCount(), 0);
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
  // Only the one OnBeginDrag ran the extra action; the two presses did not.
  EXPECT_EQ(begins, 1);
}

// The handler is called directly on a plain object, so this covers the event alone. The
// copied-window test below reaches the same listener through the pointer dispatch.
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
  // The surface stays inactive until it has its window as parent and both components, so the
  // catcher finds them when it is activated. The check after SetActive(true) shows that it took
  // the scroll rect beside it.
  surface->SetActive(false);
  auto* scroll = surface->AddComponent<engine::ScrollRect>();
  auto* catcher = surface->AddComponent<UIScrollRayCatcher>();
  surface->SetActive(true);
  EXPECT_EQ(catcher->scrollRect.Get(), scroll);
  // The catcher disables under the scene name of the window it sits in, so other holders can use
  // an equal reason and only the number of entries tells them apart.
  const std::string reason = windowObject->WindowData()->WindowSceneName();
  // Another holder of the same reason, which the catcher must leave alone.
  baseGestures->Disable(reason);
  // Taken after the other holder's entry went in, so every later comparison is against a list that
  // already contains the reason.
  const auto before = baseGestures->DisableReasons();
  catcher->OnBeginDrag(engine::PointerEventData{});
  catcher->OnBeginDrag(engine::PointerEventData{});
  EXPECT_TRUE(catcher->isIntercepting());
  // Two begins in a row may add one entry only, so the count is the earlier one plus 1. It is
  // relative because the list was not empty before the drag.
  EXPECT_EQ(std::count(baseGestures->DisableReasons().begin(), baseGestures->DisableReasons().end(), reason),
            std::count(before.begin(), before.end(), reason) + 1)
      << "once per drag";
  catcher->SetEnabled(false);
  EXPECT_EQ(baseGestures->DisableReasons(), before) << "disabled mid-drag it enables once";
  catcher->SetEnabled(true);
  // The drag's hold was already given back when the catcher was disabled. A second enable here
  // would take out the other holder's equal entry, and the list would come out one shorter than
  // before.
  catcher->OnEndDrag(engine::PointerEventData{});
  EXPECT_EQ(baseGestures->DisableReasons(), before) << "and not again at the end";
  catcher->OnBeginDrag(engine::PointerEventData{});
  catcher->OnEndDrag(engine::PointerEventData{});
  // The first end pairs with the begin; this one has nothing to give back and must leave the other
  // holder's entry in place.
  catcher->OnEndDrag(engine::PointerEventData{});
  EXPECT_EQ(baseGestures->DisableReasons(), before) << "an end without a begin enables nothing";
}

// A window template holding the guards, copied as the window stacks copy their templates, the
// template's own guards busy with a drag: a finger on the copy (through the UI's pointer
// dispatch) works the copy's guards on the copy's own list, and the copy gives back only what it
// took.
TEST_F(GuardsTest, ACopiedWindowsGuardsWorkOnTheirOwnPartsAndHoldNothingOfTheTemplates) {
  // A fixed resolution keeps the layout known: the squares of 100 lie at the centre and 300 away
  // from it, so they do not overlap and a press at the centre of one reaches that one only. The
  // screen is reset at the end of the test.
  engine::Screen::SetResolution(1000, 1000);
  auto* window = engine::GameObject::CreateUI("GuardedWindow");
  window->AddComponent<engine::Canvas>()->Refresh();
  // The raycaster is what lets the event system hit the window's graphics; the copy needs its own
  // for the pointer dispatch to reach its parts.
  window->AddComponent<engine::GraphicRaycaster>();
  // Parents before it sets size and position, and without keeping the world position, so pAt is
  // measured within the window.
  const auto place = [&](const char* pName, engine::Vector2 pAt, engine::Vector2 pSize) {
    auto* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(window->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetSizeDelta(pSize);
    rect->SetAnchoredPosition(pAt);
    return object;
  };
  engine::GameObject* list = place("List", {-300, 0}, {100, 100});
  auto* content = engine::GameObject::CreateUI("Content");
  content->transform()->SetParent(list->transform(), false);
  static_cast<engine::RectTransform*>(content->transform())->SetSizeDelta({100, 500});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
  engine::GameObject* strip = place("Strip", {0, 0}, {100, 100});
  // The image gives the strip something for a raycast to hit. The list gets none, so it scrolls
  // only through what the strip forwards.
  strip->AddComponent<engine::Image>();
  auto* disabler = strip->AddComponent<GestureDisabler>();
  disabler->IsBlockingRadar = true;
  // A reference to another part of the same window. After the copy it has to point at the copied
  // list, which is checked below.
  disabler->ScrollRectForwards.emplace_back(scroll);
  engine::GameObject* handle = place("Handle", {300, 0}, {100, 100});
  handle->AddComponent<engine::Image>();
  auto* guard = handle->AddComponent<DisableGesturesOnDrag>();
  engine::GameObject* card = place("Card", {0, 300}, {100, 100});
  card->AddComponent<engine::Image>();
  card->AddComponent<GestureSafeClicker>();
  engine::GameObject* crate = place("Crate", {0, -300}, {100, 100});
  crate->AddComponent<engine::Image>();
  crate->AddComponent<ColliderClickedListener>();
  Settle(1);
  // The template's guards in the middle of a drag, and a gesture on the radar under way.
  disabler->StartBlocking();
  guard->DisableOtherDrags();
  // Reaches the template's clicker, which now has a click to swallow. The copy is made while this
  // is pending, so state carried over would show in the first tap on the copy.
  radar->Detect();
  // Both lists are recorded with the template's holds in them, so any later difference comes from
  // the copy.
  const std::vector<std::string> radarBefore = radar->reasons;
  const std::vector<std::string> baseBefore = baseGestures->DisableReasons();

  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "the template copies";
  Settle(1);
  auto* copyScroll = copy->transform()->Find("List")->gameObject()->GetComponent<engine::ScrollRect>();
  auto* copyDisabler = copy->transform()->Find("Strip")->gameObject()->GetComponent<GestureDisabler>();
  auto* copyGuard = copy->transform()->Find("Handle")->gameObject()->GetComponent<DisableGesturesOnDrag>();
  ASSERT_EQ(copyDisabler->ScrollRectForwards.size(), 1u);
  // The reference was moved to the copy's own list. If it still named the template's, dragging the
  // copy would scroll the template.
  EXPECT_EQ(copyDisabler->ScrollRectForwards[0].Get(), copyScroll);
  // The template is blocking and holds a count at this moment, yet the copy starts idle.
  // Carried-over state would make it give back reasons it never took.
  EXPECT_FALSE(copyDisabler->isBlocking());
  EXPECT_EQ(copyGuard->disableCount(), 0);
  int clicks = 0;
  copy->transform()->Find("Card")->gameObject()->GetComponent<GestureSafeClicker>()->OnClick.AddListener(
      [&](const engine::PointerEventData&) { ++clicks; });
  int crateClicks = 0;
  copy->transform()->Find("Crate")->gameObject()->GetComponent<ColliderClickedListener>()->OnClicked.AddListener(
      [&] { ++crateClicks; });
  // Ending what the copy never began gives back nothing of the template's.
  copyDisabler->EndBlocking();
  // Switching the guard off gives back whatever it holds, which must be nothing here. The reasons
  // are plain text, so one enable too many could remove the template's equal entry.
  copyGuard->SetEnabled(false);
  copyGuard->SetEnabled(true);
  EXPECT_EQ(radar->reasons, radarBefore);
  EXPECT_EQ(baseGestures->DisableReasons(), baseBefore);

  engine::PointerEventDispatcher finger;
  // A drag on the copy's strip: the radar is held under the disabler's reason while it lasts and
  // the copy's list scrolls.
  const engine::Vector2 onStrip = vyk::testing::UIProbe::Centre(*copyDisabler->gameObject());
  // Checks that a raycast finds something under the finger, so a layout problem fails here and not
  // as a drag that seems to have no effect.
  ASSERT_FALSE(engine::EventSystem::RaycastAll(onStrip).empty());
  finger.Press(onStrip);
  finger.Move(onStrip + engine::Vector2{0, 40});
  EXPECT_TRUE(copyDisabler->isBlocking());
  // One entry is the template's and one the copy's, both under the same text, so 2 proves that the
  // copy took its own hold.
  EXPECT_EQ(std::count(radar->reasons.begin(), radar->reasons.end(), GestureDisabler::DISABLE_REASON), 2);
  finger.Release(onStrip + engine::Vector2{0, 40});
  // The release removes one of the two equal entries and leaves the template's in place.
  EXPECT_EQ(radar->reasons, radarBefore);
  EXPECT_LT(copyScroll->verticalNormalizedPosition(), 1.0f) << "the copy's own list took the drag";
  // The template's list has not moved at all, so the drag went to the copy alone.
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  // A press and a drag on the copy's handle hold the base set until the finger lifts.
  const engine::Vector2 onHandle = vyk::testing::UIProbe::Centre(*copyGuard->gameObject());
  finger.Press(onHandle);
  EXPECT_EQ(copyGuard->disableCount(), 1);
  finger.Move(onHandle + engine::Vector2{40, 0});
  // The press gives 1 and the start of the drag makes it 2. Lifting the finger ends both, so the
  // count drops straight to 0.
  EXPECT_EQ(copyGuard->disableCount(), 2);
  finger.Release(onHandle + engine::Vector2{40, 0});
  EXPECT_EQ(copyGuard->disableCount(), 0);
  EXPECT_EQ(baseGestures->DisableReasons(), baseBefore);
  // The copy's clicker did not take over the template's gesture: the tap passes.
  finger.Tap(vyk::testing::UIProbe::Centre(*copy->transform()->Find("Card")->gameObject()));
  EXPECT_EQ(clicks, 1);
  // Raised after the copy exists, so its clicker hears it too and swallows the next tap: clicks
  // stays at 1.
  radar->Detect();
  finger.Tap(vyk::testing::UIProbe::Centre(*copy->transform()->Find("Card")->gameObject()));
  EXPECT_EQ(clicks, 1) << "a tap ending a gesture is swallowed";
  finger.Tap(vyk::testing::UIProbe::Centre(*copy->transform()->Find("Crate")->gameObject()));
  EXPECT_EQ(crateClicks, 1);
  // The template has been blocking since before the copy was made; its two holds are ended by hand
  // here.
  disabler->EndBlocking();
  guard->EnableOtherDrags();
  // The resolution is global state, so it is put back for the tests that run afterwards.
  engine::Screen::ResetToDefaults();
}

// Runs the effects manager against the real window manager, with two registered templates and one
// target. Effects arrive some frames after they are applied, so the tests settle before they look
// at the list.
class EffectsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    for (const char* name : {"Glow", "Hand"}) {
      auto* made = engine::GameObject::CreateUI(name);
      // The templates are inactive, so an effect that shows must have been activated by the
      // manager; a later test checks activeSelf on the copy.
      made->SetActive(false);
      engine::Resources::RegisterTemplate(name, made);
    }
    effects.SetWindowUIManager(windows);
    target = engine::GameObject::CreateUI("Target");
    // Set on the target alone and not on the templates, so a copy found on layer 5 must have taken
    // it from its target.
    target->SetLayer(5);
  }
  void TearDown() override {
    // Disposed first, while the window manager it was given and the templates are still there; the
    // fixture's own tear-down comes last.
    effects.Dispose();
    engine::Resources::ClearTemplates();
    GameWindowFixture::TearDown();
  }
  // pModifiers is taken by value because the manager gets its address. The dictionary lives until
  // Settle has returned, so the pointer stays valid while the effect is on its way.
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
  // The "EffectKey" modifier gives the effect its id. Without it an effect gets the default id,
  // which the two plain glows share.
  keyed["EffectKey"] = library::Value(std::string("Tutorial"));
  Apply(target, "Glow", keyed);
  Apply(target, "Hand", keyed);
  // Applying the same asset twice to one target is not merged: two plain glows, one keyed glow and
  // one keyed hand make 4.
  ASSERT_EQ(effects.effectList().size(), 4u);
  effects.RemoveEffect(target, "Glow");
  int valid = 0;
  // Counts the valid entries and not the size of the list, so the result holds even if a removed
  // effect is still listed.
  for (const auto& effect : effects.effectList()) valid += effect.IsValid() ? 1 : 0;
  EXPECT_EQ(valid, 2) << "the two-argument removal takes both default glows, not the keyed one";
  effects.RemoveEffect(target, "Glow", "Tutorial");
  // The keyed glow went with the three-argument call, and removing by id takes the hand, whatever
  // its asset or target: 2, then 1, then 0.
  effects.RemoveEffectsByID("Tutorial");
  valid = 0;
  for (const auto& effect : effects.effectList()) valid += effect.IsValid() ? 1 : 0;
  EXPECT_EQ(valid, 0);
  effects.RemoveAllEffects();
  EXPECT_TRUE(effects.effectList().empty());
  // A second removal must cope with a list that is already empty.
  effects.RemoveAllEffects();
}

TEST_F(EffectsTest, AnEffectSitsAtTheTargetsCentreWithItsModifiersInTheTargetsLayer) {
  library::ValueDictionary modifiers;
  // With two parts only the first is used, for all three axes: "0,50" becomes (0, 0, 0) and the 50
  // is dropped, so the effect stays at the centre. The single "2" below scales every axis by 2.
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
  // Three or more parts are read one by one and a fourth is dropped; fewer than three spread the
  // first over all axes, so "10,20" gives (10, 10, 10). A part that is no number counts as 0, as
  // in "x,5,6", and blanks after a comma do no harm.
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
  // ApplyEffect has returned but the effect has not arrived yet. Destroying the target in between
  // must leave no entry behind, as the list would otherwise hold an effect without a target.
  engine::DestroyImmediate(doomed);
  Settle(3);
  EXPECT_TRUE(effects.effectList().empty());
  // The target is alive this time but no template has this name, which must also end without an
  // entry. The null modifiers are a valid argument in both calls.
  effects.ApplyEffect(target, "NoSuchTemplate", nullptr);
  Settle(3);
  EXPECT_TRUE(effects.effectList().empty());
}

}  // namespace
}  // namespace vyk::quillon::gametest
