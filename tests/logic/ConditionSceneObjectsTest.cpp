// The condition-driven scene objects over a real data centre, notification centre and engine.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "logic/conditions/ConditionSceneObjectController.h"
#include "logic/conditions/ConditionSceneObjectToggle.h"
#include "logic/conditions/DeviceConditionToggle.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "tests/core/ManualHeartbeat.h"
#include "tests/logic/LogicTestSupport.h"

namespace vyk::quillon {
namespace {

// The records the controller listens to, published the way their services publish them.
class Inventory final : public InventorySharedData {
 public:
  // Fixed answers are enough here, because the verdicts come from the table evaluator and the
  // tests use this record only to announce a change.
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return false; }
  int64_t GetObtainableQuantity(int32_t, int32_t) const override { return 0; }
};
// Has no buildings: lookups answer null and the list passed in is left as it was. Only the
// record's change signal matters to the tests.
class Buildings final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>&) const override {}
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
};

// Keeps the chosen device row and the subscribers to its changes, and lets a test switch rows with
// Apply. The low-end prompt part does nothing, since the device toggle test relies only on the row
// and its change signal.
class FakeDeviceScaler final : public IDeviceScalerManager {
 public:
  bool IsHalting() const override { return false; }
  void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate&) override {}
  void ResumeGameFromLowEndDevicePause() override {}
  std::optional<data::DeviceScalerDataEntry> CurrentSettings() const override { return row; }
  // Subscribing the same delegate twice stores it twice, while one unsubscribe removes every equal
  // entry.
  void SubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) override { changed.push_back(pSubscriber); }
  void UnsubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) override { std::erase(changed, pSubscriber); }
  void Apply(std::string pReference) {
    // The new row is in place before the subscribers run, so one that reads CurrentSettings during
    // the call sees the new device.
    row.emplace();
    row->Reference = std::move(pReference);
    // Runs over a copy of the list, so a subscriber may subscribe or unsubscribe during its call
    // without invalidating the loop.
    for (auto subscriber : std::vector<StatusDelegate>(changed)) subscriber();
  }
  // Empty until the first Apply, which stands for a device that has not been chosen yet.
  std::optional<data::DeviceScalerDataEntry> row;
  std::vector<StatusDelegate> changed;
};

// Joins the controller to a real data centre and notification centre, while set verdicts come from
// a table that also counts how often each set was asked. Components find the controller, the
// evaluator and the device scaler through the global container. A test changes a verdict,
// announces a change and then looks at the active state of the objects and at the counts.
class ConditionSceneObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    evaluator = std::make_shared<testing::TableConditionEvaluator>();
    // A set without a verdict in the table fails, so a test has to name each set that should pass.
    evaluator->defaultVerdict = false;
    dataCenter = std::make_shared<library::DataCenter>();
    bus = std::make_shared<library::NotificationCenter>(&heartbeat);
    controller = std::make_shared<ConditionSceneObjectController>(dataCenter, bus, evaluator);
    container.BindInstance<ConditionSceneObjectController>(controller);
    container.BindInstance<IConditionEvaluator>(std::shared_ptr<IConditionEvaluator>(evaluator));
    container.BindInstance<IDeviceScalerManager>(std::shared_ptr<IDeviceScalerManager>(devices));
    // The bindings above are complete before the container becomes the global one, and no
    // component is created before this point.
    library::GameContainer::SetDiContainer(&container);
    // Created in every test, so Change has a container to publish through without further setup.
    boosts = dataCenter->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, std::make_shared<BoostSharedData>());
  }
  void TearDown() override {
    // The controller lets go of its listeners while the container and both centres still exist.
    // The global pointer is cleared next, because the container it points to is destroyed with the
    // fixture.
    controller->Dispose();
    library::GameContainer::SetDiContainer(nullptr);
  }

  // A toggle on its own object with one entry naming one affected object.
  template <class T = ConditionSceneObjectToggle>
  T* MakeToggle(engine::GameObject* pAffected, std::string pCondition, bool pShowOnPass) {
    auto* holder = engine::GameObject::Create("toggle");
    holder->SetActive(false);  // wakes once its entries are set
    auto* toggle = holder->AddComponent<T>();
    // The entry holds the set's name, whether the objects are shown when the set passes, and the
    // affected objects. It has to be filled in before the holder is activated, since waking is
    // what registers the toggle.
    toggle->conditions.push_back({std::move(pCondition), pShowOnPass, {pAffected}});
    holder->SetActive(true);
    return toggle;
  }
  // Publishing a new, empty record is enough: the controller reacts to the change itself, whatever
  // the record holds.
  void Change() { boosts->SetData(std::make_shared<BoostSharedData>()); }

  // The first member, so it is destroyed last, after the controller and both centres.
  engine::Engine engine;
  library::testing::ManualHeartbeat heartbeat;
  di::Container container;
  std::shared_ptr<testing::TableConditionEvaluator> evaluator;
  std::shared_ptr<library::DataCenter> dataCenter;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<ConditionSceneObjectController> controller;
  std::shared_ptr<FakeDeviceScaler> devices = std::make_shared<FakeDeviceScaler>();
  std::shared_ptr<library::DataContainer<BoostSharedData>> boosts;
};

TEST_F(ConditionSceneObjectsTest, AToggleWaitsForTheEnableThenFollowsItsSets) {
  auto* shownOnPass = engine::GameObject::Create("shown");
  auto* hiddenOnPass = engine::GameObject::Create("hidden");
  evaluator->verdicts["open"] = true;
  MakeToggle(shownOnPass, "open", true);
  MakeToggle(hiddenOnPass, "open", false);
  // Toggles register while the controller is still disabled, and they are checked when it is
  // enabled.
  EXPECT_EQ(controller->RegisteredCount(), 2u);
  EXPECT_TRUE(hiddenOnPass->activeSelf()) << "untouched while the controller is disabled";
  EXPECT_FALSE(controller->EvaluateCondition("open")) << "a disabled controller answers false";
  // The false above came from the controller alone. The evaluator was not asked, so no verdict
  // from the disabled time can be remembered.
  EXPECT_TRUE(evaluator->counts.empty());
  // Enabling checks the toggles that registered earlier, without waiting for a change.
  controller->EnableController(true);
  EXPECT_TRUE(shownOnPass->activeSelf());
  EXPECT_FALSE(hiddenOnPass->activeSelf()) << "showOnPass false hides while the set passes";
  EXPECT_EQ(evaluator->counts["open"], 1) << "one script call per set between two changes";
  evaluator->verdicts["open"] = false;
  Change();
  EXPECT_FALSE(shownOnPass->activeSelf());
  EXPECT_TRUE(hiddenOnPass->activeSelf());
  // A reset disables: the next change checks nothing until the game flow enables again.
  controller->OnSessionReset();
  evaluator->verdicts["open"] = true;
  Change();
  EXPECT_FALSE(shownOnPass->activeSelf());
  // The earlier verdict for "open" was false. Showing the object again needs a fresh answer, so a
  // result from before the reset must not be reused.
  controller->EnableController(true);
  EXPECT_TRUE(shownOnPass->activeSelf());
}

TEST_F(ConditionSceneObjectsTest, EveryChangeRechecksAndAsksTheScriptAgain) {
  auto* object = engine::GameObject::Create("object");
  MakeToggle(object, "set", true);
  MakeToggle(object, "set", true);
  controller->EnableController(true);
  EXPECT_EQ(evaluator->counts["set"], 1);
  // Two changes in one frame: the data centre's and the static mission notification.
  Change();
  // The mission event travels through the notification centre, not through a data container, so it
  // checks the controller's second way of hearing a change.
  bus->Notify<std::string>(library::NotificationKey<std::string>(ConditionSceneObjectController::STATIC_MISSION_EVENT),
                           std::string("mission_1"));
  // One call at the enable and one for each of the two changes: 1 + 1 + 1 = 3. The two toggles
  // share each answer, otherwise the count would be 6.
  EXPECT_EQ(evaluator->counts["set"], 3) << "each change empties the cache";
  // Results are kept by set name, so two toggles naming "set" leave a single entry.
  EXPECT_EQ(controller->CachedCount(), 1u);
  controller->EnableController(false);
  Change();
  EXPECT_EQ(evaluator->counts["set"], 3) << "a disabled controller hears no change";
}

TEST_F(ConditionSceneObjectsTest, EachPlayerStateRecordRechecksUnderItsOwnKey) {
  EXPECT_EQ(controller->SharedDataSourceKeys(),
            (std::vector<std::string>{"TechSharedData", "InventorySharedData", "VYK.Quillon.PlayerBaseSharedData",
                                      "BoostSharedData", "IdleMarchSharedData"}));
  // Four containers are made here and the fifth, for boosts, in SetUp. The keys are written out,
  // so a key changed in the controller alone makes this test fail.
  auto tech = dataCenter->CreateDataContainer<TechSharedData>("TechSharedData", std::make_shared<TechSharedData>());
  auto inventory = dataCenter->CreateDataContainer<InventorySharedData>("InventorySharedData", std::make_shared<Inventory>());
  auto base = dataCenter->CreateDataContainer<PlayerBaseSharedData>("VYK.Quillon.PlayerBaseSharedData",
                                                                    std::make_shared<Buildings>());
  auto march = dataCenter->CreateDataContainer<IdleMarchSharedData>("IdleMarchSharedData", std::make_shared<IdleMarchSharedData>());
  auto* object = engine::GameObject::Create("object");
  MakeToggle(object, "set", true);
  controller->EnableController(true);
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"research", [&] { tech->NotifyChange(); }},
      {"inventory", [&] { inventory->NotifyChange(); }},
      {"base", [&] { base->NotifyChange(); }},
      {"boosts", [&] { boosts->NotifyChange(); }},
      {"idle march", [&] { march->NotifyChange(); }},
  };
  // The call made at the enable is already counted, so expected starts at 1.
  int expected = 1;
  for (const auto& [name, change] : changes) {
    // The verdict alternates, so each change has to flip the object. The first change runs with
    // expected 1, sets true and leaves expected at 2, which is even, so the object is active. The
    // second sets false, ends at 3 and hides it.
    evaluator->verdicts["set"] = expected % 2 == 1;
    change();
    ++expected;
    EXPECT_EQ(evaluator->counts["set"], expected) << name << " empties the cache and re-checks";
    EXPECT_EQ(object->activeSelf(), expected % 2 == 0) << name;
  }
  controller->EnableController(false);
  for (const auto& [name, change] : changes) change();
  // The five changes brought the count from 1 to 6, and none of the five repeated here may add to
  // it.
  EXPECT_EQ(evaluator->counts["set"], expected) << "disabled: every listener is gone";
  controller->EnableController(true);
  // Enabling checks the toggles again, but the kept result answers them, so the script is not
  // asked. A session reset differs here: a fresh answer is expected after it.
  EXPECT_EQ(evaluator->counts["set"], expected) << "a disable keeps the cache";
  // One change from the list is enough to show that listening has resumed: the count goes from 6
  // to 7.
  changes.front().second();
  EXPECT_EQ(evaluator->counts["set"], expected + 1) << "enabled again: the listeners are back";
  controller->Dispose();
  for (const auto& [name, change] : changes) change();
  EXPECT_EQ(evaluator->counts["set"], expected + 1) << "disposed: every listener is gone";
}

TEST_F(ConditionSceneObjectsTest, TheMultipleCheckDecidesByTheFirstTwoEntries) {
  struct Case {
    bool a;
    bool b;
    bool shown;
  };
  // The object is shown only when "A" passes and "B" fails, that is, when both entries agree on
  // showing it. With both true, "B" hides it. With both false, "A" hides it, although the "B"
  // entry alone would show it.
  for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}, Case{false, true, false}}) {
    auto* object = engine::GameObject::Create("object");
    auto* toggle = MakeToggle<ConditionSceneObjectToggleMultipleCheck>(object, "A", true);
    // The second entry is added after the toggle woke. The controller is still disabled at this
    // point, so the toggle is first checked with both entries present.
    toggle->conditions.push_back({"B", false, {object}});
    evaluator->verdicts = {{"A", c.a}, {"B", c.b}};
    controller->EnableController(true);
    toggle->CheckConditions();
    EXPECT_EQ(object->activeSelf(), c.shown) << c.a << c.b;
    toggle->CheckConditions();
    EXPECT_EQ(object->activeSelf(), c.shown) << "a second check gives the same state";
    // The reset disables the controller and ends the use of this case's verdicts, so the next case
    // can give "A" and "B" new ones.
    controller->OnSessionReset();
    // Without this, the toggles of earlier cases would stay registered and be checked again at the
    // next enable.
    engine::DestroyImmediate(toggle->gameObject());
  }
  // An object named by one entry follows that one set.
  auto* single = engine::GameObject::Create("single");
  // Shown on pass is false here, so the object is hidden while "A" passes and comes back when it
  // fails.
  auto* toggle = MakeToggle<ConditionSceneObjectToggleMultipleCheck>(single, "A", false);
  evaluator->verdicts = {{"A", true}};
  controller->EnableController(true);
  EXPECT_FALSE(single->activeSelf());
  evaluator->verdicts = {{"A", false}};
  Change();
  EXPECT_TRUE(single->activeSelf());
  (void)toggle;
}

TEST_F(ConditionSceneObjectsTest, ChildrenTogglesSetTheirMarkersAndStopAtDestruction) {
  auto* root = engine::GameObject::Create("root");
  auto* inactive = engine::GameObject::Create("marker");
  // The affected object named by the toggle is the root, while what gets switched is the marker
  // below it.
  inactive->transform()->SetParent(root->transform());
  inactive->AddComponent<ConditionChildObject>();
  // The marker starts inactive, so only a toggle that finds it can turn it on. A search limited to
  // active objects would miss it.
  inactive->SetActive(false);
  evaluator->verdicts["set"] = true;
  auto* toggle = MakeToggle<ConditionChildrenSceneObjectToggle>(root, "set", true);
  controller->EnableController(true);
  EXPECT_TRUE(inactive->activeSelf()) << "inactive markers are found too";
  // A marker that starts below the toggle's object has the toggle register once more.
  auto* late = engine::GameObject::Create("late");
  // This marker goes below the toggle's own object and not below the affected root, since it is
  // the toggle that has to notice it.
  late->transform()->SetParent(toggle->transform());
  late->AddComponent<ConditionChildObject>();
  // One frame runs the late marker's start, which adds the second registration. The count
  // therefore goes by registrations and not by toggles, and one destruction has to clear both.
  engine.Step(1.0F / 30);
  EXPECT_EQ(controller->RegisteredCount(), 2u);
  engine::DestroyImmediate(toggle->gameObject());
  EXPECT_EQ(controller->RegisteredCount(), 0u) << "every registration leaves with the toggle";
  // A toggle still being checked would now hide the marker, so the marker staying active shows
  // that the destroyed one is out of use.
  evaluator->verdicts["set"] = false;
  Change();
  EXPECT_TRUE(inactive->activeSelf()) << "a destroyed toggle is checked no more";
}

TEST_F(ConditionSceneObjectsTest, SetStateOnStartAsksOnce) {
  auto* object = engine::GameObject::Create("once");
  auto* component = object->AddComponent<SetStateOnConditionMetStart>();
  // With false here, applying the state without regard to the verdict would leave the object
  // inactive and be noticed.
  component->StateToSetTo = false;
  component->ConditionToCheck = "failing";
  // The question is asked when the component starts, in its first frame, so the settings made
  // after AddComponent are in time.
  engine.Step(1.0F / 30);
  EXPECT_TRUE(object->activeSelf()) << "StateToSetTo false and a failing set leave the object active";
  EXPECT_EQ(evaluator->counts["failing"], 1);
}

TEST_F(ConditionSceneObjectsTest, DeviceTogglesFollowTheChosenRow) {
  auto* plain = engine::GameObject::Create("plain");
  auto* inverted = engine::GameObject::Create("inverted");
  auto* holder = engine::GameObject::Create("device");
  holder->SetActive(false);
  auto* toggle = holder->AddComponent<DeviceConditionToggle>();
  toggle->DeviceRef = "Mid";
  // Each target pairs an object with its inverted flag: the first follows the device match and the
  // second is inverted.
  toggle->Targets = {{plain, false}, {inverted, true}};
  holder->SetActive(true);  // no row chosen yet: untouched
  EXPECT_TRUE(plain->activeSelf());
  // Without a row even the inverted target keeps its state, so having no device is not treated as
  // a device that does not match.
  EXPECT_TRUE(inverted->activeSelf());
  struct Case {
    const char* row;
    bool plainShown;
  };
  // DeviceRef "Mid" matches anywhere in the row's reference: at the start of "MidRange", at the
  // end of "LowMid" and inside "A_Mid_B". Case counts, so "mid" does not match.
  for (const Case& c : {Case{"MidRange", true}, Case{"LowMid", true}, Case{"A_Mid_B", true}, Case{"mid", false},
                        Case{"High", false}}) {
    devices->Apply(c.row);
    EXPECT_EQ(plain->activeSelf(), c.plainShown) << c.row;
    EXPECT_FALSE(inverted->activeSelf()) << c.row << ": an inverted item is hidden on every device";
  }
  // Setting the flag changes nothing by itself. It takes effect when the next Apply has the toggle
  // look again, and then it outweighs a row that matches.
  toggle->IsDebug = true;
  devices->Apply("MidRange");
  EXPECT_FALSE(plain->activeSelf()) << "IsDebug hides every target";
  engine::DestroyImmediate(holder);
  EXPECT_TRUE(devices->changed.empty()) << "the toggle unsubscribes at destruction";
}

// A template holding every condition component can be copied: each copy keeps its settings,
// acts on its own copied objects and registers with the controller itself.
TEST_F(ConditionSceneObjectsTest, ATemplateOfConditionObjectsCopiesWithItsOwnParts) {
  // Enabled before any component exists, so the copy's toggles are checked without a further
  // enable.
  controller->EnableController(true);
  evaluator->verdicts["open"] = true;
  // The reference contains "High", so the device toggle below finds a matching row.
  devices->Apply("HighEnd");
  auto* original = engine::GameObject::Create("template");
  // The template stays inactive while it is filled, so its own components do not wake and only the
  // activated copy acts.
  original->SetActive(false);
  // Places every affected object below the template. That makes it part of the copied tree, so the
  // copy can act on its own counterpart and not on the original.
  auto child = [original](const char* pName) {
    auto* object = engine::GameObject::Create(pName);
    object->transform()->SetParent(original->transform());
    return object;
  };
  auto* plain = child("plain");
  auto* multiple = child("multiple");
  auto* markers = child("markers");
  auto* marker = engine::GameObject::Create("marker");
  marker->transform()->SetParent(markers->transform());
  marker->AddComponent<ConditionChildObject>();
  auto* device = child("device");
  auto* once = child("once");
  // Hidden on pass with a passing set: the objects start active, so being hidden is the visible
  // sign that a component acted.
  original->AddComponent<ConditionSceneObjectToggle>()->conditions.push_back({"open", false, {plain}});
  original->AddComponent<ConditionSceneObjectToggleMultipleCheck>()->conditions.push_back({"open", false, {multiple}});
  // Names the parent of the marker, so the copy has to find the marker below its own "markers"
  // object.
  original->AddComponent<ConditionChildrenSceneObjectToggle>()->conditions.push_back({"open", false, {markers}});
  auto* deviceToggle = original->AddComponent<DeviceConditionToggle>();
  deviceToggle->DeviceRef = "High";
  deviceToggle->Targets.push_back({device, true});
  // Sits on the child itself, because this component switches the object it belongs to.
  auto* onceObject = once->AddComponent<SetStateOnConditionMetStart>();
  onceObject->ConditionToCheck = "open";
  onceObject->StateToSetTo = false;

  auto* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  // The template was inactive when copied, so the copy's components wake only here, with their
  // settings already in place.
  copy->SetActive(true);
  // SetStateOnConditionMetStart acts at its start, so a frame has to run before the copy's "once"
  // object can be judged.
  engine.Step(1.0F / 30);
  auto* copied = copy->transform();
  auto* plainCopy = copied->Find("plain")->gameObject();
  EXPECT_FALSE(plainCopy->activeSelf()) << "the copy hides its own object while the set passes";
  EXPECT_TRUE(plain->activeSelf()) << "the original's object is untouched";
  EXPECT_FALSE(copied->Find("multiple")->gameObject()->activeSelf());
  EXPECT_TRUE(multiple->activeSelf());
  EXPECT_FALSE(copied->Find("markers/marker")->gameObject()->activeSelf());
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(copied->Find("device")->gameObject()->activeSelf()) << "an inverted item on a matching device";
  EXPECT_TRUE(device->activeSelf());
  EXPECT_FALSE(copied->Find("once")->gameObject()->activeSelf()) << "its set passed: set to StateToSetTo";
  EXPECT_TRUE(once->activeSelf());
  // Taken while the copy is alive and compared only as "less than" later, because a children
  // toggle can hold more than one registration.
  const auto registered = controller->RegisteredCount();
  // The entries hide on pass, so a failing set has to bring the copy's object back.
  evaluator->verdicts["open"] = false;
  Change();
  EXPECT_TRUE(plainCopy->activeSelf()) << "the copy is re-checked at a change";
  engine::DestroyImmediate(copy);
  EXPECT_LT(controller->RegisteredCount(), registered) << "a destroyed copy unregisters";
}

}  // namespace
}  // namespace vyk::quillon
