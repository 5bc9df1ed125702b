// The effect component: an effect from the effects manager while enabled (attached or placed),
// recycled once when disabled or replaced, nothing without a loadable reference.
#include "assets/bundles/IndirectVFX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

// Effects are made inside the fake manager and by copying, where no log can be handed to them, so
// they write through this pointer to the log of the running test. It is null between tests.
std::vector<std::string>* calls = nullptr;

// Each call is written with the name of its game object, which the fake manager sets to the
// requested path. An entry such as "FX/spark: emit" therefore tells which effect was called, and
// the log's order is the order of the calls.
class RecordingEffect final : public engine::Cloneable<RecordingEffect, VFXObject> {
 public:
  void AttachToTarget(engine::Transform* pTarget) override { Record("attach " + pTarget->gameObject()->name()); }
  void SetTarget(engine::Transform* pTarget) override { Record("place " + pTarget->gameObject()->name()); }
  void ClearParticles() override { Record("clear"); }
  void Emit(bool pOn) override { Record(pOn ? "emit" : "stop"); }
  void Recycle() override { Record("recycle"); }

 private:
  void Record(const std::string& pCall) {
    // The engine member outlives the log member, so an effect called while the engine is torn down
    // must find null here and not a destroyed vector.
    if (calls != nullptr) calls->push_back(gameObject()->name() + ": " + pCall);
  }
};

// The path selects the outcome: "FX/none" is refused, "FX/bare" gives an object with no effect on
// it, and other paths give an object with a recording effect.
class FakeEffects final : public IFXManager {
 public:
  void Purge() override {}
  bool Load(const std::string&, int32_t, int32_t) override { return false; }
  void ReturnVFX(GameObject*) override {}
  bool RequestVFXInstance(const std::string& pPath, GameObject*& pInstance, bool pLoadOnDemand) override {
    // Noted before the outcome is decided, so refused requests are listed too.
    requests.push_back(pPath + (pLoadOnDemand ? " (on demand)" : ""));
    if (pPath == "FX/none") return false;
    pInstance = GameObject::Create(pPath);
    if (pPath != "FX/bare") pInstance->AddComponent<RecordingEffect>();
    return true;
  }
  std::vector<std::string> requests;
};

class IndirectVFXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls = &log;
    container.BindInstance<IFXManager>(effects);
    library::GameContainer::SetDiContainer(&container);
  }
  // Both pointers lead to members of this fixture, so they are cleared before those members are
  // destroyed.
  void TearDown() override {
    library::GameContainer::SetDiContainer(nullptr);
    calls = nullptr;
  }
  IndirectVFX* MakeComponent(const std::string& pEditorPath, bool pParent) {
    auto* holder = GameObject::Create("Holder");
    // The holder is made inactive before the component is added, so that nothing is requested
    // until the template and the parent flag are set. The tests start the effect by activating the
    // holder.
    holder->SetActive(false);
    auto* component = holder->AddComponent<IndirectVFX>();
    if (!pEditorPath.empty()) component->Template = IndirectTemplate(pEditorPath);
    component->Parent = pParent;
    return component;
  }

  // Declared first and so destroyed last, after the log, the container and the effects manager.
  engine::Engine engine;
  std::vector<std::string> log;
  di::Container container;
  std::shared_ptr<FakeEffects> effects = std::make_shared<FakeEffects>();
};

// Without a parent flag the effect is placed at the holder; with it the effect is attached. The
// old particles are cleared before emission starts, and the exact log fixes that order.
TEST_F(IndirectVFXTest, EnabledShowsTheEditorEffect_DisabledRecyclesItOnce) {
  IndirectVFX* placed = MakeComponent("Assets/Art/Resources/FX/spark.prefab", false);
  placed->gameObject()->SetActive(true);
  EXPECT_EQ(effects->requests, (std::vector<std::string>{"FX/spark (on demand)"}));
  EXPECT_EQ(log, (std::vector<std::string>{"FX/spark: place Holder", "FX/spark: clear", "FX/spark: emit"}));
  ASSERT_NE(placed->Instance(), nullptr);
  log.clear();
  placed->gameObject()->SetActive(false);
  // Switching off an inactive holder changes nothing, so the effect is not given back twice.
  placed->gameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"FX/spark: recycle"}));
  EXPECT_EQ(placed->Instance(), nullptr);

  log.clear();
  IndirectVFX* attached = MakeComponent("Assets/Art/Resources/FX/trail.prefab", true);
  attached->gameObject()->SetActive(true);
  EXPECT_EQ(log.front(), "FX/trail: attach Holder");
}

// On an enabled component a new reference acts at once: the shown effect is recycled first, then
// the new one is requested. An equal reference stops before either step, so setting the same path
// again does not restart the effect.
TEST_F(IndirectVFXTest, CodeReferencesReplaceTheEffect_AnEqualOneChangesNothing) {
  IndirectVFX* vfx = MakeComponent("", false);
  vfx->gameObject()->SetActive(true);
  EXPECT_TRUE(effects->requests.empty()) << "no reference: nothing requested";

  vfx->SetTemplateReferencePath("Assets/Resources/FX/smoke.prefab");
  EXPECT_EQ(effects->requests, (std::vector<std::string>{"FX/smoke (on demand)"}));
  vfx->SetTemplateReferencePath("Assets/Resources/FX/smoke.prefab");
  EXPECT_EQ(effects->requests.size(), 1u) << "an equal reference: nothing happens";
  log.clear();
  vfx->SetTemplateReferencePath("Assets/Resources/FX/fire.prefab");
  EXPECT_EQ(log.front(), "FX/smoke: recycle");
  EXPECT_EQ(effects->requests.back(), "FX/fire (on demand)");
  log.clear();
  vfx->SetTemplateReferencePath("");
  EXPECT_EQ(log, (std::vector<std::string>{"FX/fire: recycle"})) << "an empty path shows nothing";
  EXPECT_EQ(vfx->Instance(), nullptr);

  // Set while disabled: requested at once; enabling later keeps the code's reference.
  vfx->gameObject()->SetActive(false);
  vfx->Template = IndirectTemplate("Assets/Resources/FX/editor.prefab");
  vfx->SetTemplateReferencePath("Assets/Resources/FX/code.prefab");
  EXPECT_EQ(effects->requests.back(), "FX/code (on demand)");
}

// A refused request and an object without an effect component end alike, with no instance kept and
// nothing written to the log. The same holds when no container is bound, so the component can be
// enabled without an effects manager.
TEST_F(IndirectVFXTest, NoInstanceOrNoEffectOnItShowsNothing) {
  for (const char* path : {"Assets/Resources/FX/none.prefab", "Assets/Resources/FX/bare.prefab"}) {
    IndirectVFX* vfx = MakeComponent(path, false);
    vfx->gameObject()->SetActive(true);
    EXPECT_EQ(vfx->Instance(), nullptr) << path;
  }
  library::GameContainer::SetDiContainer(nullptr);
  IndirectVFX* unbound = MakeComponent("Assets/Resources/FX/spark.prefab", false);
  unbound->gameObject()->SetActive(true);
  EXPECT_EQ(unbound->Instance(), nullptr) << "no effects manager";
  EXPECT_TRUE(log.empty());
}

// A holder copied while it shows an effect (a vehicle template copied for the battlefield): the
// copy keeps the editor fields, holds no instance of the original's, and shows one of its own.
TEST_F(IndirectVFXTest, ACopyTakesTheEditorFieldsAndShowsAnEffectOfItsOwn) {
  // The original is given three references in turn: "FX/dust" from the editor, "FX/code" from code
  // while enabled, and "FX/other" from code while disabled. It thus holds an instance that the
  // copy could wrongly share, and a code reference that differs from the editor's.
  IndirectVFX* original = MakeComponent("Assets/Resources/FX/dust.prefab", true);
  original->gameObject()->SetActive(true);
  original->SetTemplateReferencePath("Assets/Resources/FX/code.prefab");
  ASSERT_NE(original->Instance(), nullptr);
  original->gameObject()->SetActive(false);
  original->SetTemplateReferencePath("Assets/Resources/FX/other.prefab");  // requested while disabled
  ASSERT_NE(original->Instance(), nullptr);
  VFXObject* shown = original->Instance();
  log.clear();
  // Emptied so that the exact list checked further down holds only what the copy requests.
  effects->requests.clear();

  // Copied while the original is inactive, so the copy's fields can be checked before it shows
  // anything.
  GameObject* copied = engine::Instantiate(original->gameObject());
  ASSERT_NE(copied, nullptr) << "the component has a copy of its own";
  auto* copy = copied->GetComponent<IndirectVFX>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Instance(), nullptr) << "the original's effect is not the copy's";
  EXPECT_EQ(copy->Template.LoadablePath(), "FX/dust");
  EXPECT_TRUE(copy->Parent);
  EXPECT_FALSE(copy->TemplateReference().IsLoadable()) << "the reference code set stays with the original";

  copied->SetActive(true);
  EXPECT_EQ(effects->requests, (std::vector<std::string>{"FX/dust (on demand)"})) << "the editor reference";
  ASSERT_NE(copy->Instance(), nullptr);
  EXPECT_NE(copy->Instance(), shown);
  copied->SetActive(false);
  EXPECT_EQ(log.back(), "FX/dust: recycle") << "the copy recycles its own effect";
  // Recycling through the copy must not touch the original, which still points to the instance it
  // had before copying.
  EXPECT_EQ(original->Instance(), shown) << "and leaves the original's alone";
}

}  // namespace
}  // namespace vyk::quillon
