// The window asset provider and its caches on real scenes and stored templates, and the window
// base's lifecycle as a stack drives it.

#include "ui/windows/stack/WindowUIAssetProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/windows/WindowTestSupport.h"

namespace vyk::quillon {
namespace {

using testing::Journal;
using testing::LogCapture;
using testing::TestData;
using testing::TestWindow;

// Counts real loads of scene "A" while the tests drive the shared provider from the window
// fixture. A test asks for a window, steps frames until the callback has run, then compares the
// load count, the cached count and the journal. The cached count includes the template itself, so
// a freshly loaded name counts 1 and each spare adds one. The load count shows whether requests
// were merged, which the answers alone would not tell.
class WindowUIAssetProviderTest : public ::testing::Test, public testing::WindowFixture {
 protected:
  void SetUp() override {
    testing::RegisterWindowScene("A");
    // Filtered by name because some tests also load scenes of their own.
    loadedSubscription = engine::SceneManager::SubscribeSceneLoaded([this](engine::Scene pScene, engine::LoadSceneMode) {
      if (pScene.name() == "A") ++loadsOfA;
    });
  }
  // The subscriber captures this fixture and is registered with a static manager, so it has to be
  // removed before the fixture is gone.
  void TearDown() override { engine::SceneManager::UnsubscribeSceneLoaded(loadedSubscription); }

  // Requests a window and records what arrives.
  void Request(const std::string& pName, std::vector<IWindowUI*>& pInto, engine::Transform* pPool = nullptr) {
    // The callback keeps a reference to pInto, so the vector must outlive a request that is still
    // loading. Each answer appends one entry, which lets a test see a missing or a repeated
    // answer.
    provider->GetWindow(pName, [&pInto](IWindowUI* pWindow) { pInto.push_back(pWindow); }, pPool);
  }

  int loadsOfA = 0;
  int loadedSubscription = 0;
};

TEST_F(WindowUIAssetProviderTest, TwoRequestsDuringALoadShareOneLoadAndGetCopiesInOrder) {
  std::vector<IWindowUI*> first;
  std::vector<IWindowUI*> second;
  Request("A", first);
  Request("A", second);
  EXPECT_TRUE(provider->Windows().IsLoading("A"));
  EXPECT_FALSE(provider->HasWindowTemplate("A")) << "loading is not loaded";
  // Waiting for the second answer is enough for both, since the requests are answered in the order
  // they came.
  FramesUntil([&] { return !second.empty(); });
  EXPECT_EQ(loadsOfA, 1);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // Each request gets a window of its own, even though one load served both.
  EXPECT_NE(first[0], second[0]);
  EXPECT_FALSE(first[0]->gameObject()->activeSelf()) << "a window arrives inactive";
  EXPECT_TRUE(provider->HasWindowTemplate("A"));
  // The journal notes the caching of the template and not the making of copies: two windows were
  // handed out, one entry is written.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Cached WindowRoot"), 1);

  provider->Clear();
  EXPECT_FALSE(provider->HasWindowTemplate("A"));
}

TEST_F(WindowUIAssetProviderTest, APreloadThenARequestLoadOnceAndOnlyTheRequestGetsACopy) {
  provider->PreloadWindow("A");
  // The second preload arrives while the first is still loading and must join it, as must the
  // request below.
  provider->PreloadWindow("A");
  std::vector<IWindowUI*> got;
  Request("A", got);
  FramesUntil([&] { return !got.empty(); });
  // Extra frames give a second load or a second answer time to turn up before the counts are
  // checked.
  Frame(3);
  EXPECT_EQ(loadsOfA, 1);
  EXPECT_EQ(got.size(), 1u);
  // Only the template is listed: neither preload left a spare behind, and the copy handed out is
  // not counted.
  EXPECT_EQ(provider->Windows().CachedCount("A"), 1u);
  std::vector<IWindowUI*> cached;
  // No frame is stepped between this request and the check, so the answer has to come from the
  // cache.
  Request("A", cached);
  EXPECT_EQ(cached.size(), 1u) << "a cached name answers inside the call";
}

TEST_F(WindowUIAssetProviderTest, SparesGoFirstToTheirOwnStackElseTheLastOneIsHandedOut) {
  provider->PreloadWindow("A");
  FramesUntil([&] { return provider->HasWindowTemplate("A"); });
  // Two spares on top of the template make the 3 checked next.
  provider->MakeAdditionalCachedWindows("A", 2);
  ASSERT_EQ(provider->Windows().CachedCount("A"), 3u);
  // The spares as the cache lists them: parent the first one under a stack of its own.
  std::vector<IWindowUI*> spares;
  // Each request takes one spare off the list, so the count goes from 3 to 2 and then to 1, the
  // template.
  Request("A", spares);  // the last spare
  Request("A", spares);  // the other
  ASSERT_EQ(spares.size(), 2u);
  auto* owner = engine::GameObject::Create("Owner");
  auto pooled = std::make_shared<TestData>("A", "HUD", true);
  for (IWindowUI* spare : spares) {
    // The third argument makes this pooling data. With data that does not pool, ReturnWindow would
    // destroy the window instead of listing it.
    spare->StackSetData(pooled, provider.get());
    spare->gameObject()->SetName("A");
  }
  // Done before the windows go back, so the spare is already under Owner when a request for
  // Owner's transform looks through the list.
  spares[1]->transform()->SetParent(owner->transform(), false);
  provider->ReturnWindow(spares[0]);
  provider->ReturnWindow(spares[1]);
  // List: template, spares[0], spares[1] (under Owner).
  std::vector<IWindowUI*> got;
  // The first request names Owner and gets spares[1]. The next names no stack and gets the last
  // spare left, spares[0]. The third finds only the template, which is never handed out itself,
  // and gets a new copy.
  Request("A", got, owner->transform());
  Request("A", got);
  Request("A", got);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], spares[1]) << "the spare parented to the asking stack";
  EXPECT_EQ(got[1], spares[0]);
  EXPECT_NE(got[2], spares[0]) << "with only the template left, a new copy";
  EXPECT_NE(got[2], spares[1]);
}

// A spare destroyed while pooled used to be handed out as a dead window.
TEST_F(WindowUIAssetProviderTest, ASpareDestroyedInThePoolIsDroppedNotHandedOut) {
  std::vector<IWindowUI*> got;
  Request("A", got);
  FramesUntil([&] { return !got.empty(); });
  IWindowUI* window = got[0];
  window->StackSetData(std::make_shared<TestData>("A", "HUD", true), provider.get());
  window->gameObject()->SetName("A");
  provider->ReturnWindow(window);
  // The template and the one returned window.
  ASSERT_EQ(provider->Windows().CachedCount("A"), 2u);
  // Destroyed at once rather than at the end of a frame, so the very next request meets a list
  // entry whose window is already gone.
  engine::DestroyImmediate(window->gameObject());
  // The vector still holds the pointer to the destroyed window and has to be emptied before it is
  // used again.
  got.clear();
  Request("A", got);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_FALSE(got[0]->HasBeenDestroyed());
  // The dead entry has left the list and the template remains: 2 became 1, and the new copy is not
  // counted.
  EXPECT_EQ(provider->Windows().CachedCount("A"), 1u);
}

TEST_F(WindowUIAssetProviderTest, AWindowOfNonPoolingDataHandedBackIsDestroyedAndNotListed) {
  std::vector<IWindowUI*> got;
  Request("A", got);
  FramesUntil([&] { return !got.empty(); });
  // The reference reads as null once the window is destroyed. A plain pointer would dangle and
  // could not be compared for this.
  engine::Ref<IWindowUI> window(got[0]);
  // Without the third argument the data does not pool, which is what sends the window to
  // destruction.
  window->StackSetData(std::make_shared<TestData>("A", "HUD"), provider.get());
  provider->ReturnWindow(window.Get());
  // The destruction takes effect with the frame, so the reference is read only after one has
  // passed.
  Frame();
  EXPECT_EQ(window.Get(), nullptr);
  EXPECT_EQ(provider->Windows().CachedCount("A"), 1u);
}

TEST_F(WindowUIAssetProviderTest, ASceneLoadedForNobodyChangesNothing) {
  // Loaded past the provider, so no request is waiting when the scene arrives. The provider must
  // neither cache its window nor unload it.
  engine::SceneManager::LoadSceneAsync("A", engine::LoadSceneMode::Additive);
  Frame(5);
  EXPECT_FALSE(provider->HasWindowTemplate("A"));
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("A").IsValid()) << "the scene stays loaded";
}

TEST_F(WindowUIAssetProviderTest, OneLoadedSceneAnswersOneRequestFirstInFirstOut) {
  // The builder does nothing, as the handle only passes the scene on and looks for no window in
  // it.
  engine::SceneManager::RegisterScene("S", [](engine::Scene) {});
  AssetProviderSceneLoaderHandle handle;
  std::vector<std::string> answered;
  handle.LoadScene("S", [&](engine::Scene) { answered.push_back("first"); });
  handle.LoadScene("S", [&](engine::Scene) { answered.push_back("second"); });
  // This load belongs to no request. The answers must stay at two, each given once, with nothing
  // left pending.
  engine::SceneManager::LoadSceneAsync("S", engine::LoadSceneMode::Additive);  // a load of its own
  Frame(2);
  EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(handle.PendingRequests("S"), 0u);
}

TEST_F(WindowUIAssetProviderTest, TemplatesLoadFromTheStoredResourcesAndCopiesKeepTheirName) {
  auto* stored = engine::GameObject::Create("RewardRow");
  // The stored object is inactive, and the copy is expected to come out inactive as well.
  stored->SetActive(false);
  engine::Resources::RegisterTemplate("UI/RewardRow", stored);
  engine::GameObject* copy = nullptr;
  provider->GetTemplate("UI/RewardRow", [&](engine::GameObject* pCopy) { copy = pCopy; });
  EXPECT_EQ(copy, nullptr) << "templates load asynchronously";
  FramesUntil([&] { return copy != nullptr; });
  ASSERT_NE(copy, nullptr);
  // The copy has exactly the stored object's name, with no suffix added.
  EXPECT_EQ(copy->name(), "RewardRow");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(provider->HasTemplateTemplate("UI/RewardRow"));
  provider->ReturnTemplate(copy);

  LogCapture log;
  bool answered = false;
  // Starts as a valid pointer, so the null checked below can only have come from the callback.
  engine::GameObject* none = stored;
  provider->GetTemplate("UI/Nothing", [&](engine::GameObject* pCopy) {
    answered = true;
    none = pCopy;
  });
  // Waits on the flag and not on the pointer, because the expected answer is itself null.
  FramesUntil([&] { return answered; });
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(log.CountContaining("asset 'UI/Nothing' is not available"), 1u);
}

// A second provider would share the first one's scene: it refuses its work instead.
TEST_F(WindowUIAssetProviderTest, ASecondProviderIsNotSetUpAndRefusesItsWork) {
  LogCapture log;
  // Created while the fixture's provider is alive, which is the reason it is not set up.
  WindowUIAssetProvider second;
  EXPECT_TRUE(provider->IsSetUp());
  EXPECT_FALSE(second.IsSetUp());
  bool answered = false;
  // A marker that is compared and never dereferenced. It shows that the callback really delivered
  // null.
  IWindowUI* got = reinterpret_cast<IWindowUI*>(1);
  second.GetWindow("A", [&](IWindowUI* pWindow) {
    answered = true;
    got = pWindow;
  }, nullptr);
  // The refusal is answered inside the call, so a caller is not left waiting for a window that
  // will not come.
  EXPECT_TRUE(answered);
  EXPECT_EQ(got, nullptr);
  second.PreloadWindow("A");
  // Leaves time for a load to finish had the request or the preload started one.
  Frame(6);
  EXPECT_EQ(loadsOfA, 0);
  // At least one message for the request and one for the preload.
  EXPECT_GE(log.CountContaining("refused"), 2u);
}

// --- the window base ------------------------------------------------------------------------

TEST_F(WindowUIAssetProviderTest, AWindowRunsItsLifecycleInOrderAndItsOneShotCallbacksOnce) {
  int pushed = 0;
  int popped = 0;
  stack->OpenWindow(std::make_shared<TestData>("A", "HUD"));
  // Stops as soon as the window is in its layer. Its push is not over yet, so the subscription
  // below still comes in time.
  FramesUntil([&] { return !Windows("HUD").empty(); });
  TestWindow* a = Windows("HUD")[0];
  a->SubscribeOnWindowPushed([&] { ++pushed; });
  Settle("HUD");
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Cached WindowRoot", "Setup A", "Awake A", "In A", "Start A"}))
      << "set up while inactive, woken by its first activation";
  EXPECT_EQ(pushed, 1);
  a->SubscribeOnWindowPopped([&] { ++popped; });
  stack->CloseTopWindow("HUD");
  // The data does not pool, so the closed window is torn down and another one is made for this
  // show.
  stack->OpenWindow(std::make_shared<TestData>("A", "HUD"));
  Settle("HUD");
  Frame();
  EXPECT_EQ(pushed, 1) << "one-shot: not run again by the next show";
  EXPECT_EQ(popped, 1);
  // The second window is still open, so only the first one's TearDown is in the journal.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "TearDown A"), 1);
}

// A subscriber that goes away, or changes its mind, is not called back.
TEST_F(WindowUIAssetProviderTest, UnsubscribedAndOwnerlessCallbacksDoNotRun) {
  // Has a member function to bind, so that a delegate can be rebuilt from the same object and
  // method.
  struct Listener {
    int pushed = 0;
    void OnPushed() { ++pushed; }
  };
  stack->OpenWindow(std::make_shared<TestData>("A", "HUD"));
  FramesUntil([&] { return !Windows("HUD").empty(); });
  TestWindow* a = Windows("HUD")[0];
  Listener listener;
  int kept = 0;
  int ofGoneOwner = 0;
  int ofClosingOwner = 0;
  int droppedDuringRun = 0;
  engine::GameObject* gone = engine::GameObject::Create("Gone");
  engine::GameObject* closing = engine::GameObject::Create("Closing");
  using Callback = IWindowUI::WindowCallback;
  // Kept in a variable because the same delegate is needed both to subscribe and to unsubscribe.
  const Callback later = [&] { ++droppedDuringRun; };
  a->SubscribeOnWindowPushed(Callback::From(&listener, &Listener::OnPushed));
  // A freshly made delegate of the same object and method unsubscribes it.
  a->UnsubscribeOnWindowPushed(Callback::From(&listener, &Listener::OnPushed));
  a->SubscribeOnWindowPushed([&] { ++ofGoneOwner; }, gone);
  a->SubscribeOnWindowPushed([&] { ++ofClosingOwner; }, closing);
  // Runs before "later" and removes it in the middle of the run, so the window must notice
  // removals while it goes through its callbacks. The order of these two subscriptions matters for
  // that.
  a->SubscribeOnWindowPushed([&] {
    ++kept;
    a->UnsubscribeOnWindowPushed(later);
  });
  a->SubscribeOnWindowPushed(later);
  engine::DestroyImmediate(gone);
  // Unlike the call above, this one only marks the object for destruction; a callback whose owner
  // is so marked must be skipped too.
  engine::Destroy(closing);
  Settle("HUD");
  Frame();
  EXPECT_EQ(listener.pushed, 0) << "unsubscribed";
  EXPECT_EQ(ofGoneOwner, 0) << "its owner was destroyed";
  EXPECT_EQ(ofClosingOwner, 0) << "its owner is being destroyed";
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(droppedDuringRun, 0) << "unsubscribed by an earlier callback of the same run";

  int popped = 0;
  const Callback onPopped = [&] { ++popped; };
  a->SubscribeOnWindowPopped(onPopped);
  a->SubscribeOnWindowPopped(onPopped);
  // One call removes both subscriptions made above.
  a->UnsubscribeOnWindowPopped(onPopped);
  stack->CloseTopWindow("HUD");
  Settle("HUD");
  Frame();
  EXPECT_EQ(popped, 0) << "every subscription of the delegate is dropped";
}

// A pooled window destroyed later used to run TearDown a second time.
TEST_F(WindowUIAssetProviderTest, APooledWindowDestroyedLaterIsNotTornDownTwice) {
  TestWindow* a = OpenAndSettle(std::make_shared<TestData>("A", "HUD", true));
  stack->CloseWindow(a);
  Settle("HUD");
  // The pointer may still be used here: a pooled window is switched off and kept, not destroyed.
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "TearDown A"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Pooled A"), 1);
  // TearDown already ran when the window went to the pool, so destroying it now must leave the
  // count at 1.
  engine::DestroyImmediate(a->gameObject());
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "TearDown A"), 1);
}

TEST_F(WindowUIAssetProviderTest, DataOfAnotherKindIsKeptAsNoneAndNullDataCountsAsSetUp) {
  auto* object = engine::GameObject::Create("Typed");
  // Switched off before the component is added; otherwise the window would wake without a stack
  // and deactivate itself.
  object->SetActive(false);
  auto* window = object->AddComponent<testing::TypedWindow>();
  window->StackSetData(std::make_shared<testing::OtherData>("A", "HUD"), provider.get());
  EXPECT_EQ(window->WindowData(), nullptr);
  EXPECT_EQ(window->Data(), nullptr);
  // The earlier mismatch does not stick: data of the right kind is taken by the same window
  // afterwards.
  window->StackSetData(std::make_shared<TestData>("A", "HUD"), provider.get());
  ASSERT_NE(window->Data(), nullptr);
  EXPECT_EQ(window->Data()->WindowSceneName(), "A");

  // Null data (a stack torn down while the window was loading): set up, without Setup.
  auto* loose = engine::GameObject::Create("Late");
  loose->SetActive(false);
  auto* late = loose->AddComponent<testing::TypedWindow>();
  late->StackSetData(nullptr, nullptr);
  EXPECT_TRUE(late->IsSetup());
  loose->SetActive(true);
  // Cleared after the activation, so that the journal holds only what the destruction adds.
  Journal().clear();
  engine::DestroyImmediate(loose);
  // TearDown runs even though Setup never did, and the entry carries the object's name since there
  // is no data to name the window.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"TearDown Late"}));
}

TEST_F(WindowUIAssetProviderTest, AWindowActiveWithoutAStackDeactivatesItself) {
  // A created object is active, so the component wakes inside AddComponent, before any stack could
  // have set it up.
  auto* loose = engine::GameObject::Create("Loose")->AddComponent<TestWindow>();
  EXPECT_FALSE(loose->gameObject()->activeSelf());
  EXPECT_TRUE(Journal().empty());
}

// A window built by code takes a player's taps: its controls, left by the builder where they were
// made (at their parents' origins, all in one spot), each get a place of their own and a clear hit
// area; a control the builder placed, and one with an image of its own, keep theirs.
TEST_F(WindowUIAssetProviderTest, EachControlOfAWindowTakesTheTapAtItsOwnPoint) {
  engine::SceneManager::RegisterScene("Tappable", [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::CreateUI("WindowRoot");
    // The false argument keeps the child's local position, so each child starts at its parent's
    // origin and the controls overlap.
    const auto child = [](engine::GameObject* pParent, const char* pName) {
      engine::GameObject* made = engine::GameObject::CreateUI(pName);
      made->transform()->SetParent(pParent->transform(), false);
      return made;
    };
    engine::GameObject* buttons = child(root, "Buttons");
    child(buttons, "Save")->AddComponent<engine::Button>();
    engine::GameObject* cancel = child(buttons, "Cancel");
    cancel->AddComponent<engine::Button>();
    // A backing picture left as made (the new element's square, wider than a cell) below the
    // control in the cell after Save's.
    child(cancel, "Backing")->AddComponent<engine::Image>();
    engine::GameObject* icon = child(root, "Icon");
    // This control brings its own image, so no second one may be added and its sprite must
    // survive.
    icon->AddComponent<engine::Image>()->SetSprite("icon_sprite");
    icon->AddComponent<engine::Button>();
    child(root, "Sound")->AddComponent<engine::Toggle>();
    engine::GameObject* placed = child(root, "Placed");
    // Any place off the origin marks the control as positioned by its builder.
    placed->transform()->SetLocalPosition({700, 300, 0});
    placed->AddComponent<engine::Button>();
    root->AddComponent<TestWindow>();
  });
  std::vector<IWindowUI*> got;
  Request("Tappable", got);
  FramesUntil([&] { return !got.empty(); });
  ASSERT_EQ(got.size(), 1u);
  IWindowUI* window = got[0];
  ASSERT_NE(window, nullptr);
  window->StackSetData(std::make_shared<TestData>("Tappable", "HUD", false), provider.get());
  // Comes after the data is set; an active window without a stack switches itself off.
  window->gameObject()->SetActive(true);
  EXPECT_NE(window->gameObject()->GetComponent<engine::GraphicRaycaster>(), nullptr) << "the root casts the taps' rays";
  const auto part = [&](const char* pPath) { return window->transform()->Find(pPath)->gameObject(); };
  const std::vector<const char*> controls = {"Buttons/Save", "Buttons/Cancel", "Icon", "Sound", "Placed"};
  for (const char* path : controls) {
    engine::Image* area = part(path)->GetComponent<engine::Image>();
    ASSERT_NE(area, nullptr) << path;
    EXPECT_TRUE(area->raycastTarget()) << path;
    // Counts images on the control itself. Cancel's Backing sits on a child and does not add to
    // it.
    EXPECT_EQ(part(path)->GetComponents<engine::Image>().size(), 1u) << path << ": one image";
    // (The object clicked: the nearest up from the topmost image there that handles clicks.)
    EXPECT_EQ(::vyk::testing::UIProbe::TapTargetAt(::vyk::testing::UIProbe::Centre(*part(path))).at, part(path)->transform())
        << "a finger on " << path;
  }
  EXPECT_EQ(part("Icon")->GetComponent<engine::Image>()->sprite(), "icon_sprite") << "its own image is its hit area";
  // The fourth component is the alpha, so 0 makes the area invisible while it still takes taps.
  EXPECT_EQ(part("Buttons/Save")->GetComponent<engine::Image>()->color().w, 0) << "a hit area is clear";
  EXPECT_EQ(part("Placed")->transform()->localPosition().x, 700) << "a control its builder placed stays";
  EXPECT_EQ(part("Buttons")->transform()->localPosition().x, 0) << "what holds the controls stays";
  // The tap lands on a picture that handles no clicks and goes up to its parent, Cancel, even
  // where the picture is wider than the cell.
  EXPECT_EQ(::vyk::testing::UIProbe::TapTargetAt(::vyk::testing::UIProbe::Centre(*part("Buttons/Cancel/Backing"))).at,
            part("Buttons/Cancel")->transform())
      << "a control's picture takes the control's taps";
}

}  // namespace
}  // namespace vyk::quillon
