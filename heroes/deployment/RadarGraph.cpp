/*
 * Draws a radar chart from a list of slice dictionaries, and produces such a list from a mercenary
 * known by its ids. GenerateChart reads the ids and builds a simulated mercenary, and Generate
 * writes its category ratios into the target context. A graph that finds the list under its key,
 * in HandleContextChanged, hands the entries to its slices in order. A slice then animates its own
 * scale in a coroutine, from the size it has towards the stored FillValue. The game data must be
 * set before GenerateChart can do anything, so OnEnable resolves the services first.
 */
#include "heroes/deployment/RadarGraph.h"

#include <exception>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "heroes/deployment/CloneRefs.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

// FillValue and MaskFill are left out of the copy, so a clone starts with their defaults (0 and 1)
// until SetSlice gives it its own.
RadarGraphSlice::RadarGraphSlice(const RadarGraphSlice& pOther)
    : engine::Cloneable<RadarGraphSlice>(pOther),
      FillArea(pOther.FillArea),
      contextBase(pOther.contextBase),
      maskImage(pOther.maskImage),
      InfoHolderTransform(pOther.InfoHolderTransform),
      IconTransform(pOther.IconTransform),
      categoryIconDistance(pOther.categoryIconDistance),
      RealFillRectTransform(pOther.RealFillRectTransform),
      lerpTime(pOther.lerpTime) {
  RemapRefsOnClone(*this, FillArea, contextBase, maskImage, InfoHolderTransform, IconTransform, RealFillRectTransform);
}

void RadarGraphSlice::SetSlice(float pSelfRotation, float pFillAreaRotation, float pMaskFill, float pFillValue) {
  // Stored before the coroutine starts, because LerpFill reads FillValue on each frame rather than
  // taking it as an argument.
  FillValue = pFillValue;
  transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, pSelfRotation));
  for (engine::Transform* part : {FillArea.Get(), InfoHolderTransform.Get()}) {
    if (part != nullptr) part->SetLocalRotation(engine::Quaternion::Euler(0, 0, pFillAreaRotation));
  }
  if (engine::Transform* icon = IconTransform.Get()) {
    const engine::Transform* chart = transform()->parent();
    // The icon takes the chart's world rotation after the turns above. Set earlier, it would be
    // tilted again by the turn of a transform it hangs under.
    icon->SetRotation(chart != nullptr ? chart->rotation() : engine::Quaternion());
    icon->SetLocalPosition(engine::Vector3(categoryIconDistance, 0, 0));
  }
  MaskFill = pMaskFill;
  // An inactive slice just keeps the new value; OnEnable starts the animation once the slice is
  // shown.
  if (gameObject()->activeInHierarchy()) StartCoroutine(LerpFill());
}

void RadarGraphSlice::SetModelContext(const library::ValueDictionary& pSlice) {
  if (UIModelContextBase* context = contextBase.Get()) context->SetValues(pSlice);
}

void RadarGraphSlice::OnEnable() { StartCoroutine(LerpFill()); }

engine::Routine RadarGraphSlice::LerpFill() {
  engine::RectTransform* fill = RealFillRectTransform.Get();
  if (fill == nullptr) co_return;
  const float start = fill->localScale().x;
  float timer = 0;
  // The reference is fetched again after each wait, since the transform may be gone by the next
  // frame. A lerpTime of 0 skips the loop, and with it the division.
  while (timer < lerpTime && RealFillRectTransform.Get() != nullptr) {
    const float scale = start + (FillValue - start) * (timer / lerpTime);
    RealFillRectTransform->SetLocalScale(engine::Vector3(scale, scale, 1));
    timer += gameObject()->engine().time().deltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  // The loop ends before it has written the full value, so the exact target is set here.
  if (RealFillRectTransform.Get() != nullptr) RealFillRectTransform->SetLocalScale(engine::Vector3(FillValue, FillValue, 1));
}

// loadedSliceList is not copied: a clone creates slices of its own instead of driving those of the
// original.
RadarGraph::RadarGraph(const RadarGraph& pOther)
    : engine::Cloneable<RadarGraph, UIModelView<UIModelContextBase>>(pOther), Key(pOther.Key), SliceTemplate(pOther.SliceTemplate) {
  RemapRefsOnClone(*this, SliceTemplate);
}

void RadarGraph::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  library::ValueListPtr slices;
  // A key that is present but holds a null list counts as missing and leaves the chart as it is.
  if (context != nullptr && context->SearchWithKey(Key, slices, EnableRecursiveSearch) && slices) SetupGraph(*slices);
}

void RadarGraph::SetupGraph(const library::ValueList& pSlices) {
  // The template serves as the source of copies and is not a slice of the chart itself, so it
  // stays hidden.
  if (SliceTemplate.Get() != nullptr) SliceTemplate->gameObject()->SetActive(false);
  const size_t n = pSlices.size();
  for (size_t i = n; i < loadedSliceList.size(); ++i) {
    if (loadedSliceList[i].Get() != nullptr) loadedSliceList[i]->gameObject()->SetActive(false);
  }
  const float step = n > 0 ? 360.0f / static_cast<float>(n) : 0;
  float rotation = 0;
  for (size_t i = 0; i < n; ++i) {
    // An entry is appended even when there is no template to copy. The null keeps list index and
    // slice index equal, and the check below passes over it.
    if (i >= loadedSliceList.size()) {
      RadarGraphSlice* made = SliceTemplate.Get() != nullptr ? engine::Instantiate(SliceTemplate.Get(), transform(), false) : nullptr;
      loadedSliceList.emplace_back(made);
    }
    RadarGraphSlice* slice = loadedSliceList[i].Get();
    if (slice == nullptr) continue;
    // Must come before SetSlice, which starts the animation just for a slice that is active in the
    // hierarchy.
    slice->gameObject()->SetActive(true);
    const auto entry = pSlices[i].AsDictionary();
    float value = 0;  // a slice without "SliderValue" grows to 0
    if (entry) {
      const auto found = entry->find("SliderValue");
      if (found != entry->end()) UIModelContextBase::ConvertTo(found->second, value);
    }
    // With 5 slices the step is 72 degrees, the fill area is turned 180 − 36 = 144 degrees and the
    // mask covers 0.2 of the circle.
    slice->SetSlice(rotation, 180.0f - 180.0f / static_cast<float>(n), 1.0f / static_cast<float>(n), value);
    if (entry) slice->SetModelContext(*entry);
    rotation += step;
  }
}

RadarGraphGenerator::RadarGraphGenerator(const RadarGraphGenerator& pOther)
    : engine::Cloneable<RadarGraphGenerator>(pOther),
      MercContext(pOther.MercContext),
      TargetContext(pOther.TargetContext),
      TargetKey(pOther.TargetKey),
      GenerateOnEnable(pOther.GenerateOnEnable),
      GameData(pOther.GameData),
      ConditionEvaluator(pOther.ConditionEvaluator) {
  RemapRefsOnClone(*this, MercContext, TargetContext);
}

void RadarGraphGenerator::OnEnable() {
  if (library::GameContainer::IsAvailable()) {
    // A service that is already set is kept, so an owner can supply its own before the component
    // is enabled.
    if (!GameData) GameData = library::GameContainer::Resolve<IGameData>();
    if (!ConditionEvaluator) ConditionEvaluator = library::GameContainer::Resolve<ILevelConditionEvaluator>();
  }
  if (GenerateOnEnable) GenerateChart();
}

namespace {

// Gives false both for a missing key and for a value that does not convert to T, so callers treat
// the two alike.
template <class T>
bool ReadKey(const library::ValueDictionary& pFrom, const std::string& pKey, T& pOut) {
  const auto found = pFrom.find(pKey);
  return found != pFrom.end() && UIModelContextBase::ConvertTo(found->second, pOut);
}

}  // namespace

// Skill entries spell their key "level" in lower case, while GenerateChart reads the mercenary's
// own as "Level". Without a skill table no entry can be confirmed, and the result is empty.
std::optional<SimMercenarySkill> RadarGraphGenerator::GetSimSkillFromContext(const library::ValueDictionary& pSkill) const {
  int32_t id = 0;
  int32_t level = 0;
  if (!ReadKey(pSkill, "ID", id) || !ReadKey(pSkill, "level", level)) return std::nullopt;
  const auto skills = GameData ? GameData->Skills() : nullptr;
  if (!skills || skills->GetSkillFromId(id) == nullptr) return std::nullopt;
  return SimMercenarySkill{id, level};
}

std::optional<SimGear> RadarGraphGenerator::GetSimGearFromContext(const library::ValueDictionary& pGear) const {
  int32_t id = 0;
  int32_t level = 0;
  if (!ReadKey(pGear, "ID", id) || !ReadKey(pGear, "level", level)) return std::nullopt;
  const auto gear = GameData ? GameData->Gear() : nullptr;
  if (!gear || !gear->HasGearFromId(id)) return std::nullopt;
  return SimGear(id, 0, level, 0, *GameData);
}

void RadarGraphGenerator::GenerateChart() {
  UIModelContextBase* context = MercContext.Get();
  if (context == nullptr || !GameData) return;
  int32_t id = 0;
  int32_t level = 0;
  // The searches here are not recursive: an id or level that belongs to a parent context must not
  // be taken for this mercenary's.
  if (!context->SearchWithKey("ID", id, false) || !context->SearchWithKey("Level", level, false)) return;
  const auto table = GameData->Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(id) : nullptr;
  if (row == nullptr) return;
  library::ValueListPtr skills;
  if (!context->SearchWithKey("Skills", skills, false) || !skills) return;
  SimMercenary merc;
  try {
    merc = SimMercenary(*row, level, row->Rarity, 0, *GameData, ConditionEvaluator.get());
  } catch (const std::exception& error) {  // a role or tier the unit table lacks, a table not loaded
    Debug::LogWarning("", fmt::format("RadarGraphGenerator: mercenary {} cannot be built: {}", id, error.what()));
    return;
  }
  // Drops whatever skills the constructor gave, so that the ratios rest on the context's list
  // alone. An empty list is valid and gives a mercenary without skills.
  merc.skills.clear();
  for (const library::Value& entry : *skills) {
    const auto& dictionary = entry.AsDictionary();
    if (!dictionary) continue;
    if (const auto skill = GetSimSkillFromContext(*dictionary)) merc.skills.push_back(*skill);
  }
  Generate(merc);
}

// Once there is a target and game data, a list is written in any case. Without the ratio service
// or its points it is empty, which makes a graph hide its slices, whereas writing nothing would
// leave the previous mercenary's chart on show.
void RadarGraphGenerator::Generate(const SimMercenary& pMerc) {
  UIModelContextBase* target = TargetContext.Get();
  if (target == nullptr || !GameData) return;
  auto data = std::make_shared<library::ValueList>();
  const auto ratios = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<ICombatCategoryRatios>() : nullptr;
  if (ratios) {
    if (const auto points = ratios->ListPoints({pMerc}, *GameData)) {
      const auto packages = GameData->DisplayPackages();
      data = UIModelViewUtils::ToCategoryRatioList(points->Ratios(points->highestPoints), packages.get());
    }
  }
  target->SetValue(TargetKey, library::Value(data));
}

}  // namespace vyk::quillon
