/*
 * Judges the greyscale controllers by comparing material snapshots taken at three moments. Awake
 * records the originals, the first Update records the initial state, flips the controllers,
 * records again and destroys the graphics, and the second Update reports the results. Snapshots
 * hold materials weakly, so they don't keep alive what the check expects to be released.
 */
#include "ui/windows/library/UIGreyscaleTest.h"

#include "platform/engine/Graphics.h"
#include "ui/windows/library/UIAssetsDefinition.h"

namespace vyk::quillon {

UIGreyscaleTest::TestData::TestData(const engine::Graphic* pGraphic) {
  // A missing graphic leaves an empty snapshot, with an expired material and a null shader.
  if (pGraphic == nullptr) return;
  const std::shared_ptr<engine::Material>& material = pGraphic->material();
  mat = material;
  s = material ? material->shader() : nullptr;
}

bool UIGreyscaleTest::TestData::AreMatsSame(const TestData& p1, const TestData& p2) {
  // Compares ownership, not pointers, so two snapshots can still be told apart after their
  // materials are gone. Two empty snapshots count as the same.
  return !p1.mat.owner_before(p2.mat) && !p2.mat.owner_before(p1.mat);
}

bool UIGreyscaleTest::TestData::isShaderOriginal() const {
  const auto material = mat.lock();
  return material != nullptr && material->shader() == s;
}

std::vector<UIGreyscaleTest::TestData> UIGreyscaleTest::Snapshot() const {
  return {TestData(TestImage.Get()), TestData(TestGreyImage.Get()), TestData(TestEarlyImage.Get()),
          TestData(TestRawImage.Get())};
}

bool UIGreyscaleTest::ShadersAre(const std::vector<TestData>& pData,
                                 const std::vector<const engine::Shader*>& pShaders) const {
  for (size_t i = 0; i < pData.size(); ++i) {
    // Both lists follow the order of Snapshot, and pShaders needs at least as many entries as
    // pData.
    if (!pData[i].isShader(pShaders[i])) return false;
  }
  return true;
}

void UIGreyscaleTest::Awake() {
  Original = Snapshot();
  if (UIGreyscaleController* early = TestEarlyImageGreyscaler.Get()) early->SetIsGrey(true);
}

void UIGreyscaleTest::Start() {
  if (const auto& assets = UIAssetsDefinition::Instance()) {
    NormalShader = assets->GetNormalUIShader();
    GreyShader = assets->GetGreyscaleUIShader();
  }
}

void UIGreyscaleTest::Update() {
  if (step2) return;
  if (!step1) {
    GreyOne = Snapshot();
    areAllNewMats = true;
    // Entries are paired by index, which works because Snapshot lists the graphics in a fixed
    // order.
    for (size_t i = 0; i < GreyOne.size(); ++i) areAllNewMats = areAllNewMats && !TestData::AreMatsSame(GreyOne[i], Original[i]);
    isExpectedShadersOne = ShadersAre(GreyOne, {NormalShader, GreyShader, GreyShader, NormalShader});
    // The inverse of the starting states: colour, grey, grey, colour becomes true, false, false,
    // true.
    const bool turned[4] = {true, false, false, true};
    UIGreyscaleController* controllers[4] = {TestImageGreyscaler.Get(), TestGreyImageGreyscaler.Get(),
                                             TestEarlyImageGreyscaler.Get(), TestRawImageGreyscaler.Get()};
    for (int i = 0; i < 4; ++i) {
      if (controllers[i] != nullptr) controllers[i]->SetIsGrey(turned[i]);
    }
    GreyTwo = Snapshot();
    areSameMats = true;
    for (size_t i = 0; i < GreyTwo.size(); ++i) areSameMats = areSameMats && TestData::AreMatsSame(GreyTwo[i], GreyOne[i]);
    isExpectedShadersTwo = ShadersAre(GreyTwo, {GreyShader, NormalShader, NormalShader, GreyShader});
    for (engine::Graphic* graphic : {TestImage.Get(), TestGreyImage.Get(), TestEarlyImage.Get(), TestRawImage.Get()}) {
      if (graphic != nullptr) engine::Destroy(graphic->gameObject());
    }
    // The release of the materials is judged in the next Update, after the destroy requests above.
    step1 = true;
    return;
  }
  areGreyMatsNull = true;
  for (const TestData& data : GreyOne) areGreyMatsNull = areGreyMatsNull && data.IsMatNull();
  for (const TestData& data : GreyTwo) areGreyMatsNull = areGreyMatsNull && data.IsMatNull();
  areOriginalsUnchanged = true;
  // An original must still be alive and carry the shader recorded in Awake.
  for (const TestData& data : Original) areOriginalsUnchanged = areOriginalsUnchanged && !data.IsMatNull() && data.isShaderOriginal();
  engine::IntegrationTest::Assert(this, areAllNewMats, "New mats not created!");
  engine::IntegrationTest::Assert(this, isExpectedShadersOne, "shaders not set to expected on init");
  engine::IntegrationTest::Assert(this, areSameMats, "New mats created after change!");
  engine::IntegrationTest::Assert(this, isExpectedShadersTwo, "shaders not set to expected on change");
  engine::IntegrationTest::Assert(this, areGreyMatsNull, "Greyscaled mats not cleaned up!");
  engine::IntegrationTest::Assert(this, areOriginalsUnchanged, "Original materials changed!");
  step2 = true;
}

}  // namespace vyk::quillon
