#pragma once
// The combat-category radar chart: RadarGraph, a bound view that reads a list of slice
// dictionaries ("Display", "CategoryRatio", "SliderValue") under Key ("GraphData") from its
// context and lays out one RadarGraphSlice per entry, each growing to its size in 0.5 s.
//
// Guarantees:
//   - n slices: slice i is turned i × 360 / n degrees (the steps summed in single precision), its
//     fill area 180 − 180 / n, its mask fills 1 / n of the circle, its icon sits at
//     categoryIconDistance (190) and stays upright.
//   - Slices are created once and reused in order; extra ones are hidden; an empty list only
//     hides them; a missing key leaves the chart unchanged.
//   - A slice without "SliderValue" grows to 0.
//   - RadarGraphGenerator writes the graph data of a mercenary its context describes by ids
//     ("ID", "Level", "Skills": dictionaries of "ID" and "level") into TargetContext under
//     TargetKey, ratios against the mercenary's own strongest category; it writes nothing when
//     the id, level, table row or skill list is missing. Skill entries without both keys, or
//     with a skill the table lacks, are skipped.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelView.h"
#include "core/Value.h"
#include "data/core/SimMercenary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class RadarGraphSlice final : public engine::Cloneable<RadarGraphSlice> {
 public:
  static constexpr float LERP_TIME = 0.5f;

  RadarGraphSlice() = default;
  RadarGraphSlice(const RadarGraphSlice& pOther);

  engine::Ref<engine::Transform> FillArea;
  engine::Ref<UIModelContextBase> contextBase;
  engine::Ref<engine::Image> maskImage;
  engine::Ref<engine::Transform> InfoHolderTransform;
  engine::Ref<engine::Transform> IconTransform;
  float categoryIconDistance = 190;
  engine::Ref<engine::RectTransform> RealFillRectTransform;
  float FillValue = 0;
  float lerpTime = LERP_TIME;
  // The mask's fill amount (part of the circle).
  float MaskFill = 1;

  void SetSlice(float pSelfRotation, float pFillAreaRotation, float pMaskFill, float pFillValue);
  void SetModelContext(const library::ValueDictionary& pSlice);
  engine::Routine LerpFill();

 protected:
  void OnEnable() override;
};

class RadarGraph final : public engine::Cloneable<RadarGraph, UIModelView<UIModelContextBase>> {
 public:
  RadarGraph() = default;
  RadarGraph(const RadarGraph& pOther);

  std::string Key = "GraphData";
  engine::Ref<RadarGraphSlice> SliceTemplate;
  std::vector<engine::Ref<RadarGraphSlice>> loadedSliceList;

  void HandleContextChanged() override;
  void SetupGraph(const library::ValueList& pSlices);
};

class IGameData;
class ILevelConditionEvaluator;

class RadarGraphGenerator final : public engine::Cloneable<RadarGraphGenerator> {
 public:
  RadarGraphGenerator() = default;
  RadarGraphGenerator(const RadarGraphGenerator& pOther);

  engine::Ref<UIModelContextBase> MercContext;
  engine::Ref<UIModelContextBase> TargetContext;
  std::string TargetKey = "GraphData";
  bool GenerateOnEnable = true;
  // Taken from the service container when the component is enabled and they are not set.
  std::shared_ptr<IGameData> GameData;
  std::shared_ptr<ILevelConditionEvaluator> ConditionEvaluator;

  void GenerateChart();
  void Generate(const SimMercenary& pMerc);
  std::optional<SimMercenarySkill> GetSimSkillFromContext(const library::ValueDictionary& pSkill) const;
  std::optional<SimGear> GetSimGearFromContext(const library::ValueDictionary& pGear) const;

 protected:
  void OnEnable() override;
};

}  // namespace vyk::quillon
