// The UI indirect image (textures loaded while drawn, given back 4 s after they stop being drawn)
// and the UI indirect template (a pooled instance of a template under the component).
#include "assets/bundles/UIIndirectImage.h"
#include "assets/bundles/UIIndirectTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/ResourceManager.h"
#include "platform/di/Container.h"
#include "tests/assets/bundles/IndirectAssetFixture.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// The four file stems are distinct, so the tests can tell from a texture's or an instance's name
// which asset was loaded. Each lies below a resources folder, and the tests count it by its path
// from there without the extension, such as UI/gem.
class IndirectViewFixture : public testing::IndirectAssetFixture {
 protected:
  // The base set-up comes first because the files below are written under folder, which this class
  // does not declare itself.
  void SetUp() override {
    IndirectAssetFixture::SetUp();
    ::vyk::testing::WriteBytes(folder / "resources" / "UI" / "gem.png", "gem");
    ::vyk::testing::WriteBytes(folder / "resources" / "UI" / "coin.png", "coin");
    ::vyk::testing::WriteBytes(folder / "resources" / "Models" / "tank.prefab", "tank");
    ::vyk::testing::WriteBytes(folder / "resources" / "Models" / "jeep.prefab", "jeep");
  }
  // Half a second per frame makes the four-second limit eight frames: six frames hidden stay below
  // it, nine go past it. This hides the base class's Step, so tests that need finer time pass
  // their own frame length.
  void Step(int pFrames = 1, float pDt = 0.5f) { IndirectAssetFixture::Step(pFrames, pDt); }
  // The count of a resource path in the shared tables; 0 when it has no entry.
  static int32_t CountOf(const std::string& pPath) { return std::max(0, IndirectAssetFixture::CountOf(pPath)); }
};

// --- the image ---------------------------------------------------------------------------------

class UIIndirectImageTest : public IndirectViewFixture {
 protected:
  // Builds a fresh picture and points object, raw and image at it, so after a second call the
  // members no longer reach the first one. The two counters are not reset here; a test that builds
  // several pictures and checks the counts sets them back itself.
  UIIndirectImage* MakeImage(bool pAsync = false, bool pOnlyOnDestroy = false) {
    object = engine::GameObject::CreateUI("Picture");
    // The object stays inactive while it is put together, so that activation at the end finds the
    // flags and listeners in place.
    object->SetActive(false);
    raw = object->AddComponent<engine::RawImage>();
    image = object->AddComponent<UIIndirectImage>();
    image->LoadAsynchronously = pAsync;
    image->OnlyUnloadOnDestroy = pOnlyOnDestroy;
    image->OnAssetLoaded.AddListener([this] { ++loads; });
    image->OnAssetUnloaded.AddListener([this] { ++unloads; });
    object->SetActive(true);
    return image;
  }
  // The colour's w is its alpha: 1 while a texture is shown, 0 once the path is cleared or while a
  // load gives nothing.
  float Alpha() const { return raw->color().w; }

  // These three are plain pointers to scene objects and own nothing. They refer to the picture
  // built last.
  engine::GameObject* object = nullptr;
  engine::RawImage* raw = nullptr;
  UIIndirectImage* image = nullptr;
  int loads = 0;
  int unloads = 0;
};

// Follows the reference count through a load, a repeated path, a replacement and a clearing. Each
// change takes effect in the single frame stepped after it.
TEST_F(UIIndirectImageTest, AssignedTexturesLoadAtTheEndOfTheFrame_TheSamePathTwiceDoesNothing) {
  MakeImage();
  image->SetTextureReferencePath("Assets/Resources/UI/gem.png");
  EXPECT_FALSE(image->IsLoaded()) << "CullWait defers the load to the end of the frame";
  Step();
  ASSERT_TRUE(image->IsLoaded());
  ASSERT_NE(raw->texture(), nullptr);
  EXPECT_EQ(raw->texture()->name(), "gem");
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(loads, 1);
  // Both paths come down to UI/gem: what precedes the resources folder and the file extension play
  // no part in the comparison. So no load or unload event is raised and the count stays at 1.
  image->SetTextureReferencePath("Other/Resources/UI/gem.jpg");
  Step();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(unloads, 0);
  EXPECT_EQ(CountOf("UI/gem"), 1);

  // Another texture: the first is given back, the second shown.
  image->SetTextureReferencePath("Assets/Resources/UI/coin.png");
  // Replacing a texture does not wait for the four seconds. One half-second frame is enough for
  // the gem count to fall to 0 and the coin count to rise to 1.
  Step();
  EXPECT_EQ(raw->texture()->name(), "coin");
  EXPECT_EQ(CountOf("UI/gem"), 0);
  EXPECT_EQ(CountOf("UI/coin"), 1);

  // An empty path clears the picture and releases the texture.
  image->SetTextureReferencePath("");
  Step();
  EXPECT_EQ(raw->texture(), nullptr);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_EQ(CountOf("UI/coin"), 0);
}

// The hidden time must be one unbroken stretch. Being drawn again stops the countdown, and a
// texture that was given back returns without the path being assigned again.
TEST_F(UIIndirectImageTest, HiddenForLessThanFourSecondsKeepsTheTexture_LongerGivesItBackAndReloadsWhenDrawn) {
  MakeImage();
  image->SetTextureReferencePath("Assets/Resources/UI/gem.png");
  Step();
  raw->SetCulled(true);
  Step(6);  // 3 s
  raw->SetCulled(false);
  // Ten more frames are 5 s, so 8 s have passed since the picture was first hidden. A countdown
  // that kept running after the picture was drawn again would have unloaded the texture by now.
  Step(10);
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_EQ(unloads, 0);
  raw->SetCulled(true);
  Step(9);  // 4.5 s
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(CountOf("UI/gem"), 0);
  raw->SetCulled(false);
  // Only the culling changed, yet one frame brings the texture back. The image therefore keeps its
  // reference after unloading, and the second load event shows that this was a real reload.
  Step();
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_EQ(loads, 2);
}

// Runs the same steps with OnlyUnloadOnDestroy off and on. After 5 s without being drawn the count
// is 0 in the first pass and still 1 in the second; destruction brings it to 0 in both.
TEST_F(UIIndirectImageTest, DisablingGivesTheTextureBackAfterFourSeconds_UnlessOnlyOnDestroy) {
  for (const bool onlyOnDestroy : {false, true}) {
    SCOPED_TRACE(onlyOnDestroy);
    MakeImage(false, onlyOnDestroy);
    image->SetTextureReferencePath("Assets/Resources/UI/gem.png");
    Step();
    image->SetEnabled(false);
    raw->SetCulled(true);
    Step(10);
    EXPECT_EQ(image->IsLoaded(), onlyOnDestroy);
    EXPECT_EQ(CountOf("UI/gem"), onlyOnDestroy ? 1 : 0);
    // Destroy takes effect later in the frame loop, not within the call, so frames are stepped
    // before the count is read.
    engine::Destroy(object);
    Step(2);
    EXPECT_EQ(CountOf("UI/gem"), 0) << "destroying always gives it back";
    loads = unloads = 0;
  }
}

// The reference count is what matters here. A copy that took over the loaded state without taking
// a reference would give back one it never took, and the original's texture would go while still
// on screen.
TEST_F(UIIndirectImageTest, ACopyOfALoadedImageDrawsOnItsOwnPictureAndHoldsNoneOfTheOriginalsReference) {
  // A list or window template whose image has shown a texture, then copied.
  MakeImage();
  engine::GameObject* indicator = engine::GameObject::CreateUI("Loading");
  // The indicator has to be a child of the copied object. Only then does the copy hold a Loading
  // child of its own for its LoadingState to point at.
  indicator->transform()->SetParent(object->transform(), false);
  image->LoadingState = indicator;
  image->SetTextureReferencePath("Assets/Resources/UI/gem.png");
  Step();
  ASSERT_TRUE(image->IsLoaded());
  ASSERT_EQ(CountOf("UI/gem"), 1);

  engine::GameObject* copy = engine::Instantiate(object, object->transform()->parent());
  auto* copied = copy->GetComponent<UIIndirectImage>();
  auto* copiedRaw = copy->GetComponent<engine::RawImage>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetRawImageComponent(), copiedRaw) << "its own picture, not the original's";
  EXPECT_EQ(copied->LoadingState.Get(), copy->transform()->Find("Loading")->gameObject());
  EXPECT_FALSE(copied->IsLoaded());
  EXPECT_EQ(copiedRaw->texture(), nullptr) << "no texture it holds no reference on";
  // A frame passes with the copy in the scene and the count is still 1, so the copy did not load
  // the original's path for itself either.
  Step();
  EXPECT_EQ(CountOf("UI/gem"), 1);

  copied->SetTextureReferencePath("Assets/Resources/UI/coin.png");
  Step();
  ASSERT_NE(copiedRaw->texture(), nullptr);
  EXPECT_EQ(copiedRaw->texture()->name(), "coin");
  ASSERT_NE(raw->texture(), nullptr);
  EXPECT_EQ(raw->texture()->name(), "gem") << "the original's picture is untouched";

  // With gem held once by the original and coin once by the copy, destroying the copy must lower
  // coin to 0 and leave gem at 1. Had the copy released the original's reference, gem would read 0
  // here.
  engine::Destroy(copy);
  Step(2);
  EXPECT_EQ(CountOf("UI/coin"), 0);
  EXPECT_EQ(CountOf("UI/gem"), 1) << "the copy gives back only what it took";
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_EQ(raw->texture()->name(), "gem");
}

// Two pictures are built in turn. The first loads asynchronously and ends with its indicator off
// and its picture enabled; the second asks for bundle art with asynchronous loading off and gets
// nothing.
TEST_F(UIIndirectImageTest, AsynchronousLoadsShowTheLoadingState_BundleArtAskedSynchronouslyStaysHidden) {
  MakeImage(true);
  auto* indicator = engine::GameObject::Create("Spinner");
  indicator->SetActive(false);
  image->LoadingState = indicator;
  image->SetTextureReferencePath("Assets/Resources/UI/gem.png");
  Step();
  EXPECT_TRUE(image->IsLoaded()) << "the stand-in's resources answer within the frame";
  EXPECT_FALSE(indicator->activeSelf());
  EXPECT_TRUE(raw->enabled());

  // The counter is shared by both pictures and already holds the first one's load, so it starts
  // again before the second is built.
  loads = 0;
  MakeImage(false);
  // This reference names a bundle as well as a path. With LoadAsynchronously off it yields no
  // texture, so the picture stays at alpha 0 and no loaded event is raised.
  image->SetTextureReference(IndirectTexture("Assets/Art/UI/gem.png", "ui"));
  Step();
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(loads, 0);
}

// Covers a reference swapped between the start of its load and the answer. The count of the
// replaced path must end at 0 and the new path must be held exactly once.
TEST_F(UIIndirectImageTest, ReplacingAReferenceWhileItsLoadRunsReleasesNothingTwice) {
  // A load in flight holds the queue, so the image's own load waits.
  IndirectTexture blocker("Assets/Art/blocker.png", "never");
  blocker.LoadAsync(nullptr);
  MakeImage(true);
  image->SetTextureReferencePath("Assets/Resources/UI/gem.png");
  // A frame of only 0.01 s keeps the blocker in flight, so the image is seen in its loading state.
  Step(1, 0.01f);
  EXPECT_TRUE(image->IsLoading());
  image->SetTextureReferencePath("Assets/Resources/UI/coin.png");
  // Ten frames of 0.1 s make one second, in which the queue gets past the blocker and loads coin.
  Step(10, 0.1f);
  ASSERT_TRUE(image->IsLoaded());
  EXPECT_EQ(raw->texture()->name(), "coin");
  EXPECT_EQ(CountOf("UI/gem"), 0) << "the replaced load was cancelled";
  image->SetTextureReferencePath("");
  Step();
  EXPECT_EQ(CountOf("UI/coin"), 0);
}

// Does not use MakeImage, because that activates the object before it returns and StartingTexture
// has to be set before activation.
TEST_F(UIIndirectImageTest, TheStartingTextureShowsUntilCodeAssigns_PreloadOfTheShownTextureLoadsNothing) {
  object = engine::GameObject::CreateUI("Picture");
  object->SetActive(false);
  raw = object->AddComponent<engine::RawImage>();
  image = object->AddComponent<UIIndirectImage>();
  image->StartingTexture = IndirectTexture("Assets/Resources/UI/gem.png");
  object->SetActive(true);
  Step();
  ASSERT_TRUE(image->IsLoaded());
  EXPECT_EQ(raw->texture()->name(), "gem");
  // The texture is already shown, so preloading reports success without taking a second reference:
  // the count stays at 1.
  EXPECT_TRUE(image->PreloadResource());
  EXPECT_EQ(CountOf("UI/gem"), 1);
  image->SetTextureReferencePath("Assets/Resources/UI/coin.png");
  Step();
  // Switching the object off and on is the moment at which the starting texture could come back.
  // Once code has assigned a path, that path wins.
  object->SetActive(false);
  object->SetActive(true);
  Step();
  EXPECT_EQ(raw->texture()->name(), "coin") << "code-driven for good";
}

// --- the template ------------------------------------------------------------------------------

class UIIndirectTemplateTest : public IndirectViewFixture {
 protected:
  // The base set-up has to run first, because the pools are built on the main loop utility's
  // instance. The pools are then bound in the container handed to GameContainer, and the holder is
  // left inactive so that a test can set its fields before activating it.
  void SetUp() override {
    IndirectViewFixture::SetUp();
    pools = std::make_shared<library::ResourceManager>(*library::MainLoopUtility::Instance());
    container.BindInstance<library::IResourceManager>(pools);
    library::GameContainer::SetDiContainer(&container);
    holder = engine::GameObject::Create("Holder");
    holder->SetLayer(5);
    holder->SetActive(false);
    view = holder->AddComponent<UIIndirectTemplate>();
    view->OnReferenceChange.AddListener([this] { events += "change;"; });
    view->OnInstanceInstantiated.AddListener([this] { events += "shown;"; });
    view->OnInstanceDestroyed.AddListener([this] { events += "returned;"; });
  }
  // The holder goes first, while the pools still exist to take back its instance. Only then are
  // the pools disposed, and the base tear-down comes last.
  void TearDown() override {
    engine::DestroyImmediate(holder);
    pools->Dispose();
    IndirectViewFixture::TearDown();
  }

  di::Container container;
  std::shared_ptr<library::ResourceManager> pools;
  engine::GameObject* holder = nullptr;
  UIIndirectTemplate* view = nullptr;
  // Each listener appends one word and a semicolon, so comparing the string checks the number of
  // events and their order together.
  std::string events;
};

// No frame is stepped in this test: unlike the image, the template shows its instance within the
// assigning call.
TEST_F(UIIndirectTemplateTest, AnInstanceSitsUnderTheComponent_TheSamePathKeepsIt_ANewOneSwapsThroughThePools) {
  holder->SetActive(true);
  view->SetTemplateReferencePath("Assets/Resources/Models/tank.prefab");
  engine::GameObject* tank = view->ResourceInstance();
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->name(), "tank");
  EXPECT_TRUE(tank->activeSelf());
  EXPECT_EQ(tank->transform()->parent(), holder->transform());
  EXPECT_EQ(tank->layer(), 5);
  EXPECT_EQ(events, "change;shown;");
  view->SetTemplateReferencePath("Other/Resources/Models/tank.prefab");
  EXPECT_EQ(view->ResourceInstance(), tank);
  EXPECT_EQ(events, "change;shown;");

  view->SetTemplateReferencePath("Assets/Resources/Models/jeep.prefab");
  // A swap announces the change first, then returns the old instance, then shows the new one. The
  // repeated tank path before it added nothing.
  EXPECT_EQ(events, "change;shown;change;returned;shown;");
  ASSERT_NE(view->ResourceInstance(), nullptr);
  EXPECT_EQ(view->ResourceInstance()->name(), "jeep");
  EXPECT_FALSE(tank->activeSelf()) << "parked in its pool";
  // The pool is keyed by the asset's name, not its path, and holds the one tank that was returned.
  EXPECT_EQ(pools->GetPools().at("tank").size(), 1u);
}

TEST_F(UIIndirectTemplateTest, DeactivatingTheObjectKeepsTheInstance_DisablingTheComponentReturnsIt) {
  holder->SetActive(true);
  view->SetTemplateReferencePath("Assets/Resources/Models/tank.prefab");
  engine::GameObject* tank = view->ResourceInstance();
  holder->SetActive(false);
  EXPECT_EQ(view->ResourceInstance(), tank);
  // The object is made active again so that the next line switches off the component alone, which
  // is the case that returns the instance.
  holder->SetActive(true);
  view->SetEnabled(false);
  EXPECT_EQ(view->ResourceInstance(), nullptr);
  EXPECT_FALSE(tank->activeSelf());
}

TEST_F(UIIndirectTemplateTest, PlaceholdersGoAtStart_TheStartingTemplateShows_AndResetScaleOffKeepsThePoolsScale) {
  // An ordinary child stands in for design-time content. Activation removes it at once, so the
  // single child counted below is the jeep.
  auto* placeholder = engine::GameObject::Create("Placeholder");
  placeholder->transform()->SetParent(holder->transform(), false);
  view->StartingTemplate = IndirectTemplate("Assets/Resources/Models/jeep.prefab");
  view->ResetScale = false;
  // With ResetScale off and a scaler of 2, the shown jeep must have a local x scale of 2.
  view->scaler = 2.0f;
  holder->SetActive(true);
  ASSERT_NE(view->ResourceInstance(), nullptr);
  EXPECT_EQ(view->ResourceInstance()->name(), "jeep");
  EXPECT_EQ(holder->transform()->childCount(), 1) << "the placeholder is gone";
  EXPECT_EQ(view->ResourceInstance()->transform()->localScale().x, 2.0f);
}

// A model view copied with its window (the window templates hold it): the copy takes the scene
// fields, shows its own instance under its own object and leaves the original's alone.
TEST_F(UIIndirectTemplateTest, ACopyShowsItsOwnInstance_TheOriginalsStaysWhereItIs) {
  holder->SetActive(true);
  view->SetTemplateReferencePath("Assets/Resources/Models/tank.prefab");
  engine::GameObject* tank = view->ResourceInstance();
  ASSERT_NE(tank, nullptr);
  // Deactivating the holder keeps the tank in place, and the copy made from it can be examined
  // before it is activated.
  holder->SetActive(false);
  // Changing the starting template now leaves the original alone, as it already shows an assigned
  // one. The copy starts with a jeep, which cannot be mistaken for the tank.
  view->StartingTemplate = IndirectTemplate("Assets/Resources/Models/jeep.prefab");
  view->ResetScale = false;
  view->scaler = 3.0f;
  events.clear();

  engine::GameObject* copy = engine::Instantiate(holder);
  auto* copied = copy->GetComponent<UIIndirectTemplate>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ResourceInstance(), nullptr) << "the original's instance is not the copy's";
  copy->SetActive(true);
  EXPECT_EQ(tank->transform()->parent(), holder->transform()) << "the original keeps its instance";
  EXPECT_EQ(view->ResourceInstance(), tank);
  ASSERT_NE(copied->ResourceInstance(), nullptr);
  EXPECT_NE(copied->ResourceInstance(), tank);
  EXPECT_EQ(copied->ResourceInstance()->name(), "jeep") << "the copy starts from its starting template";
  EXPECT_EQ(copied->ResourceInstance()->transform()->parent(), copy->transform());
  EXPECT_EQ(copied->ResourceInstance()->transform()->localScale().x, 3.0f) << "scene fields are copied";
  EXPECT_EQ(copy->transform()->childCount(), 1) << "the copied instance went as a placeholder";
  EXPECT_EQ(events, "") << "the original's run-time listeners stay with it";
  copied->SetEnabled(false);
  EXPECT_EQ(copied->ResourceInstance(), nullptr);
  EXPECT_EQ(view->ResourceInstance(), tank);
  // The tear-down destroys only the holder, so the copy is removed here, before the pools are
  // disposed.
  engine::DestroyImmediate(copy);
}

// The first path has no file behind it and the second names a bundle. Both raise the change event,
// but with no instance ever shown there is nothing to announce as shown or returned.
TEST_F(UIIndirectTemplateTest, AReferenceThatGivesNothingShowsNothingAndRaisesNoEventButTheChange) {
  holder->SetActive(true);
  view->SetTemplateReferencePath("Assets/Resources/Models/missing.prefab");
  view->SetTemplateReference(IndirectTemplate("Assets/Art/tank.prefab", "models"));
  EXPECT_EQ(view->ResourceInstance(), nullptr);
  EXPECT_EQ(events, "change;change;");
}

}  // namespace
}  // namespace vyk::quillon
