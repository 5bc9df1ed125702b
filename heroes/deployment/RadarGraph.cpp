#include "heroes/deployment/RadarGraph.h"

#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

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
  FillValue = pFillValue;
  transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, pSelfRotation));
  for (engine::Transform* part : {FillArea.Get(), InfoHolderTransform.Get()}) {
    if (part != nullptr) part->SetLocalRotation(engine::Quaternion::Euler(0, 0, pFillAreaRotation));
  }
  if (engine::Transform* icon = IconTransform.Get()) {
    const engine::Transform* chart = transform()->parent();
    icon->SetRotation(chart != nullptr ? chart->rotation() : engine::Quaternion());
    icon->SetLocalPosition(engine::Vector3(categoryIconDistance, 0, 0));
  }
  MaskFill = pMaskFill;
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
  while (timer < lerpTime && RealFillRectTransform.Get() != nullptr) {
    const float scale = start + (FillValue - start) * (timer / lerpTime);
    RealFillRectTransform->SetLocalScale(engine::Vector3(scale, scale, 1));
    timer += gameObject()->engine().time().deltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  if (RealFillRectTransform.Get() != nullptr) RealFillRectTransform->SetLocalScale(engine::Vector3(FillValue, FillValue, 1));
}

RadarGraph::RadarGraph(const RadarGraph& pOther)
    : engine::Cloneable<RadarGraph, UIModelView<UIModelContextBase>>(pOther), Key(pOther.Key), SliceTemplate(pOther.SliceTemplate) {
  RemapRefsOnClone(*this, SliceTemplate);
}

void RadarGraph::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  library::ValueListPtr slices;
  if (context != nullptr && context->SearchWithKey(Key, slices, EnableRecursiveSearch) && slices) SetupGraph(*slices);
}

void RadarGraph::SetupGraph(const library::ValueList& pSlices) {
  if (SliceTemplate.Get() != nullptr) SliceTemplate->gameObject()->SetActive(false);
  const size_t n = pSlices.size();
  for (size_t i = n; i < loadedSliceList.size(); ++i) {
    if (loadedSliceList[i].Get() != nullptr) loadedSliceList[i]->gameObject()->SetActive(false);
  }
  const float step = n > 0 ? 360.0f / static_cast<float>(n) : 0;
  float rotation = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i >= loadedSliceList.size()) {
      RadarGraphSlice* made = SliceTemplate.Get() != nullptr ? engine::Instantiate(SliceTemplate.Get(), transform(), false) : nullptr;
      loadedSliceList.emplace_back(made);
    }
    RadarGraphSlice* slice = loadedSliceList[i].Get();
    if (slice == nullptr) continue;
    slice->gameObject()->SetActive(true);
    const auto entry = pSlices[i].AsDictionary();
    float value = 0;  // a slice without "SliderValue" grows to 0
    if (entry) {
      const auto found = entry->find("SliderValue");
      if (found != entry->end()) UIModelContextBase::ConvertTo(found->second, value);
    }
    slice->SetSlice(rotation, 180.0f - 180.0f / static_cast<float>(n), 1.0f / static_cast<float>(n), value);
    if (entry) slice->SetModelContext(*entry);
    rotation += step;
  }
}

}  // namespace vyk::quillon
