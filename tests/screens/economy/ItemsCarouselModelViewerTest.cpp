// The items carousel's model viewer: the dolly goes to the model's named camera when a model is
// made, and leaves the model before it is replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/bundles/UIIndirectTemplate.h"
#include "assets/input/CameraDolly.h"
#include "base/ambience/TemplateScaleDeclarator.h"
#include "base/ambience/scenery/NestedTemplate.h"
#include "binding/context/SceneModelContext.h"
#include "core/ResourceManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/tween/Tween.h"
#include "binding/views/TweenGroup.h"
#include "screens/economy/production/ItemsCarouselModelViewer.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "binding/lists/UICarousel.h"
#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceDriver.h"
#include "tests/assets/bundles/IndirectAssetFixture.h"
#include "tests/support/BundleFixtures.h"

namespace vyk::quillon {
namespace {

// Adds two model files, a resource manager and a global container to the indirect-asset fixture,
// so that a UIIndirectTemplate can turn a path such as Assets/Resources/Models/tank.prefab into an
// instance. The files hold a single word, so the tests hang cameras, clips and scale declarators
// on the instance themselves.
class ItemsCarouselModelViewerTest : public testing::IndirectAssetFixture {
 protected:
  void SetUp() override {
    // The base goes first: the folder written to below is a member it brings.
    IndirectAssetFixture::SetUp();
    ::vyk::testing::WriteBytes(folder / "resources" / "Models" / "tank.prefab", "tank");
    ::vyk::testing::WriteBytes(folder / "resources" / "Models" / "jeep.prefab", "jeep");
    pools = std::make_shared<library::ResourceManager>(*library::MainLoopUtility::Instance());
    // Bound under the interface, so that code asking for an IResourceManager gets these pools.
    container.BindInstance<library::IResourceManager>(pools);
    // The container is handed over by address, after the binding, so lookups through GameContainer
    // find the pools.
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the pools go while the base fixture they were built on
    // still stands.
    pools->Dispose();
    IndirectAssetFixture::TearDown();
  }
  // A camera object of that name under the parent.
  static engine::Camera* CameraNamed(const std::string& pName, engine::GameObject* pParent) {
    // With a null parent the camera object stays at the top level.
    engine::GameObject* object = engine::GameObject::Create(pName);
    if (pParent != nullptr) object->transform()->SetParent(pParent->transform(), false);
    return object->AddComponent<engine::Camera>();
  }

  di::Container container;
  // Kept as the concrete type because TearDown calls Dispose on it.
  std::shared_ptr<library::ResourceManager> pools;
};

// Takes the dolly through three stages: no model, a model holding a camera of the wanted name, and
// that model's replacement. The name is found in two steps: the viewer's Key is "CameraName", the
// window's context answers it with "Front", and "Front" is the camera object to look for.
TEST_F(ItemsCarouselModelViewerTest, AModelMadeAfterEnablingGetsTheDollyWhichLeavesBeforeTheModelIsReplaced) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  // Inactive while the parts are wired, so the viewer wakes with its key, dolly and model root
  // already set.
  window->SetActive(false);
  auto* context = window->AddComponent<SceneModelContext>();
  context->SetValue("CameraName", library::Value(std::string("Front")));
  engine::GameObject* rigParent = engine::GameObject::Create("RigHome");
  rigParent->transform()->SetParent(window->transform(), false);
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  // The viewer has to report this first parent of the rig as CameraParent, whatever camera the rig
  // rides with later.
  rig->transform()->SetParent(rigParent->transform(), false);
  auto* dolly = rig->AddComponent<CameraDolly>();
  dolly->DefaultCamera = CameraNamed("Home", rigParent);
  engine::GameObject* holder = engine::GameObject::Create("ModelRoot");
  holder->transform()->SetParent(window->transform(), false);
  auto* root = holder->AddComponent<UIIndirectTemplate>();
  engine::GameObject* view = engine::GameObject::Create("Viewer");
  view->transform()->SetParent(window->transform(), false);
  auto* viewer = view->AddComponent<ItemsCarouselModelViewer>();
  viewer->Key = "CameraName";
  viewer->cameraDolly = dolly;
  viewer->ModelRoot = root;
  window->SetActive(true);
  Step();
  EXPECT_EQ(viewer->CameraParent(), rigParent->transform());
  EXPECT_EQ(dolly->GetCurrentCameraReference(), dolly->DefaultCamera.Get()) << "no model yet";

  // The model arrives with its reference cameras.
  root->SetTemplateReferencePath("Assets/Resources/Models/tank.prefab");
  // The instance is there as soon as the path is set, with no step in between.
  engine::GameObject* tank = root->ResourceInstance();
  ASSERT_NE(tank, nullptr);
  auto* cameras = tank->AddComponent<CameraCollection>();
  // "Front" is second on purpose: taking the first camera of the collection would fail the name
  // check below.
  cameras->Collection = {CameraNamed("Side", tank), CameraNamed("Front", tank)};
  // These three checks cover what the viewer needs: a model base, the camera name under the key,
  // and a collection below the model. If one fails, the fault lies in the set-up and not in the
  // dolly's move.
  ASSERT_NE(viewer->GetModelBase(), nullptr);
  std::string named;
  ASSERT_TRUE(viewer->GetModelBase()->SearchWithKey("CameraName", named, true));
  ASSERT_NE(tank->GetComponentInChildren<CameraCollection>(true), nullptr);
  // The cameras were added after the instance was made, so the event is raised again by hand to
  // have the viewer look for them.
  root->OnInstanceInstantiated.Invoke();
  EXPECT_EQ(dolly->GetCurrentCameraReference()->gameObject()->name(), "Front");
  EXPECT_EQ(rig->transform()->parent(), cameras->Collection[1]->transform()) << "the rig rides with the model's camera";
  EXPECT_EQ(dolly->GetCameraReferenceCount(), 3) << "the default and the model's two";

  // Another model: the rig leaves the old one before it goes back to the pools.
  root->SetTemplateReferencePath("Assets/Resources/Models/jeep.prefab");
  // Neither the event nor a step is called by the test here: setting the path must itself have
  // moved the rig out.
  EXPECT_NE(rig->transform()->parent(), cameras->Collection[1]->transform()) << "out of the old model";
  EXPECT_EQ(dolly->GetCurrentCameraReference(), dolly->DefaultCamera.Get()) << "back at the default camera";
  EXPECT_EQ(rig->transform()->parent(), dolly->DefaultCamera->transform());
  // Destroyed at once, so the window and what hangs under it are gone before TearDown disposes the
  // pools.
  engine::DestroyImmediate(window);
}

// Calls the same controls on no model, on a bare model and on one with all the parts. For the
// first two, getting through the calls is most of the test. No dolly is set, so the viewer also
// has to work without one.
TEST_F(ItemsCarouselModelViewerTest, TheModelsClipsTweenGroupsAndSequencePlayOnlyWhenTheModelHasThem) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  engine::GameObject* holder = engine::GameObject::Create("ModelRoot");
  holder->transform()->SetParent(window->transform(), false);
  auto* root = holder->AddComponent<UIIndirectTemplate>();
  auto* viewer = window->AddComponent<ItemsCarouselModelViewer>();
  viewer->Key = "CameraName";
  viewer->ModelRoot = root;
  Step();

  // No model yet: every control does nothing.
  viewer->PlayModelAnimation("Idle");
  viewer->PlayTweenGroup("Spin");
  viewer->ResetSequencer();
  viewer->PlaySequencer();
  EXPECT_EQ(viewer->CachedAnimator(), nullptr);

  root->SetTemplateReferencePath("Assets/Resources/Models/tank.prefab");
  engine::GameObject* tank = root->ResourceInstance();
  ASSERT_NE(tank, nullptr);
  // A model without animation, tween group or driver: still nothing.
  viewer->PlayModelAnimation("Idle");
  viewer->PlayTweenGroup("Spin");
  viewer->PlaySequencer();

  auto* animation = tank->AddComponent<engine::Animation>();
  animation->AddClip(std::make_shared<engine::AnimationClip>(engine::AnimationClip{"Idle", 2.0f, true}), "Idle");
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(tank->transform(), false);
  // On a child and not on the model's root, so the viewer has to search downwards for it.
  auto* animator = body->AddComponent<engine::Animator>();
  // Tween groups register their names when they wake: the model is made up inactive.
  tank->SetActive(false);
  auto* spinTween = tank->AddComponent<tween::Tween>();
  spinTween->duration = 5;
  // Disabled, so that a playing tween further down was started by its group and not by the model's
  // activation.
  spinTween->SetEnabled(false);
  auto* spin = tank->AddComponent<TweenGroup>();
  spin->TweenGroupName = "Spin";
  spin->Tweens = {spinTween};
  engine::GameObject* offObject = engine::GameObject::Create("Off");
  offObject->transform()->SetParent(tank->transform(), false);
  auto* offTween = offObject->AddComponent<tween::Tween>();
  offTween->SetEnabled(false);
  // A second group on the same object: the viewer has to choose by TweenGroupName, not take the
  // first component it finds.
  auto* off = tank->AddComponent<TweenGroup>();
  off->TweenGroupName = "Off";
  off->Tweens = {offTween};
  // offTween is disabled just as spinTween is, so the different outcome comes from this flag on
  // the group.
  off->SetEnabled(false);
  engine::GameObject* steps = engine::GameObject::Create("Steps");
  steps->transform()->SetParent(tank->transform(), false);
  auto* wait = steps->AddComponent<SequenceDelay>();
  // Long enough for the sequence to be still running when it is checked and then reset.
  wait->Seconds = 30;
  auto* driver = tank->AddComponent<SequenceDriver>();
  driver->AddAction(wait);
  tank->SetActive(true);
  Step();

  // The unknown clip is tried before "Idle", while nothing plays yet; afterwards isPlaying could
  // not tell the two apart.
  viewer->PlayModelAnimation("Fire");
  EXPECT_FALSE(animation->isPlaying()) << "an unknown clip plays nothing";
  viewer->PlayModelAnimation("Idle");
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_EQ(animation->playingClip(), "Idle");

  viewer->PlayTweenGroup("Off");
  EXPECT_FALSE(offTween->isPlaying()) << "a disabled group does not play";
  viewer->PlayTweenGroup("Missing");
  // An unknown name must not fall back to a group that does exist.
  EXPECT_FALSE(spinTween->isPlaying());
  viewer->PlayTweenGroup("Spin");
  EXPECT_TRUE(spinTween->isPlaying());

  viewer->PlaySequencer();
  EXPECT_TRUE(driver->IsRunning());
  viewer->ResetSequencer();
  EXPECT_FALSE(driver->IsRunning());
  // A reset does more than stop: the next play starts from the first action again.
  EXPECT_EQ(driver->GetCurrentActionIndex(), 0);

  EXPECT_EQ(viewer->CachedAnimator(), animator) << "found among the model's children";
  // Asked twice, since the second answer may come from the cache and has to be the same.
  EXPECT_EQ(viewer->CachedAnimator(), animator);

  // Another model: the animator of the old one went with it and the new one's is found.
  root->SetTemplateReferencePath("Assets/Resources/Models/jeep.prefab");
  engine::GameObject* jeep = root->ResourceInstance();
  ASSERT_NE(jeep, nullptr);
  Step();
  auto* jeepAnimator = jeep->AddComponent<engine::Animator>();
  // Returning the animator remembered from the tank would fail here: the cache has to follow the
  // model.
  EXPECT_EQ(viewer->CachedAnimator(), jeepAnimator);
  engine::DestroyImmediate(window);
}

// The carousel window's model root (a copy of the window's template, as the stack makes) sizes
// each model it shows by the scale the model's template declares: on the model's root, else on
// its first active child that declares one; a model declaring none is shown at scale 1, and a
// declared 0 keeps the scale.
TEST_F(ItemsCarouselModelViewerTest, TheCarouselsModelRootTakesTheScaleItsModelDeclares) {
  engine::GameObject* source = engine::GameObject::CreateUI("CarouselTemplate");
  ItemsCarouselUI::BuildParts(source);
  source->SetActive(false);
  engine::GameObject* window = engine::Instantiate(source);
  ASSERT_NE(window, nullptr) << "the template copies";
  window->SetActive(true);
  Step();
  // The last part is a literal and has to match the name BuildParts gives the model root.
  const std::string path = std::string(ItemsCarouselUI::CAROUSEL_NAME) + "/" + UICarousel::MAIN_DISPLAY_NAME + "/" +
                           ItemsCarouselUI::MODEL_VIEWER_NAME + "/ModelRoot";
  engine::Transform* holder = window->transform()->Find(path);
  ASSERT_NE(holder, nullptr);
  auto* root = holder->gameObject()->GetComponent<UIIndirectTemplate>();
  ASSERT_NE(holder->gameObject()->GetComponent<TemplateScaler>(), nullptr);
  ASSERT_NE(root, nullptr);

  // The cases run in order on one holder. The declared 0 can tell "kept" from "reset to 1" because
  // the cases before it leave a scale other than 1.
  struct Case {
    const char* model;
    float declared;  // < 0: no declarator
    bool onChild;
    engine::Vector3 scale;  // (0, 0, 0): the scale the root had
  };
  for (const Case& c : {Case{"tank", 0.5F, false, {0.5F, 0.5F, 0.5F}}, Case{"jeep", 2.0F, true, {2.0F, 2.0F, 2.0F}},
                        Case{"tank", 0.0F, false, {}}, Case{"jeep", -1.0F, false, {1.0F, 1.0F, 1.0F}}}) {
    SCOPED_TRACE(c.model);
    root->SetTemplateReferencePath(std::string("Assets/Resources/Models/") + c.model + ".prefab");
    engine::GameObject* model = root->ResourceInstance();
    ASSERT_NE(model, nullptr);
    // Tank and jeep are each shown twice, and a reused instance could still carry the declarator
    // of its earlier case. Inactive children are searched too, and the removal is immediate, so
    // the event below cannot meet an old one.
    for (auto* old : model->GetComponentsInChildren<TemplateScaleDeclarator>(true)) engine::DestroyImmediate(old);
    if (c.declared >= 0.0F) {
      engine::GameObject* owner = model;
      if (c.onChild) {
        // A decoy placed ahead of "Body": its 9 would win if inactive children counted, while the
        // expected scale is 2.
        engine::GameObject* hidden = engine::GameObject::Create("Hidden");
        hidden->transform()->SetParent(model->transform(), false);
        hidden->SetActive(false);
        hidden->AddComponent<TemplateScaleDeclarator>()->RelativeScale = 9.0F;
        owner = engine::GameObject::Create("Body");
        owner->transform()->SetParent(model->transform(), false);
      }
      owner->AddComponent<TemplateScaleDeclarator>()->RelativeScale = c.declared;
    }
    const engine::Vector3 before = holder->localScale();
    // The declarator was added after the instance was made, so the event is raised again to have
    // it read.
    root->OnInstanceInstantiated.Invoke();
    if (c.declared == 0.0F) {
      // Guards the case itself: from a scale of 1, a kept scale and a reset one would look alike.
      EXPECT_NE(before, engine::Vector3(1.0F, 1.0F, 1.0F));
      EXPECT_EQ(holder->localScale(), before) << "a declared 0 keeps the scale";
    } else {
      EXPECT_EQ(holder->localScale(), c.scale);
    }
  }
  engine::DestroyImmediate(window);
  // The copy does not hang under its template, so each is destroyed on its own.
  engine::DestroyImmediate(source);
}

}  // namespace
}  // namespace vyk::quillon
