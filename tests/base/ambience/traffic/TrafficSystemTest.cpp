// The base's road network built from its scene configuration: connections through node equality,
// name look-up, the per-frame pass over a snapshot, and the shared movement rules.
#include "base/ambience/traffic/TrafficSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/FakeTime.h"

namespace vyk::quillon::traffic {
namespace {

using engine::GameObject;
using engine::Vector3;

// Adds nothing to the base controller; it gives the test a concrete component to attach.
class Controller final : public BaseTrafficSystemController {};

// Makes a named scene object at a position and hands back its transform, which is what the streets
// use as a node.
engine::Transform* Marker(const char* pName, Vector3 pPosition) {
  auto* object = GameObject::Create(pName);
  object->transform()->SetPosition(pPosition);
  return object->transform();
}

// GetAllStreets lists the streets in configuration order, which the tests index: 0 a-b, 1 b-c, 2
// b-a, 3 c-c, then from the second sub-system 4 b-c and 5 c-a.
class TrafficSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = Marker("a", {0, 0, 0});
    b = Marker("b", {10, 0, 0});
    c = Marker("c", {10, 0, 10});
    controller = GameObject::Create("traffic")->AddComponent<Controller>();
    // first: ab "main", bc "main", ba (back), cc unnamed (zero length); second: "main" b->c again.
    StreetData back;
    // Only the two ends are set. The record keeps its default name, which the look-up test reads
    // back as "none".
    back.start = b;
    back.end = a;
    StreetData unnamed;
    unnamed.start = c;
    unnamed.end = c;
    controller->subSystems = {{{{"main", a, b}, {"main", b, c}, back, unnamed}, 3}, {{{"main", b, c}, {"side", c, a}}, 1}};
    // Built after the markers have their positions, because each street measures its length and
    // direction when it is created.
    system = controller->CreateTrafficSystem();
  }

  engine::Engine engine;
  engine::Transform* a = nullptr;
  engine::Transform* b = nullptr;
  engine::Transform* c = nullptr;
  Controller* controller = nullptr;
  // Declared last and so destroyed first, while the engine that holds the markers still exists.
  std::unique_ptr<TrafficSystem> system;
};

TEST_F(TrafficSystemTest, StreetsConnectThroughEqualNodesAndLookUpTakesTheFirstSubSystemsLastMatch) {
  std::vector<Street*> all;
  system->GetAllStreets(all);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[2]->Name(), "none") << "an unnamed record";
  // A street made directly from two nodes has an empty name; "none" belongs to streets built from
  // an unnamed record.
  EXPECT_EQ(Street(Node(a), Node(b)).Name(), "");
  EXPECT_EQ(system->GetStreetWithName("main"), all[1]) << "the first sub-system decides, its last match";
  EXPECT_EQ(system->GetStreetWithName("side"), all[5]);
  EXPECT_EQ(system->GetStreetWithName("Main"), nullptr);
  EXPECT_EQ(all[0]->SubSystem(), system->SubSystems()[0].get());
  EXPECT_EQ(all[5]->System(), system.get());
  EXPECT_EQ(system->SubSystems()[0]->Priority(), 3);

  // Street 3 is no successor of a-b, so finding it still in front proves that the call appends.
  std::vector<Street*> next{all[3]};  // appended, never cleared
  system->GetConnectingStreets(*all[0], next);
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next[1], all[1]);
  EXPECT_EQ(next[2], all[2]) << "the street straight back is a connection";
  EXPECT_EQ(next[3], all[4]) << "connections cross sub-systems";
  std::vector<Street*> incoming;
  system->GetIncomingStreets(Node(c), incoming);
  // The zero-length street 3 starts and ends at c, so it counts as incoming there too.
  EXPECT_EQ(incoming, (std::vector<Street*>{all[1], all[3], all[4]}));
  EXPECT_EQ(system->GetStreetsStartingAtNode(Node(b)), (std::vector<Street*>{all[1], all[2], all[4]}));
  // Nodes compare by their transform, two empty ones being equal. Equal nodes must give equal
  // hashes, or look-ups keyed by node would miss.
  EXPECT_TRUE(Node(nullptr) == Node(nullptr));
  EXPECT_FALSE(Node(a) == Node(nullptr));
  EXPECT_EQ(Node(nullptr).Hash(), 0u);
  EXPECT_EQ(Node(a).Hash(), Node(a).Hash());
}

TEST_F(TrafficSystemTest, MovedNodesMoveThePlacementButNotTheMeasuresAndAZeroStreetIsPassedAtOnce) {
  Street* ab = system->GetStreetWithName("main");  // b -> c, length 10
  EXPECT_FLOAT_EQ(ab->Distance(), 10);
  // Moving c after the build doubles the real gap between b and c from 10 to 20, which separates
  // stored measures from live positions.
  c->SetPosition({10, 0, 20});
  EXPECT_FLOAT_EQ(ab->Distance(), 10);
  EXPECT_FLOAT_EQ(ab->Direction().z, 1);
  const Vector3 placed = TrafficMovement::Place(*ab, 0.5f);
  // Halfway between z 0 and the new z 20 is 10; the old position would have given 5.
  EXPECT_FLOAT_EQ(placed.z, 10) << "placement reads the nodes now";
  // 0.5 + 0.5 * 4 / 10 = 0.7, using the stored length. The moved node's 20 would give 0.6.
  EXPECT_FLOAT_EQ(TrafficMovement::Advance(0.5f, 0.5f, 4, *ab), 0.7f);
  EXPECT_NEAR(TrafficMovement::CarryOver(1.25f), 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(TrafficMovement::CarryOver(1.0f), 1.0f) << "exactly 1 has not passed the end";

  std::vector<Street*> all;
  system->GetAllStreets(all);
  Street* zero = all[3];
  ASSERT_EQ(zero->Distance(), 0.0f);
  // Dividing by a length of 0 would give infinity or NaN. The result must be finite and just past
  // 1, so that the vehicle leaves at once and enters the next street near its start.
  const float advanced = TrafficMovement::Advance(0.0f, 0.1f, 5, *zero);
  EXPECT_FALSE(std::isnan(advanced));
  EXPECT_GT(advanced, 1.0f);
  EXPECT_LT(TrafficMovement::CarryOver(advanced), 1e-3f);
}

// Records its updates; may remove or add vehicles while the pass runs.
class Recorder final : public IVehicle {
 public:
  // Keeps a reference to the log, which must outlive the recorder.
  Recorder(std::string pName, std::vector<std::string>& pLog) : name(std::move(pName)), log(pLog) {}
  engine::Transform* SceneObject() const override { return nullptr; }
  Street* CurrentStreet() const override { return nullptr; }
  float Interpolation() const override { return 0; }
  void Update(const library::ITime&) override {
    // Logged before the hook, so the order in the log is the order of the pass, whatever the hook
    // changes.
    log.push_back(name);
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  std::string name;
  std::vector<std::string>& log;
};

TEST_F(TrafficSystemTest, ThePassRunsOverASnapshot_RemovedStillUpdatedAddedNextFrame) {
  std::vector<std::string> log;
  Recorder first("first", log);
  Recorder second("second", log);
  Recorder late("late", log);
  // Runs in the first frame only; left in place, it would add "late" a second time in the next
  // one.
  first.onUpdate = [&] {
    system->RemoveVehicle(&second);
    system->AddVehicle(&late);
    first.onUpdate = nullptr;
  };
  system->AddVehicle(&first);
  system->AddVehicle(&second);
  library::testing::FakeTime time;
  system->Update(time);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  system->Update(time);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
  system->AddVehicle(&first);
  system->RemoveVehicle(&first);
  // The list was first, late, first. Removing one leaves late and first; removing all matches
  // would leave 1.
  EXPECT_EQ(system->Vehicles().size(), 2u) << "only the first occurrence goes";
  system->RemoveAllVehicles();
  EXPECT_TRUE(system->Vehicles().empty());
}

}  // namespace
}  // namespace vyk::quillon::traffic
