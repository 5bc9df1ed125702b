/*
 * Connects a piece of window content to the window that hosts it. The host hands itself over
 * through SetWindow and then fills the model context, whose values include a popup offset computed
 * at each fill. Requests from the content, such as closing or paging, go back to the host through
 * the window reference and do nothing without one. FindParts fills in template references left
 * empty, so the methods that need them call it first.
 */
#include "ui/game/VariableContentAsset.h"

#include <cmath>
#include <numbers>

#include "assets/audio/VYKAudio.h"
#include "binding/context/ModelContextSetters.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/TweenGroup.h"
#include "core/VykRandom.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon {

namespace {
// Zero counts as positive, so a draw of exactly 0 on an axis still moves the popup by half the
// boundary.
float Sign(float pValue) { return pValue >= 0 ? 1.0f : -1.0f; }
}  // namespace

void VariableContentAsset::ContentCanvasProperties::SetCamera(engine::Camera* pCamera) {
  engine::Canvas* canvas = ContentCanvas.Get();
  if (canvas == nullptr) return;
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(pCamera);
  canvas->SetPlaneDistance(PlaneDistance);
}

// Only template data is copied. The host, the stack index, the callbacks and ContentIsLoaded start
// at their defaults, so a copy has no host and counts as not loaded. A new template field must be
// added to this list, or copies lose its value.
VariableContentAsset::VariableContentAsset(const VariableContentAsset& pOther)
    : Cloneable(pOther),
      ModelContext(pOther.ModelContext),
      DoesShowTitlebar(pOther.DoesShowTitlebar),
      CanvasProperties(pOther.CanvasProperties),
      ExitTween(pOther.ExitTween),
      ExitSound(pOther.ExitSound),
      OffsetBoundaries(pOther.OffsetBoundaries),
      _itemIDKey(pOther._itemIDKey),
      _fallbackItemIDKey(pOther._fallbackItemIDKey) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The copied references still name the source's parts, so each is exchanged for its counterpart
  // in the clone. ExitSound is not remapped and stays shared with the source.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    ExitTween = pMap.CopyOfAs(ExitTween.Get());
    for (ContentCanvasProperties& properties : CanvasProperties) {
      properties.ContentCanvas = pMap.CopyOfAs(properties.ContentCanvas.Get());
    }
  });
}

void VariableContentAsset::Awake() { FindParts(); }

// Only empty parts are filled, so values set in the template win and repeated calls add no canvas
// twice.
void VariableContentAsset::FindParts() {
  if (!ModelContext) ModelContext = GetComponent<UIModelContextBase>();
  if (CanvasProperties.empty()) {
    if (auto* own = GetComponent<engine::Canvas>()) CanvasProperties.push_back({own, 100});
    for (engine::Canvas* canvas : gameObject()->GetComponentsInChildren<engine::Canvas>(true)) {
      // The root's own canvas was already added in front, the place GetFirstCanvas reads, so it is
      // skipped if the search returns it again.
      if (canvas->gameObject() != gameObject()) CanvasProperties.push_back({canvas, 100});
    }
  }
}

// The source is static and so shared by all contents; setting null goes back to the default
// generator.
void VariableContentAsset::SetRandom(std::shared_ptr<library::IRandom> pRandom) { random = std::move(pRandom); }

library::IRandom& VariableContentAsset::Random() {
  if (random) return *random;
  return library::VykRandom::Default();
}

void VariableContentAsset::SetWindow(VariableContentUI* pWindow, int32_t pPopupStackIndex) {
  window = pWindow;
  PopupStackIndex = pPopupStackIndex;
}

engine::Vector2 VariableContentAsset::ComputePopupOffset() const {
  // An offset fixed by the host's data wins before anything is drawn, so it uses up no random
  // numbers.
  if (VariableContentUI* host = window.Get()) {
    if (const VariableContentUIData* data = host->Data()) {
      if (data->PopupWindowOffset.x != 0 || data->PopupWindowOffset.y != 0) return data->PopupWindowOffset;
    }
  }
  if (OffsetBoundaries.x == 0 && OffsetBoundaries.y == 0) return {};
  if (PopupStackIndex == 1) return {};
  // A point drawn uniformly in the unit disc: the angle uniform, the radius the square root of a
  // uniform draw.
  library::IRandom& draws = Random();
  const float angle = draws.value() * 2.0f * std::numbers::pi_v<float>;
  // The square root keeps points from crowding the centre: radius 0.5 encloses a quarter of the
  // disc, and a draw of 0.25 gives just that radius. The angle is drawn first, so with a seeded
  // source the order of the two draws matters.
  const float radius = std::sqrt(draws.value());
  const float rx = radius * std::cos(angle);
  const float ry = radius * std::sin(angle);
  // With a boundary of 100, rx 0.6 gives 50 × 1.6 = 80 and rx -0.6 gives 50 × -1.6 = -80.
  return {OffsetBoundaries.x / 2.0f * (Sign(rx) + rx), OffsetBoundaries.y / 2.0f * (Sign(ry) + ry)};
}

void VariableContentAsset::SetModelContext(const library::ValueDictionary& pContext, bool pClear) {
  FindParts();
  UIModelContextBase* context = ModelContext.Get();
  if (context == nullptr) return;
  bool flag = false;
  // The flag is read before ClearValues, which would lose it. If the first fill gave true and a
  // later one gives false, the loop below writes false and the line after it restores true.
  if (!context->SearchWithKey(DO_DISABLE_NAVIGATION_ITEMS_KEY, flag, false)) {
    flag = false;
    auto given = pContext.find(DO_DISABLE_NAVIGATION_ITEMS_KEY);
    if (given != pContext.end()) {
      if (const bool* value = given->second.GetIf<bool>()) flag = *value;
    }
  }
  if (pClear) context->ClearValues();
  for (const auto& [key, value] : pContext) context->SetValue(key, value);
  context->SetValue(DO_DISABLE_NAVIGATION_ITEMS_KEY, library::Value(flag));
  context->SetValue(WINDOW_OFFSET, library::Value::Box(ComputePopupOffset()));
  if (!ContentIsLoaded) {
    // Set before the callback, so a callback that fills the context again does not run a second
    // time. Calling a copy lets it replace OnContentDidLoad while it runs.
    ContentIsLoaded = true;
    if (OnContentDidLoad) {
      const auto loaded = OnContentDidLoad;
      loaded();
    }
  }
}

void VariableContentAsset::SetUICamera(engine::Camera* pCamera) {
  FindParts();
  for (ContentCanvasProperties& properties : CanvasProperties) properties.SetCamera(pCamera);
}

engine::Canvas* VariableContentAsset::GetFirstCanvas() {
  FindParts();
  return CanvasProperties.empty() ? nullptr : CanvasProperties.front().GetCanvas();
}

void VariableContentAsset::Trigger(const std::string& pEvent) {
  FindParts();
  if (UIModelContextBase* context = ModelContext.Get()) ModelContextActionUtil::ExecuteModelContextAction(pEvent, context);
}

void VariableContentAsset::CloseHost() {
  VariableContentUI* host = window.Get();
  if (host == nullptr || host->HasBeenDestroyed()) return;
  if (OnWindowClosed) {
    const auto closed = OnWindowClosed;
    closed();
  }
  // The host is looked up again because the callback may have destroyed or detached it.
  if ((host = window.Get()) != nullptr) host->CloseWindow();
}

void VariableContentAsset::CloseWindow() {
  VariableContentUI* host = window.Get();
  if (host == nullptr) return;
  host->SetTapoutOpacity(false);
  bool waiting = false;
  if (TweenGroup* exit = ExitTween.Get()) {
    engine::Ref<VariableContentAsset> self(this);
    // A group that cannot play (inactive or disabled) would never report its end.
    waiting = static_cast<bool>(exit->PlayTweens([self] {
      if (VariableContentAsset* content = self.Get()) content->CloseHost();
    }));
  }
  if (!waiting) CloseHost();
  if (ExitSound) {
    VYKAudio::PlayEvent(ExitSound);
  } else {
    VYKAudio::PlayEvent(std::string(DEFAULT_EXIT_SOUND));
  }
}

void VariableContentAsset::NavigateNext() {
  if (VariableContentUI* host = window.Get()) host->Navigate(true);
}

void VariableContentAsset::NavigatePrevious() {
  if (VariableContentUI* host = window.Get()) host->Navigate(false);
}

}  // namespace vyk::quillon
