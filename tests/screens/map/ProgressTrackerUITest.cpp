/*
 * Checks a tabbed panel that slides in and out, and a countdown item with a progress bar, by
 * calling their public methods and reading back what they publish or draw. The tracker fixture
 * binds recording fakes and a notification center into the container, then builds trackers that
 * look up open windows, disable gestures and send notifications through them. The item fixture
 * needs no fakes and assembles the item from a slider, labels and an info object. Slides and
 * countdowns move on when a test calls Frame, so checks made before that see a call's immediate
 * effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "app/runtime/Time.h"
#include "assets/input/IFingerGesturesController.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/map/ProgressTrackerUI.h"
#include "screens/map/RadialMenuProgressItem.h"
#include "tests/binding/BindingFixture.h"
#include "tests/economy/InventoryTestSupport.h"

namespace vyk::quillon {
namespace {

// Keeps the reasons for being disabled as a plain list, duplicates included, and counts as enabled
// while it is empty. Enable removes one matching entry per call, so disabling twice with one
// reason remains visible.
class Gestures final : public IFingerGesturesController {
 public:
  bool IsGestureActive() const override { return false; }
  bool IsEnabled() const override { return reasons.empty(); }
  void ListenToOnDetectedForAllGestures(const Action&) override {}
  void UnlistenToOnDetectedForAllGestures(const Action&) override {}
  void ListenToOnReleasedForAllGestures(const Action&) override {}
  void UnlistenToOnReleasedForAllGestures(const Action&) override {}
  void Enable(std::string_view pReason) override {
    const auto found = std::find(reasons.begin(), reasons.end(), pReason);
    if (found != reasons.end()) reasons.erase(found);
  }
  void Disable(std::string_view pReason) override { reasons.emplace_back(pReason); }
  void Update() override {}
  AbstractGesture* GetGestureOfType(const std::type_info&) const override { return nullptr; }
  void Dispose() override {}
  std::vector<std::string> reasons;
};

// The game stack's open windows, by scene name.
class OpenWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return &stack; }
  // Answers from the name set whatever stack is passed. Editing the set announces nothing, so a
  // test must send a notification before the tracker looks again.
  bool HasWindow(const IWindowUIStack*, const std::string& pName) const override { return open.contains(pName); }
  economytest::RecordingStack stack;
  std::set<std::string> open;
};

class ProgressTrackerUITest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IFingerGesturesController>(baseGestures, IFingerGesturesController::BASE_ID);
    container.BindInstance<IFingerGesturesController>(mapGestures, IFingerGesturesController::MAP_ID);
    notifications->AddListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>([this] { ++resets; }));
  }
  void TearDown() override {
    notifications->Dispose();
    BindingFixture::TearDown();
  }
  // The object stays inactive until the references and keys are filled in, so the tracker does not
  // start with null roots or empty arrays. Each call overwrites slots and content: after a second
  // Make they belong to the newer tracker.
  ProgressTrackerUI* Make(float pSlideOutTime = 0.5F) {
    engine::GameObject* object = MakeUI("Tracker");
    object->SetActive(false);
    slots = MakeUI("Slots", object)->AddComponent<UIModelContextBase>();
    content = MakeUI("Content", object)->GetComponent<engine::RectTransform>();
    auto* tracker = object->AddComponent<ProgressTrackerUI>();
    tracker->ContentRoot = content;
    tracker->SlotContext = slots;
    tracker->SlideOutTime = pSlideOutTime;
    tracker->InitialKey = "Base";
    tracker->GroupKeys = {"Base", "Map", "Army"};
    // Matched with GroupKeys by index, so both arrays must keep the same length and order: ArmyUI
    // at index 2 selects Army, which is published as ArmySlot.
    tracker->ScreensMatchingGroupKeysAsDefault = {"BaseUI", "MapUI", "ArmyUI"};
    object->SetActive(true);
    return tracker;
  }
  std::string Group() {
    std::string value;
    slots->SearchWithKey("SlotState", value, false);
    return value;
  }

  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<OpenWindows> windows = std::make_shared<OpenWindows>();
  std::shared_ptr<Gestures> baseGestures = std::make_shared<Gestures>();
  std::shared_ptr<Gestures> mapGestures = std::make_shared<Gestures>();
  UIModelContextBase* slots = nullptr;
  engine::RectTransform* content = nullptr;
  int resets = 0;
};

TEST_F(ProgressTrackerUITest, TheDefaultGroupIsTheLastMatchingOpenScreen) {
  Make();
  EXPECT_EQ(Group(), "BaseSlot") << "nothing open: the initial key";
  // The set sorts ArmyUI before MapUI, and HasWindow exposes no order at all, so ArmySlot can win
  // here only through the order of the tracker's own array.
  windows->open = {"MapUI", "ArmyUI"};
  notifications->Notify(TransitionNotifications::TRANSITION_OUT);
  EXPECT_EQ(Group(), "ArmySlot") << "the later screen in the array wins";
  windows->open = {"MapUI"};
  notifications->Notify(TransitionNotifications::TRANSITION_OUT);
  EXPECT_EQ(Group(), "MapSlot");
}

TEST_F(ProgressTrackerUITest, TabsShowHideAndSwitchGroups) {
  ProgressTrackerUI* tracker = Make();
  // The panel starts hidden on Base, so this press both changes the group and shows the panel,
  // taking resets from 0 to 1. The next two presses hide and show it, giving 2 and 3. Army then
  // changes the group of a panel already shown, which leaves 3.
  tracker->TabClicked("Map");
  EXPECT_TRUE(tracker->IsShowing());
  EXPECT_EQ(resets, 1);
  tracker->TabClicked("Map");
  EXPECT_FALSE(tracker->IsShowing()) << "the open tab hides the panel";
  tracker->TabClicked("Map");
  EXPECT_TRUE(tracker->IsShowing());
  EXPECT_EQ(resets, 3) << "both presses of the current tab reset the selection";
  tracker->TabClicked("Army");
  EXPECT_TRUE(tracker->IsShowing());
  EXPECT_EQ(Group(), "ArmySlot");
  EXPECT_EQ(resets, 3) << "switching while shown notifies nothing";
}

TEST_F(ProgressTrackerUITest, AHalfSecondSlideTakesAboutFifteenFramesAndTheButtonTurns) {
  ProgressTrackerUI* tracker = Make(0.5F);
  // Starts the panel at its shown end, x = 0, so that the hide measured below covers the whole way
  // from 0 to 1.
  content->SetPivot(engine::Vector2(0.0F, 0.5F));
  tracker->TabClicked("Base");  // shown
  Frame();
  EXPECT_FLOAT_EQ(content->pivot().x, 0.0F);
  tracker->ToggleVisibilityButtonClicked();  // hide
  EXPECT_FLOAT_EQ(tracker->ButtonTurn(), 180.0F);
  int frames = 0;
  // The cap keeps a slide that does not end from hanging the run; the check below would then see
  // 100 frames. Fifteen frames for 0.5 s comes to about 1/30 s a frame.
  while (tracker->IsMoving() && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 15, 1);
  EXPECT_FLOAT_EQ(content->pivot().x, 1.0F);
  EXPECT_FLOAT_EQ(content->pivot().y, 0.5F) << "the vertical pivot stays";
  tracker->ToggleVisibilityButtonClicked();
  EXPECT_FLOAT_EQ(tracker->ButtonTurn(), 0.0F);

  ProgressTrackerUI* jumping = Make(0.0F);
  jumping->ToggleVisibilityButtonClicked();
  Frame();
  EXPECT_FALSE(jumping->IsMoving()) << "no slide time: one jump";
}

TEST_F(ProgressTrackerUITest, ADragDisablesTheGesturesOnceUntilItEndsOrThePanelGoes) {
  ProgressTrackerUI* tracker = Make();
  // With a foreign reason already in the list, the map controller must hold two entries during the
  // drag. If the second OnBeginDrag disabled again, the lists would hold 2 entries for the base
  // and 3 for the map.
  mapGestures->Disable("other owner");
  tracker->OnBeginDrag();
  tracker->OnBeginDrag();
  EXPECT_EQ(std::count(baseGestures->reasons.begin(), baseGestures->reasons.end(), ProgressTrackerUI::DISABLE_REASON), 1);
  EXPECT_EQ(mapGestures->reasons.size(), 2U);
  tracker->OnEndDrag();
  tracker->OnEndDrag();
  EXPECT_TRUE(baseGestures->reasons.empty());
  EXPECT_EQ(mapGestures->reasons, (std::vector<std::string>{"other owner"})) << "other owners' reasons stay";
  tracker->OnBeginDrag();
  // The drag is still open and no OnEndDrag follows, so destruction itself has to withdraw the
  // reason. The fixture holds the fakes, so they can be read afterwards.
  engine::DestroyImmediate(tracker->gameObject());
  EXPECT_TRUE(baseGestures->reasons.empty()) << "destruction ends the drag";
}

class RadialMenuProgressItemTest : public testing::BindingFixture {
 protected:
  RadialMenuProgressItem* Make() {
    engine::GameObject* object = MakeUI("Item");
    auto* item = object->AddComponent<RadialMenuProgressItem>();
    item->Slider = MakeUI("Bar", object)->AddComponent<engine::Slider>();
    item->SliderLabel = MakeUI("BarText", object)->AddComponent<engine::Text>();
    item->ProgressLabel = MakeUI("Progress", object)->AddComponent<engine::Text>();
    item->InfoRoot = MakeUI("Info", object);
    return item;
  }
};

TEST_F(RadialMenuProgressItemTest, TheBarShowsTheRemainingOrElapsedFraction) {
  for (const bool filling : {true, false}) {
    RadialMenuProgressItem* item = Make();
    item->SetSlider(filling, RadialMenuProgressItem::TimeLabelFormat(
                                 [](float, float pRemaining) { return std::to_string(static_cast<int>(pRemaining)); }));
    item->SetInfo(RadialMenuProgressItem::TimeLabelFormat([](float pProgress, float) { return std::to_string(pProgress); }));
    // The end lies 25 s ahead out of 100, so the remaining fraction is 0.25 and the elapsed one
    // 0.75, which is what a filling bar shows. The label is read before any Frame because its cast
    // truncates: slightly less than 25 would print as 24.
    item->StartTimer(library::Time::Default().RealTime() + 25.0F, 100.0F);
    EXPECT_FLOAT_EQ(item->Slider->value(), filling ? 0.75F : 0.25F);
    EXPECT_EQ(item->SliderLabel->text(), "25");
    EXPECT_EQ(item->ProgressLabel->text(), std::to_string(filling ? 0.75F : 0.25F));
  }
  RadialMenuProgressItem* empty = Make();
  empty->SetSlider(false);
  empty->StartTimer(library::Time::Default().RealTime() + 5.0F, 0.0F);
  EXPECT_FLOAT_EQ(empty->Slider->value(), 0.0F) << "a total of 0 shows a fraction of 0";
}

TEST_F(RadialMenuProgressItemTest, AFinishedCountdownHidesTheItemUnlessToldToStay) {
  for (const bool disappear : {true, false}) {
    RadialMenuProgressItem* item = Make();
    item->SetToDisappearAfterFinished(disappear);
    item->SetSlider(true);
    item->StartTimer(library::Time::Default().RealTime() + 0.1F, 1.0F);
    // Six frames carry the clock past the 0.1 s end. Hiding deactivates the object without
    // destroying it, so the slider can be read in both rounds.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(item->IsCounting());
    EXPECT_EQ(item->gameObject()->activeSelf(), !disappear);
    EXPECT_FLOAT_EQ(item->Slider->value(), 1.0F) << "a filling bar ends full";
  }
}

TEST_F(RadialMenuProgressItemTest, SelfWinsOverAllyAndATornDownItemIgnoresGuardedCalls) {
  RadialMenuProgressItem* item = Make();
  std::vector<StatefulObject*> controllers;
  for (int i = 0; i < 2; ++i) {
    auto* states = MakeUI("States", item->gameObject())->AddComponent<StatefulObject>();
    for (const char* name : {"SelfState", "AllyState", "EnemyState"}) states->stateEntries.push_back({name, MakeUI(name, states->gameObject())});
    item->AllianceStateControllers.emplace_back(states);
    controllers.push_back(states);
  }
  item->SetAllianceState(true, true);
  for (auto* states : controllers) EXPECT_EQ(states->GetCurrentState()->StateName, "SelfState");
  item->SetAllianceState(false, false);
  for (auto* states : controllers) EXPECT_EQ(states->GetCurrentState()->StateName, "EnemyState");

  int skipped = 0;
  item->SetupSkipButton([&] { ++skipped; });
  item->WhenSkipButtonIsClicked();
  EXPECT_EQ(skipped, 1);

  item->TearDown();
  EXPECT_TRUE(item->HasTornDown());
  // This pair asks for the ally state, which was not selected before, so a call that got through
  // would move the controllers off EnemyState.
  item->SetAllianceState(false, true);
  for (auto* states : controllers) EXPECT_EQ(states->GetCurrentState()->StateName, "EnemyState");
  item->StartTimer(library::Time::Default().RealTime() + 10.0F, 10.0F);
  EXPECT_FALSE(item->IsCounting());

  RadialMenuProgressItem* orphan = Make();
  orphan->StartTimer(library::Time::Default().RealTime() + 10.0F, 10.0F);
  // Destroys the bar but leaves the item alive, so HasTornDown can still be asked after the frame
  // that finds the slider gone.
  engine::DestroyImmediate(orphan->Slider->gameObject());
  Frame();
  EXPECT_TRUE(orphan->HasTornDown()) << "a tick without its bar tears the item down";
}

}  // namespace
}  // namespace vyk::quillon
