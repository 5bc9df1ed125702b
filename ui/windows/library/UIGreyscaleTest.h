#pragma once
// UIGreyscaleTest: the UI library's automatic check of the greyscale controller's material
// handling, for its test scenes. Four graphics with their controllers are set in the scene: one
// starting in colour, one starting grey, one set grey from this component's creation (before any
// controller's first update) and a raw image starting in colour. The check reports six results to
// the engine's integration-test runner, in this order, once:
//   each controller gave its graphic a new material ("New mats not created!"), with the initial
//   shaders normal, grey, grey, normal ("shaders not set to expected on init"); switching them to
//   grey, normal, normal, grey kept those materials ("New mats created after change!") and set the
//   shaders ("shaders not set to expected on change"); once the four graphics' objects are
//   destroyed their materials are gone ("Greyscaled mats not cleaned up!") and the materials they
//   started with still exist with their shaders ("Original materials changed!").
//
// Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Object.h"
#include "platform/engine/Shader.h"
#include "ui/windows/widgets/UIGreyscaleController.h"

namespace vyk::quillon {

class UIGreyscaleTest final : public engine::Cloneable<UIGreyscaleTest> {
 public:
  // A snapshot of a graphic's material and that material's shader, taken at construction.
  class TestData {
   public:
    explicit TestData(const engine::Graphic* pGraphic);
    static bool AreMatsSame(const TestData& p1, const TestData& p2);
    bool isShader(const engine::Shader* pS) const { return s == pS; }
    bool IsMatNull() const { return mat.expired(); }
    bool isShaderOriginal() const;

   private:
    std::weak_ptr<engine::Material> mat;
    const engine::Shader* s = nullptr;
  };

  engine::Ref<engine::Graphic> TestImage;
  engine::Ref<UIGreyscaleController> TestImageGreyscaler;
  engine::Ref<engine::Graphic> TestGreyImage;
  engine::Ref<UIGreyscaleController> TestGreyImageGreyscaler;
  engine::Ref<engine::Graphic> TestEarlyImage;
  engine::Ref<UIGreyscaleController> TestEarlyImageGreyscaler;
  engine::Ref<engine::Graphic> TestRawImage;
  engine::Ref<UIGreyscaleController> TestRawImageGreyscaler;

  const engine::Shader* NormalShader = nullptr;
  const engine::Shader* GreyShader = nullptr;
  bool step1 = false;
  bool step2 = false;
  bool areAllNewMats = false;
  bool isExpectedShadersOne = false;
  bool areSameMats = false;
  bool isExpectedShadersTwo = false;
  bool areGreyMatsNull = false;
  bool areOriginalsUnchanged = false;
  std::vector<TestData> Original;
  std::vector<TestData> GreyOne;
  std::vector<TestData> GreyTwo;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<TestData> Snapshot() const;
  bool ShadersAre(const std::vector<TestData>& pData, const std::vector<const engine::Shader*>& pShaders) const;
};

}  // namespace vyk::quillon
