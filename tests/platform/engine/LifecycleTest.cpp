/*
 * Pins the order in which the engine calls component hooks, and what happens to objects that are
 * destroyed, moved or that throw. Recording components append entries such as "a.Start" to the
 * fixture's journal, which is then compared as a whole with the expected list, so surplus or
 * missing calls fail too. Awake and OnEnable run while a component is being added to an active
 * object, whereas Start, Update, LateUpdate and OnGUI run inside a frame, each phase across the
 * components before the next. That is why many tests clear the journal after building their
 * objects. Two tables of cases drive the parameterised tests, and small components supply the
 * unusual behaviour.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EngineTestSupport.h"
#include "platform/engine/GUI.h"

namespace vyk::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Journal = std::vector<std::string>;

// Destroys its own object in its first Update.
class SelfDestroyer : public Component {
 public:
  // Destroy leaves the object in place until the frame ends, so the hook can return normally;
  // since the object is gone by the next frame, this runs once.
  void Update() override { Destroy(gameObject()); }
};

// One row of the table: a script to run and the exact journal it must leave.
struct LifecycleCase {
  // Also becomes the test's name through the generator below, so it must be unique and made of
  // letters and digits.
  const char* name;
  // Receives the engine and journal as arguments, because the table is built before any fixture
  // exists to capture them from.
  std::function<void(Engine&, Journal&)> run;
  Journal expected;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const LifecycleCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.name); }

class LifecycleOrderTest : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

// Compares after the script has finished, so a script that wants to show when something happened
// has to write its own markers, such as "--frame", between the steps.
TEST_P(LifecycleOrderTest, CallsHooksInOrder) {
  GetParam().run(*engine, journal);
  EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

const LifecycleCase kLifecycleCases[] = {
    {"AddedToActiveObject",
     [](Engine& e, Journal& j) {
       // Awake and OnEnable land ahead of the marker because they run inside AddComponent; Start
       // waits for the first frame.
       GameObject::Create("A")->AddComponent<Recorder>(&j, "a");
       j.push_back("--frame");
       e.Step(0.1f);
     },
     {"a.Awake", "a.OnEnable", "--frame", "a.Start", "a.Update", "a.LateUpdate"}},
    {"AddedToInactiveObjectWaitsForActivation",
     [](Engine& e, Journal& j) {
       auto* go = GameObject::Create("A");
       go->SetActive(false);
       go->AddComponent<Recorder>(&j, "a");
       // This frame must leave no trace: below an inactive object even Awake is held back, and
       // activation then delivers it together with OnEnable.
       e.Step(0.1f);
       j.push_back("--activate");
       go->SetActive(true);
       j.push_back("--frame");
       e.Step(0.1f);
     },
     {"--activate", "a.Awake", "a.OnEnable", "--frame", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DisabledComponentIsAwakenedButNotEnabledOrStarted",
     [](Engine& e, Journal& j) {
       auto* go = GameObject::Create("A");
       go->SetActive(false);
       auto* r = go->AddComponent<Recorder>(&j, "a");
       // Has to come before the activation, otherwise OnEnable would run along with Awake. Awake
       // depends on the object being active, OnEnable and Start on the component being enabled
       // too.
       r->SetEnabled(false);
       go->SetActive(true);
       j.push_back("--frame");
       e.Step(0.1f);
       j.push_back("--enable");
       r->SetEnabled(true);
       j.push_back("--frame");
       e.Step(0.1f);
     },
     {"a.Awake", "--frame", "--enable", "a.OnEnable", "--frame", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DeactivatingParentDisablesChildOnceAndReactivationDoesNotRestart",
     [](Engine& e, Journal& j) {
       auto* parent = GameObject::Create("P");
       auto* child = GameObject::Create("C");
       // Linked before the recorders are added, so the later deactivation of the parent reaches
       // the child as well.
       child->transform()->SetParent(parent->transform());
       parent->AddComponent<Recorder>(&j, "p");
       child->AddComponent<Recorder>(&j, "c");
       e.Step(0.1f);
       j.push_back("--deactivate");
       parent->SetActive(false);
       // An inactive tree gets no frame hooks, so nothing is written between the OnDisable entries
       // and the next marker.
       e.Step(0.1f);
       j.push_back("--activate");
       // Reactivation brings OnEnable again, parent first, but neither Awake nor Start: both run
       // once in a component's life.
       parent->SetActive(true);
       j.push_back("--frame");
       e.Step(0.1f);
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update",
      "p.LateUpdate", "c.LateUpdate", "--deactivate", "p.OnDisable", "c.OnDisable", "--activate", "p.OnEnable",
      "c.OnEnable", "--frame", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
    {"DestroyDuringUpdateRunsOnDestroyAtEndOfFrame",
     [](Engine& e, Journal& j) {
       auto* go = GameObject::Create("A");
       go->AddComponent<Recorder>(&j, "a");
       // Marks the object during the Update phase. Its recorder still gets LateUpdate in that
       // frame, and OnDisable and OnDestroy follow after b.LateUpdate, when the frame ends.
       go->AddComponent<SelfDestroyer>();
       auto* other = GameObject::Create("B");
       other->AddComponent<Recorder>(&j, "b");
       j.push_back("--frame");
       e.Step(0.1f);
       j.push_back("--frame");
       e.Step(0.1f);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "--frame", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "--frame", "b.Update", "b.LateUpdate"}},
    {"DestroyImmediateRunsHooksAtOnce",
     [](Engine&, Journal& j) {
       auto* go = GameObject::Create("A");
       go->AddComponent<Recorder>(&j, "a");
       j.push_back("--destroy");
       // Both hooks run before this returns, as their place ahead of "--after" shows. go must not
       // be used from here on.
       DestroyImmediate(go);
       j.push_back("--after");
     },
     {"a.Awake", "a.OnEnable", "--destroy", "a.OnDisable", "a.OnDestroy", "--after"}},
    {"NeverActivatedObjectGetsNoOnDestroy",
     [](Engine& e, Journal& j) {
       auto* go = GameObject::Create("A");
       go->SetActive(false);
       go->AddComponent<Recorder>(&j, "a");
       // The object was never active, so its component never got Awake, and without Awake there is
       // no OnDestroy either. The expected journal is empty.
       Destroy(go);
       e.Step(0.1f);
     },
     {}},
    {"DestroyedComponentAloneLeavesItsObject",
     [](Engine& e, Journal& j) {
       auto* go = GameObject::Create("A");
       auto* a = go->AddComponent<Recorder>(&j, "a");
       go->AddComponent<Recorder>(&j, "b");
       e.Step(0.1f);
       j.push_back("--destroy");
       // Called between frames, so the component still goes through one full Update and LateUpdate
       // before it is removed. b gets no OnDisable, because the object itself stays.
       Destroy(a);
       e.Step(0.1f);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate", "--destroy", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
      "a.OnDisable", "a.OnDestroy"}},
    {"ApplicationEventsReachActiveComponents",
     [](Engine& e, Journal& j) {
       GameObject::Create("A")->AddComponent<Recorder>(&j, "a");
       auto* off = GameObject::Create("B");
       off->AddComponent<Recorder>(&j, "b");
       // b has already been awakened and enabled, so its silence below comes from being inactive
       // now, not from never having run.
       off->SetActive(false);
       // Drops the entries written while building the objects, including b's OnDisable, so only
       // the application events remain to compare.
       j.clear();
       e.SetApplicationPaused(true);
       e.SetApplicationPaused(true);  // no change, no call
       e.SetApplicationPaused(false);
       e.RaiseLowMemory();
       e.RaiseApplicationQuit();
       e.RaiseApplicationQuit();  // once only
     },
     {"a.Pause", "a.Resume", "a.LowMemory", "a.Quit"}},
};

// Uses each case's name in place of a running number, so a failing case can be picked out and run
// by name.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrderTest, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& pInfo) { return std::string(pInfo.param.name); });

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestor) {
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Mid");
  auto* leaf = GameObject::Create("Leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());

  root->SetActive(false);
  // The object's own flag is untouched by its ancestors; only the combined answer changes, and it
  // does so two levels down.
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(mid->activeInHierarchy());

  // Moving the leaf out from under the inactive root makes it active again.
  leaf->transform()->SetParent(nullptr);
  EXPECT_TRUE(leaf->activeInHierarchy());

  // The leaf is a root of its own by now, so activating the old root cannot affect it; it stays
  // inactive because of its own flag.
  leaf->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());

  // Re-parenting an active object under an inactive one disables it.
  auto* other = GameObject::Create("Other");
  other->AddComponent<Recorder>(&journal, "o");
  root->SetActive(false);
  // OnDisable runs within this call, with no frame in between. The object's own flag was never
  // changed.
  other->transform()->SetParent(root->transform());
  EXPECT_FALSE(other->activeInHierarchy());
  EXPECT_THAT(journal, ElementsAre("o.Awake", "o.OnEnable", "o.OnDisable"));
}

// Fails in every Update and counts its Start calls, so a test can see whether an exception makes
// the engine start it over.
class Thrower : public Component {
 public:
  // The log entry of an exception carries this text as its filter, which the test below checks.
  std::string_view DebugFilter() const override { return "Gestures"; }
  void Start() override { ++starts; }
  void Update() override { throw std::runtime_error("boom"); }
  int starts = 0;
};

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  auto* bad = GameObject::Create("Bad")->AddComponent<Thrower>();
  GameObject::Create("Good")->AddComponent<Recorder>(&journal, "g");
  journal.clear();
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("g.Start", "g.Update", "g.LateUpdate", "g.Update", "g.LateUpdate"));
  // One error per frame: the failing component is neither disabled nor skipped in the second
  // frame, and the other component's hooks are complete in both.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].filter, "Gestures");
  // The message has to lead to the cause on its own, so it names the hook, the exception's text
  // and the object.
  EXPECT_THAT(errors[0].text, HasSubstr("Update"));
  EXPECT_THAT(errors[0].text, HasSubstr("boom"));
  EXPECT_THAT(errors[0].text, HasSubstr("'Bad'"));
  EXPECT_EQ(bad->starts, 1);
}

// Draws one label per pass and notes the call, tying the journal's order to the labels that were
// collected.
class Painter : public Recorder {
 public:
  Painter(Journal* pJournal, std::string pName, std::string pText)
      : Recorder(pJournal, std::move(pName)), text(std::move(pText)) {}
  void OnGUI() override {
    Note("OnGUI");
    engine::GUI::Label(text);
  }
  std::string text;
};

TEST_F(LifecycleTest, TheImmediateModePassFollowsLateUpdateAndKeepsTheLastPassLabels) {
  auto* first = GameObject::Create("First")->AddComponent<Painter>(&journal, "a", "Status: A");
  GameObject::Create("Second")->AddComponent<Painter>(&journal, "b", "Status: B");
  journal.clear();
  Frames(1);
  // The immediate-mode pass begins after the last LateUpdate of all components, not after each
  // component's own.
  EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                   "a.OnGUI", "b.OnGUI"));
  EXPECT_THAT(engine::GUI::LastPassLabels(), ElementsAre("Status: A", "Status: B"));
  // With the first painter off, the next pass must hold B alone. Labels carried over from the
  // previous pass would show up as extra entries.
  first->SetEnabled(false);
  Frames(1);
  EXPECT_THAT(engine::GUI::LastPassLabels(), ElementsAre("Status: B")) << "a pass starts empty";
}

class StartThrower : public Recorder {
 public:
  using Recorder::Recorder;
  void Start() override {
    // Notes the call before throwing, so the journal proves that Start was attempted.
    Recorder::Start();
    throw std::runtime_error("no start");
  }
};

TEST_F(LifecycleTest, FailedStartIsNotRetriedAndUpdatesFollow) {
  GameObject::Create("A")->AddComponent<StartThrower>(&journal, "a");
  journal.clear();
  Frames(2);
  // A Start that throws counts as done: Update follows in the same frame, and the second frame
  // does not try Start again. The single logged error says the same.
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
  EXPECT_EQ(errors.size(), 1u);
}

// Creates a recorded object in the middle of the Update phase, to show when a latecomer joins the
// frame.
class Spawner : public Component {
 public:
  // Keeps the pointer without owning it; the journal has to outlive this component and the one it
  // spawns.
  explicit Spawner(Journal* pJournal) : journal_(pJournal) {}
  void Update() override {
    if (!spawned_) {
      // Set before the object is created and never cleared, so later frames add no further
      // objects.
      spawned_ = true;
      GameObject::Create("Spawned")->AddComponent<Recorder>(journal_, "s");
    }
  }

 private:
  Journal* journal_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject::Create("A")->AddComponent<Spawner>(&journal);
  journal.push_back("--frame1");
  Frames(1);
  journal.push_back("--frame2");
  Frames(1);
  // The new component is awakened and enabled at once inside the spawner's Update, but sits out
  // the rest of that frame: even LateUpdate waits until Start has run in the next one.
  EXPECT_THAT(journal, ElementsAre("--frame1", "s.Awake", "s.OnEnable", "--frame2", "s.Start", "s.Update",
                                   "s.LateUpdate"));
}

TEST_F(LifecycleTest, RefsAnswerNullOnceTheTargetIsReleased) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Recorder> componentRef;
  // Refs may begin empty and be pointed at a target later; this one follows a component rather
  // than an object.
  componentRef = child->AddComponent<Recorder>(&journal, "c");

  Destroy(parent);
  // Marked as destroyed and still reachable are separate states; between the call and the end of
  // the frame both hold.
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_EQ(parentRef.Get(), parent);  // still there until the frame ends
  // Releases the parent with everything below it, so the raw pointers parent and child must not be
  // used afterwards. The refs notice by themselves.
  Frames(1);
  EXPECT_EQ(parentRef.Get(), nullptr);
  EXPECT_EQ(childRef.Get(), nullptr);
  EXPECT_EQ(componentRef.Get(), nullptr);
  EXPECT_EQ(engine->ObjectCount(), 0);
  EXPECT_EQ(GameObject::Find("C"), nullptr);
}

// Takes its object's children back to a pool (another root) when it is disabled, as object
// pools do: the children are on their way out already.
class PoolReturner : public Component {
 public:
  // A null pool is allowed and sends the children to the scene's root.
  explicit PoolReturner(Transform* pPool) : pool(pPool) {}
  // Takes child 0 each time, because every move shortens the list; counting an index upwards would
  // skip children. The loop ends only if pPool lies outside this object, otherwise the count would
  // not fall.
  void OnDisable() override {
    while (transform()->childCount() > 0) transform()->GetChild(0)->SetParent(pool);
  }
  Transform* pool;
};

// A destroyed tree whose hooks move its pieces elsewhere, on both ways a tree goes: a destroy
// and the engine's teardown. Each moved piece goes too, with what hangs below it, and the
// teardown ends.
struct MovedPieceCase {
  // Shown as the test's name, so it follows the same limits as the names of the lifecycle cases.
  const char* name;
  bool toSceneRoot;  // the pieces move to the scene's root rather than into the pool
  bool viaTeardown;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const MovedPieceCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.name); }

class MovedPieceTest : public EngineTest, public ::testing::WithParamInterface<MovedPieceCase> {};

// Builds Tree with Piece below it and Below under that, then removes the tree while its OnDisable
// moves Piece away. Piece must not escape through the move, whichever place it goes to and
// whichever way the tree is removed.
TEST_P(MovedPieceTest, PiecesMovedOutByHooksAreDestroyedToo) {
  auto* tree = GameObject::Create("Tree");
  auto* pool = GameObject::Create("Pool");  // after the tree: the teardown meets the tree first
  auto* piece = GameObject::Create("Piece");
  piece->transform()->SetParent(tree->transform());
  auto* below = GameObject::Create("Below");
  below->transform()->SetParent(piece->transform());
  // Recorded first on purpose of no order: the journal still lists piece before below, as the
  // hooks go down the tree and not by the time of adding.
  below->AddComponent<Recorder>(&journal, "below");
  piece->AddComponent<Recorder>(&journal, "piece");
  tree->AddComponent<PoolReturner>(GetParam().toSceneRoot ? nullptr : pool->transform());
  // The raw pointers dangle once the tree is gone, so the later checks go through refs.
  Ref<GameObject> pieceRef(piece);
  Ref<GameObject> belowRef(below);
  Frames(1);
  journal.clear();
  if (GetParam().viaTeardown) {
    engine.reset();  // returns: nothing is left marked and in place
    // Every OnDisable comes before the first OnDestroy, so a piece is disabled together with its
    // child before either is torn down.
    EXPECT_THAT(journal, ElementsAre("piece.OnDisable", "below.OnDisable", "piece.OnDestroy", "below.OnDestroy"));
    // The engine no longer exists here, and the checks below would call into it.
    return;
  }
  DestroyImmediate(tree);
  EXPECT_EQ(pieceRef.Get(), nullptr);
  EXPECT_EQ(belowRef.Get(), nullptr);
  EXPECT_EQ(GameObject::Find("Piece"), nullptr);
  EXPECT_EQ(engine->ObjectCount(), 1);  // the pool
  EXPECT_THAT(journal, ElementsAre("piece.OnDisable", "below.OnDisable", "piece.OnDestroy", "below.OnDestroy"));
}

// Covers both destinations with both ways of removal. The flags follow the field order: to the
// scene's root first, through the teardown second.
INSTANTIATE_TEST_SUITE_P(Cases, MovedPieceTest,
                         ::testing::Values(MovedPieceCase{"IntoAPool", false, false},
                                           MovedPieceCase{"ToTheSceneRoot", true, false},
                                           MovedPieceCase{"AtTeardown", false, true},
                                           MovedPieceCase{"ToTheSceneRootAtTeardown", true, true}),
                         [](const auto& pInfo) { return std::string(pInfo.param.name); });

// Two empty types, enough to check that a lookup for the base also finds a derived component.
class Probe : public Component {};
class DerivedProbe : public Probe {};

TEST_F(LifecycleTest, ComponentLookupsSearchSelfThenChildrenDepthFirst) {
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("A");
  auto* a1 = GameObject::Create("A1");
  auto* b = GameObject::Create("B");
  a->transform()->SetParent(root->transform());
  a1->transform()->SetParent(a->transform());
  b->transform()->SetParent(root->transform());
  auto* onA1 = a1->AddComponent<DerivedProbe>();
  auto* onB = b->AddComponent<Probe>();

  // Looks at the object itself and not below it, and the root carries no component.
  EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
  // A1 is two levels down and B one, yet A1 wins: A's branch is searched to its end before B is
  // looked at.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), onA1);
  EXPECT_THAT(root->GetComponentsInChildren<Probe>(), ElementsAre(onA1, onB));
  // The upward search begins with the object itself, so a component on it is found first.
  EXPECT_EQ(a1->GetComponentInParent<Probe>(), onA1);
  EXPECT_EQ(root->GetComponentInChildren<DerivedProbe>(), onA1);

  // Deactivates A1 through its parent. The plain search then skips the whole branch and reaches B,
  // while passing true brings the inactive branch back in.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), onB);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), onA1);
  EXPECT_EQ(GameObject::Find("A1"), nullptr);  // inactive objects are not found
  EXPECT_EQ(GameObject::Find("B"), b);
  EXPECT_EQ(b->transform()->root(), root->transform());
}

}  // namespace
}  // namespace vyk::engine::testing
