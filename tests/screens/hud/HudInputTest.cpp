// The HUD's input components and labels on hand-driven frames and pointer events: the
// independent menu opener over the real window stacks, the input transitions over scripted
// gesture sets, the press trigger, the power label, the multi-label text and the mission list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/loaders/CameraSharedData.h"
#include "base/scene/BaseCameraNotifications.h"
#include "binding/context/SceneModelContext.h"
#include "combat/missions/MarchlessSim.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "logic/actions/IndependentMenuUI.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/hud/MissionItemModelView.h"
#include "screens/hud/OnInputTransitions.h"
#include "screens/hud/OnPressTrigger.h"
#include "screens/hud/OpenIndependentMenu.h"
#include "screens/hud/PlayerPropertyUI.h"
#include "tests/support/PowerRecord.h"
#include "tests/support/NamedContexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "data/text/GameText.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/animation/UITween.h"

namespace vyk::quillon::gametest {
namespace {

// A bare window type of its own, so that a search of a layer by type finds the menus opened here
// and no other kind of window. Its data is whatever the opener hands over.
class MenuWindow final : public engine::Cloneable<MenuWindow, AshveldUI<IndependentMenuUIData>> {};

class OpenIndependentMenuTest : public GameWindowFixture {
 protected:
  // The base fixture goes first, because the container, the window stacks and the notification bus
  // used below come from it.
  void SetUp() override {
    GameWindowFixture::SetUp();
    // The opener knows its menu by scene name alone. Loading "TestMenu" runs this callback, which
    // builds one object with a MenuWindow; the name has to equal SceneName below, or no window
    // would appear.
    engine::SceneManager::RegisterScene("TestMenu", [](engine::Scene) {
      engine::GameObject::CreateUI("TestMenu")->AddComponent<MenuWindow>();
    });
    // Bound as the interface but kept in the fixture as the concrete type, so a test can switch
    // the current context after the opener exists.
    container.BindInstance<library::IGameContextManager>(contexts);
    engine::GameObject* object = engine::GameObject::Create("Building");
    object->transform()->SetPosition(engine::Vector3(4, 0, 7));
    opener = object->AddComponent<OpenIndependentMenu>();
    opener->WindowStack = engine::Ref<WindowUIStack>(windows->PlayerBaseStack());
    opener->SceneName = "TestMenu";
    opener->StackLayer = "HUD";
    opener->MenuId = "FactoryMenu";
    opener->MenuTitleLocID = "TITLE";
    opener->MenuSubtitleLocID = "SUBTITLE";
    opener->MenuDescriptionLocID = "DESCRIPTION";
    opener->MenuErrorLocID = "ERROR";
    // Each pan request is recorded in order instead of moving a camera, so a test can check both
    // that a pan was asked for and that none was.
    h.bus->AddListener(BaseCameraNotifications::START_PANNING,
                       library::NotifyDelegate<engine::Vector3, float, float>([this](engine::Vector3 pAt, float pDistance, float pTime) {
                         pans.push_back({pAt, pDistance, pTime});
                       }));
  }
  int Menus() const { return static_cast<int>(Layer<MenuWindow>("HUD").size()); }

  struct Pan {
    engine::Vector3 at;
    float distance;
    float time;
  };
  std::shared_ptr<testing::NamedContexts> contexts = std::make_shared<testing::NamedContexts>();
  OpenIndependentMenu* opener = nullptr;
  std::vector<Pan> pans;
};

TEST_F(OpenIndependentMenuTest, ATapOpensTheMenuOnceWithItsDataAndPansTheCamera) {
  // Both calls come before any frame runs, so the second cannot rely on finding an open window. It
  // has to be dropped by the time between taps; otherwise there would be two menus, or a second
  // pan.
  opener->OpenMenu();
  opener->OpenMenu();  // within 0.1 s
  Settle();
  ASSERT_EQ(Menus(), 1);
  const IndependentMenuUIData* data = Layer<MenuWindow>("HUD")[0]->Data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->menuId, "FactoryMenu");
  EXPECT_EQ(data->CameraSharedDataKey, CameraSharedData::BASE_KEY);
  EXPECT_TRUE(data->HasDisplayData);
  EXPECT_EQ(data->TitleLocID, "TITLE");
  EXPECT_EQ(data->DescriptionLocID, "DESCRIPTION");
  EXPECT_EQ(data->SubtitleLocID, "SUBTITLE");
  EXPECT_EQ(data->ErrorLocID, "ERROR");
  ASSERT_EQ(pans.size(), 1U);
  // The pan goes to the world position of the opener's own object, set to (4, 0, 7) in SetUp.
  EXPECT_EQ(pans[0].at.x, 4);
  EXPECT_EQ(pans[0].at.z, 7);
  EXPECT_EQ(pans[0].distance, -1);
  EXPECT_EQ(pans[0].time, 1);
}

TEST_F(OpenIndependentMenuTest, TappingAnOpenMenusObjectClosesAsConfiguredAndNeverPans) {
  struct Case {
    CloseFunction close;
    int menusAfter;
  };
  // Each round opens the menu, taps again and counts what is left. With None the second tap leaves
  // the menu standing, so the expected count is 1 rather than 0.
  for (const Case& c : {Case{CloseFunction::Close, 0}, Case{CloseFunction::CloseAll, 0}, Case{CloseFunction::None, 1}}) {
    opener->OnClickClose = c.close;
    opener->OpenMenu();
    Settle();
    ASSERT_EQ(Menus(), 1);
    // The opening tap has panned the camera itself. Its record is dropped here so that the check
    // below speaks for the second tap alone.
    pans.clear();
    opener->OpenMenu();
    Settle();
    EXPECT_EQ(Menus(), c.menusAfter) << static_cast<int>(c.close);
    EXPECT_TRUE(pans.empty());
    // Needed after the None round, whose menu is still open, and harmless after the others. Every
    // round counts on starting with an empty layer, as its first tap must open and not close.
    windows->PlayerBaseStack()->CloseAll("HUD");
    Settle();
  }
}

TEST_F(OpenIndependentMenuTest, AMissingLayerOrMenuIdOpensNothingAndTheContextPicksTheCamera) {
  // The two faults are tried one at a time: the layer is put right again before the menu id is
  // cleared, so each attempt has a single reason to fail. The count and the pans are checked once,
  // for both.
  opener->StackLayer = "NoSuchLayer";
  opener->OpenMenu();
  Settle();
  opener->StackLayer = "HUD";
  opener->MenuId.clear();
  opener->OpenMenu();
  Settle();
  EXPECT_EQ(Menus(), 0);
  EXPECT_TRUE(pans.empty());

  opener->Camera = CameraTarget::Context;
  contexts->current = "MainBaseContext";
  EXPECT_EQ(opener->GetCameraSharedDataKey(), CameraSharedData::BASE_KEY);
  contexts->current = "MapContext";
  EXPECT_EQ(opener->GetCameraSharedDataKey(), CameraSharedData::MAP_KEY);
  // The context is set back to the base while the target is Map. The key still comes out as the
  // map's, which shows that a fixed target does not look at the context.
  opener->Camera = CameraTarget::Map;
  contexts->current = "MainBaseContext";
  EXPECT_EQ(opener->GetCameraSharedDataKey(), CameraSharedData::MAP_KEY);

  // A drag on the object makes its press no click.
  engine::PointerEventData drag;
  opener->OnDrag(drag);
  EXPECT_FALSE(drag.eligibleForClick);
}

// A gesture set whose activity the test sets and whose events it raises.
class ScriptedGestures final : public IFingerGesturesController {
 public:
  bool IsGestureActive() const override { return active; }
  bool IsEnabled() const override { return true; }
  void ListenToOnDetectedForAllGestures(const Action& pCallback) override { detected.push_back(pCallback); }
  // Removes all entries equal to the callback, so one listener added twice would be gone after a
  // single call.
  void UnlistenToOnDetectedForAllGestures(const Action& pCallback) override { std::erase(detected, pCallback); }
  void ListenToOnReleasedForAllGestures(const Action& pCallback) override { released.push_back(pCallback); }
  void UnlistenToOnReleasedForAllGestures(const Action& pCallback) override { std::erase(released, pCallback); }
  void Enable(std::string_view) override {}
  void Disable(std::string_view) override {}
  void Dispose() override {}
  void Update() override {}
  // The flag is raised before the callbacks run, because a listener asks IsGestureActive from
  // inside them and ignores a detection when no set is active. The loop walks a copy, so a
  // callback may add or remove listeners without breaking the iteration.
  void Touch() {
    active = true;
    for (auto& action : std::vector<Action>(detected)) action();
  }
  // The flag drops first here too: a listener that still saw this set as active would take the
  // input as going on and not start the way back.
  void Lift() {
    active = false;
    for (auto& action : std::vector<Action>(released)) action();
  }
  bool active = false;
  std::vector<Action> detected;
  std::vector<Action> released;

 protected:
  AbstractGesture* GetGestureOfType(const std::type_info&) const override { return nullptr; }
};

// A tweenable of one second.
class Tweenable final : public engine::Cloneable<Tweenable, TweenableComponentBase> {
 public:
  void SetTransition(float pValue) override { value = pValue; }
  // The tween takes its length from here: with a transition time of 1 and no delay this gives 1,
  // which the first test below asserts before it relies on it.
  float GetDuration(float pDelay, float pTime) const override { return pDelay + pTime; }
  float value = 0;
};

class OnInputTransitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The container is installed globally by raw pointer, while it lives in this fixture. TearDown
    // resets the pointer before the members are destroyed, so it does not outlast the container.
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<IFingerGesturesController>(base, IFingerGesturesController::BASE_ID);
    container.BindInstance<IFingerGesturesController>(map, IFingerGesturesController::MAP_ID);
  }
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  // Builds a tween over one Tweenable and the driver that plays it, all on one object. The object
  // stays inactive until the fields are filled in, so that what the components do on activation
  // already sees the tween, the delays and the scales.
  OnInputTransitions* Make(float pStartDelay, float pForward, float pReverseDelay, float pReverse) {
    engine::GameObject* object = engine::GameObject::CreateUI("Hud");
    object->SetActive(false);
    auto* target = object->AddComponent<Tweenable>();
    auto* tween = object->AddComponent<UITween>();
    SetTweenableComponentOperation operation;
    operation.TransitionTime = 1;
    operation.Target = engine::Ref<TweenableComponentBase>(target);
    tween->SetTweenableComponentOperations.push_back(operation);
    auto* driver = object->AddComponent<OnInputTransitions>();
    driver->UITweens.emplace_back(tween);
    driver->StartDelay = pStartDelay;
    driver->ForwardScale = pForward;
    driver->ReverseDelay = pReverseDelay;
    driver->ReverseScale = pReverse;
    object->SetActive(true);
    return driver;
  }
  // The default step of a quarter second is exact in binary floating point, so delays such as 0.5
  // run down in a whole number of frames with no rounding left over.
  void Frames(int pCount, float pDelta = 0.25F) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }

  engine::Engine engine;
  di::Container container;
  std::shared_ptr<ScriptedGestures> base = std::make_shared<ScriptedGestures>();
  std::shared_ptr<ScriptedGestures> map = std::make_shared<ScriptedGestures>();
};

TEST_F(OnInputTransitionsTest, ATouchPlaysForwardAfterTheStartDelayAndALiftBackAfterTheReverseDelay) {
  // Forward, a frame moves the point by 0.25 * 3 = 0.75; backward, by 0.25 * 2 = 0.5. Each delay
  // of 0.5 takes two frames, during which the point stands still.
  OnInputTransitions* driver = Make(0.5F, 3, 0.5F, 2);
  ASSERT_EQ(driver->TweenLength(), 1);
  map->Touch();
  EXPECT_TRUE(driver->IsReceivingInput());
  Frames(2);  // the start delay runs down
  EXPECT_EQ(driver->TweenPoint(), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 0.75F);
  Frames(1);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 1.5F) << "the point is not clamped";
  // The point is at 1.5, beyond the length of 1, so further forward frames add nothing. The way
  // back then starts from 1.5 and not from 1, which is why its first moving frame ends at 1.0.
  Frames(2);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 1.5F) << "past the end it stops";

  map->Lift();
  EXPECT_FALSE(driver->IsReceivingInput());
  Frames(2);  // the reverse delay
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 1.5F);
  Frames(1);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 1.0F);
}

TEST_F(OnInputTransitionsTest, TurningRoundHalfWayDoesNotWaitAndAZeroScaleJumps) {
  // The reverse delay of 1 would hold the point at 0.5 for four frames. It is skipped since the
  // tween had not reached its end, and the first frame already gives 0.5 - 0.25 = 0.25.
  OnInputTransitions* driver = Make(0, 1, 1, 1);
  base->Touch();
  Frames(2);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 0.5F);
  base->Lift();
  Frames(1);
  EXPECT_FLOAT_EQ(driver->TweenPoint(), 0.25F) << "a release half-way plays back at once";
  // A detection while no set has an active gesture changes nothing.
  for (auto& action : std::vector<IFingerGesturesController::Action>(base->detected)) action();
  EXPECT_FALSE(driver->IsReceivingInput());

  // Here 0 is a special scale: taken as a plain factor it would move the point by 0.25 * 0 = 0 a
  // frame and the tween would never advance. The start delay of 0.25 still applies and uses up the
  // first frame.
  OnInputTransitions* jumper = Make(0.25F, 0, 0, 0);
  map->Touch();
  Frames(1);
  EXPECT_EQ(jumper->TweenPoint(), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(jumper->TweenPoint(), 1) << "a scale of 0 jumps to the end on the first frame after the delay";
  // A release while the other set still has a gesture keeps the input.
  base->active = true;
  map->Lift();
  EXPECT_TRUE(jumper->IsReceivingInput());
}

TEST(OnPressTriggerTest, ThePressFiresAtOnceAndEveryFrameUntilLiftedOrLeft) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::CreateUI("Repeat");
  auto* trigger = object->AddComponent<OnPressTrigger>();
  int fired = 0;
  trigger->m_OnLongpress.AddListener([&] { ++fired; });
  engine::PointerEventData event;
  trigger->OnPointerDown(event);
  // No frame has run yet, so this first call comes from the press itself; the two steps after it
  // add one each and make 3.
  EXPECT_EQ(fired, 1);
  engine.Step(0.1F);
  engine.Step(0.1F);
  EXPECT_EQ(fired, 3);
  trigger->OnPointerExit(event);
  engine.Step(0.1F);
  EXPECT_EQ(fired, 3);
  // A new press works after the pointer has left: the press makes 4 and its one frame 5. The step
  // after the release adds nothing.
  trigger->OnPointerDown(event);
  engine.Step(0.1F);
  trigger->OnPointerUp(event);
  engine.Step(0.1F);
  EXPECT_EQ(fired, 5);
}

class HudLabelsTest : public GameWindowFixture {};

TEST_F(HudLabelsTest, ThePowerLabelAnnouncesEveryRiseOnce) {
  auto record = std::make_shared<::vyk::quillon::testing::PowerRecord>();
  // More than 32 bits can hold, so a narrowing anywhere between the record, the notification and
  // the label would show up in the checks below.
  record->power = 5000000000LL;
  auto container = h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::POWER_KEY, record);
  struct Rise {
    int64_t from;
    int64_t to;
  };
  std::vector<Rise> rises;
  h.bus->AddListener(PlayerPropertyUI::PLAYER_MIGHT_CHANGED_NOTIFICATION_KEY,
                     library::NotifyDelegate<engine::Transform*, int64_t, int64_t>(
                         [&](engine::Transform*, int64_t pFrom, int64_t pTo) { rises.push_back({pFrom, pTo}); }));
  engine::GameObject* object = engine::GameObject::CreateUI("Power");
  // The label sits on the same object as the power component, which finds it there without being
  // given a reference.
  auto* label = object->AddComponent<engine::Text>();
  auto* power = object->AddComponent<PlayerPropertyUI>();
  h.Frame();
  ASSERT_EQ(rises.size(), 1U) << "the first call announces a rise from 0";
  EXPECT_EQ(rises[0].from, 0);
  EXPECT_EQ(rises[0].to, 5000000000LL);
  EXPECT_EQ(label->text(), GameText::GetAmountStringOf(int64_t{5000000000LL}));
  // The first 4000 is a fall from 5000000000, the second no change at all. The record is edited in
  // place, and NotifyChange is what tells the listeners to read it again.
  for (int64_t next : {int64_t{4000}, int64_t{4000}}) {
    record->power = next;
    container->NotifyChange();
  }
  EXPECT_EQ(rises.size(), 1U) << "a fall or no change only updates the label";
  EXPECT_EQ(label->text(), GameText::GetAmountStringOf(int64_t{4000}));
  record->power = 4001;
  container->NotifyChange();
  ASSERT_EQ(rises.size(), 2U);
  // The rise is measured from 4000, the last value seen, and not from the highest one. A fall
  // therefore has to update the cached power although it is not announced; otherwise 4001 would
  // count as lower than 5000000000.
  EXPECT_EQ(rises[1].from, 4000);
  EXPECT_EQ(rises[1].to, 4001);
  EXPECT_EQ(power->CachedPower(), 4001);
}

TEST_F(HudLabelsTest, AMultiTextWritesEveryLabelAndReadsTheFirst) {
  engine::GameObject* object = engine::GameObject::CreateUI("Texts");
  auto* multi = object->AddComponent<MultiText>();
  // Without labels there is nothing to read from or write to: the text is empty, and a text set
  // now is not kept for labels that are assigned later.
  EXPECT_EQ(multi->text(), "");
  multi->SetText("ignored");
  EXPECT_EQ(multi->GetText(), "");
  auto* first = engine::GameObject::CreateUI("A")->AddComponent<engine::Text>();
  auto* second = engine::GameObject::CreateUI("B")->AddComponent<engine::Text>();
  multi->Labels = {engine::Ref<engine::Text>(first), engine::Ref<engine::Text>(second)};
  multi->SetText("Lvl. 3");
  EXPECT_EQ(first->text(), "Lvl. 3");
  EXPECT_EQ(second->text(), "Lvl. 3");
  EXPECT_EQ(multi->text(), "Lvl. 3");
}

class DescribedObjective final : public MarchlessSim::IChallengeObjective {
 public:
  explicit DescribedObjective(std::string pText) : text(std::move(pText)) {}
  int64_t CurrentProgress() const override { return 0; }
  int64_t ScaledTarget() const override { return 1; }
  std::string GetLocalizedDescription() const override { return text; }
  std::string text;
};

class MissionListTest : public GameWindowFixture {
 protected:
  // Builds a root that carries both the model context and the view, with a child item as the
  // template to fill the list from. The root is inactive until the template, type and model are
  // set. Each call makes a new root and points the context member at its model, so values set
  // afterwards go to the newest view and not to earlier ones.
  MissionItemModelView* MakeView(MissionItemType pType) {
    engine::GameObject* root = engine::GameObject::CreateUI("Missions");
    root->SetActive(false);
    context = root->AddComponent<SceneModelContext>();
    engine::GameObject* item = engine::GameObject::CreateUI("Item");
    item->transform()->SetParent(root->transform(), false);
    auto* itemContext = item->AddComponent<SceneModelContext>();
    auto* view = root->AddComponent<MissionItemModelView>();
    view->ItemTemplate = engine::Ref<UIModelContextBase>(itemContext);
    view->ItemType = pType;
    view->SetModelOverride(context);
    root->SetActive(true);
    h.Frame();
    return view;
  }
  UIModelContextBase* context = nullptr;
};

TEST_F(MissionListTest, ChallengesAreDescribedLineByLineAndMissionsWithoutAPartyListNoEnemies) {
  auto mission = std::make_shared<MarchlessSim::Mission>();
  mission->level = 7;
  MarchlessSim::SimChallenge challenge;
  challenge.objectives = {std::make_shared<DescribedObjective>("Win"), std::make_shared<DescribedObjective>("Fast")};
  challenge.rewards = {data::Obtainable{1, 2, 3}};
  mission->challenges = {challenge};

  MissionItemModelView* challenges = MakeView(MissionItemType::Challenge);
  context->SetValue(MissionItemModelView::MISSION_KEY, library::Value::Record(mission));
  {
    // Checks the set-up on its own: the mission can be found and read back as its type, and the
    // view has its model and template. If one of these fails, the test stops here rather than at
    // an empty list further down.
    library::Value probe;
    ASSERT_TRUE(context->SearchWithKey(MissionItemModelView::MISSION_KEY, probe, true));
    ASSERT_NE(probe.AsRecord<MarchlessSim::Mission>(), nullptr);
    ASSERT_EQ(challenges->GetModel(), context);
    ASSERT_NE(challenges->ItemTemplate.Get(), nullptr);
  }
  challenges->HandleContextChanged();
  ASSERT_EQ(challenges->Items().size(), 1U);
  // Each objective adds its description, a space and a line break, the last one included, so the
  // text ends in a break.
  EXPECT_EQ(Read<std::string>(challenges->Items()[0], "ChallengeDescription"), "Win \nFast \n");

  // This view has a fresh context, so the mission stored for the challenges is not visible to it
  // and its list starts empty.
  MissionItemModelView* missions = MakeView(MissionItemType::Missions);
  missions->HandleContextChanged();
  EXPECT_TRUE(missions->Items().empty()) << "no \"AllMissions\": the list stays as it is";
  auto list = std::make_shared<library::ValueList>();
  list->push_back(library::Value::Record(mission));  // never set up: no enemy party
  context->SetValue(MissionItemModelView::ALL_MISSIONS_KEY, library::Value(list));
  missions->HandleContextChanged();
  ASSERT_EQ(missions->Items().size(), 1U);
  EXPECT_EQ(Read<std::string>(missions->Items()[0], "Level"), "Lvl. 7");
  library::ValueListPtr enemies;
  ASSERT_TRUE(missions->Items()[0]->SearchWithKey("Enemies", enemies, false));
  // A mission without an enemy party still sets the key, to a list that exists and is empty, so
  // the nested enemy list has something to bind to.
  ASSERT_NE(enemies, nullptr);
  EXPECT_TRUE(enemies->empty());
  context->ClearValue(MissionItemModelView::ALL_MISSIONS_KEY);
  missions->HandleContextChanged();
  EXPECT_EQ(missions->Items().size(), 1U) << "the key gone: the items are kept";

  MissionItemModelView* loot = MakeView(MissionItemType::ChallengeLoot);
  auto rewards = std::make_shared<library::ValueList>();
  // The first two rewards agree in their first two fields (1, 2) and differ in the third, so they
  // become one item; (5, 0) stays apart, giving 2 items from 3 rewards. Each record holds its own
  // copy, as the loop's values do not outlive it.
  for (const data::Obtainable& reward : {data::Obtainable{1, 2, 3}, data::Obtainable{1, 2, 4}, data::Obtainable{5, 0, 1}}) {
    rewards->push_back(library::Value::Record(std::make_shared<const data::Obtainable>(reward)));
  }
  context->SetValue(MissionItemModelView::LOOT_ITEM_KEY, library::Value(rewards));
  loot->HandleContextChanged();
  EXPECT_EQ(loot->Items().size(), 2U) << "merged by type and sub-type";
}

}  // namespace
}  // namespace vyk::quillon::gametest
