/*
 * Drives a full-screen touch blocker: four panels surround a rectangular hole, a fifth fills it,
 * and touches on any of them are handed to the window, which replays them on registered targets.
 * Element corners are converted into root-canvas space, padded, turned into window fractions and
 * written as panel anchors. The target lists and the area are filled by the focus setters and read
 * by both the per-frame update and the touch handlers. Blocking state comes from the base class,
 * so the gesture overrides check it first and call the base last. Set-up has to gather the gesture
 * sets before blocking can disable them.
 */
#include "ui/game/InputBlockerUI.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelTextView.h"
#include "platform/di/Container.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "ui/windows/input/DepressingButton.h"

namespace vyk::quillon {

namespace {

// The topmost canvas above pCanvas (pCanvas itself when it is a root).
engine::Canvas* RootOf(engine::Canvas* pCanvas) {
  // The walk does not stop at the first canvas it meets: each one found higher up replaces the
  // last, so the topmost wins. A null argument skips the loop and returns null.
  engine::Canvas* root = pCanvas;
  for (engine::Transform* at = pCanvas != nullptr ? pCanvas->transform()->parent() : nullptr; at != nullptr;
       at = at->parent()) {
    if (auto* canvas = at->gameObject()->GetComponent<engine::Canvas>()) root = canvas;
  }
  return root;
}

// The nearest canvas on one of the object's parents (the object itself not searched).
engine::Canvas* ParentCanvas(engine::GameObject* pObject) {
  for (engine::Transform* at = pObject->transform()->parent(); at != nullptr; at = at->parent()) {
    if (auto* canvas = at->gameObject()->GetComponent<engine::Canvas>()) return canvas;
  }
  return nullptr;
}

// Drops z; the geometry here is kept in two dimensions.
engine::Vector2 Flat(engine::Vector3 p) { return {p.x, p.y}; }

}  // namespace

// ---------------------------------------------------------------------------
// Targets

InputBlockerUI::InputTarget::InputTarget(engine::GameObject* pSceneObject, bool pUseBounds) : isUsingBounds(pUseBounds) {
  // A null object leaves both references empty, and Recalculate then returns early on such a
  // target.
  if (pSceneObject == nullptr) return;
  rect = dynamic_cast<engine::RectTransform*>(pSceneObject->transform());
  engine::Canvas* parent = ParentCanvas(pSceneObject);
  // The object's own canvas counts only when no parent has one, that is, when the object is itself
  // a root canvas.
  rootCanvas = parent != nullptr ? RootOf(parent) : pSceneObject->GetComponent<engine::Canvas>();
  Recalculate();
}

engine::Camera* InputBlockerUI::InputTarget::Camera() const {
  const engine::Canvas* canvas = rootCanvas.Get();
  return canvas != nullptr ? canvas->worldCamera() : nullptr;
}

// Measures the element again in root-canvas space, or in world coordinates when there is no
// canvas. For a world-space canvas with a camera the centre becomes a viewport fraction, so
// DenormalizeIfNormalized has to run before the centre is used in window units.
void InputBlockerUI::InputTarget::Recalculate() {
  engine::RectTransform* element = rect.Get();
  if (element == nullptr) return;
  engine::Canvas* canvas = rootCanvas.Get();
  auto toCanvas = [&](engine::Vector3 pWorld) {
    return canvas != nullptr ? Flat(canvas->transform()->InverseTransformPoint(pWorld)) : Flat(pWorld);
  };
  // Bounds mode takes the box around the element and all its child rects, inactive ones included,
  // so children that stick out of the element enlarge the target.
  if (isUsingBounds) {
    engine::Vector2 low{0, 0};
    engine::Vector2 high{0, 0};
    bool first = true;
    for (auto* part : element->gameObject()->GetComponentsInChildren<engine::RectTransform>(true)) {
      engine::Vector3 corners[4];
      part->GetWorldCorners(corners);
      for (const engine::Vector3& corner : corners) {
        const engine::Vector2 p = toCanvas(corner);
        // The first corner replaces the zero start values; otherwise the origin would be pulled
        // into every box.
        low = first ? p : engine::Vector2{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = first ? p : engine::Vector2{std::max(high.x, p.x), std::max(high.y, p.y)};
        first = false;
      }
    }
    Size = high - low;
    Center = (low + high) * 0.5f;
  } else {
    engine::Vector3 corners[4];
    element->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite ends of the rect, bottom left and top right, so these two give
    // both size and centre.
    const engine::Vector2 bottomLeft = toCanvas(corners[0]);
    const engine::Vector2 topRight = toCanvas(corners[2]);
    Size = topRight - bottomLeft;
    Center = (bottomLeft + topRight) * 0.5f;
  }
  if (canvas != nullptr && canvas->renderMode() == engine::RenderMode::WorldSpace) {
    if (engine::Camera* camera = canvas->worldCamera()) {
      // Viewport coordinates run from 0 to 1 across the camera's view; subtracting a half puts
      // zero at the middle, matching the centre-based coordinates SetupScreenWithCutout expects.
      Center = Flat(camera->WorldToViewportPoint(element->position())) - engine::Vector2{0.5f, 0.5f};
    }
    isNormalized = true;
  } else {
    isNormalized = false;
  }
  // Consumes the change flag, so Update does this work again only after the transform has next
  // been marked as changed.
  element->SetHasChanged(false);
}

// Turns the viewport fraction into window units. With a reference height of 1080 on a 1920x1080
// screen the width is 1920, so a centre of (0.25, 0) becomes (480, 0).
void InputBlockerUI::InputTarget::DenormalizeIfNormalized(engine::Vector2 pReference) {
  if (!isNormalized) return;
  // Cleared before scaling so that a second call cannot multiply the centre again; only
  // Recalculate sets it anew.
  isNormalized = false;
  const float height = pReference.y;
  const int screenHeight = engine::Screen::height();
  const float width = screenHeight > 0 ? height * static_cast<float>(engine::Screen::width()) / static_cast<float>(screenHeight) : 0;
  Center = {Center.x * width, Center.y * height};
  if (const engine::RectTransform* element = rect.Get()) Size = element->rect().size();
}

bool InputBlockerUI::InputTarget::ContainsPoint(engine::Vector2 pScreenPoint) const {
  return engine::RectTransformUtility::RectangleContainsScreenPoint(rect.Get(), pScreenPoint);
}

InputBlockerUI::ButtonTarget::ButtonTarget(engine::Component* pTarget, int32_t pMaxClicks)
    : InputTarget(pTarget != nullptr ? pTarget->gameObject() : nullptr, false), maxClicks(pMaxClicks), target(pTarget) {}

// Replays one click on the target. The first kind found wins, in the order button, toggle, input
// field. With a budget of 2 the first two calls go through and the third returns at the check; a
// budget of 0 lets none through.
void InputBlockerUI::ButtonTarget::Invoke() {
  engine::Component* element = target.Get();
  if (element == nullptr || currentClicks >= maxClicks) return;
  // Counted before the click runs, because its callback can change the button list that holds this
  // target; no member is touched after the callback.
  ++currentClicks;
  engine::GameObject* object = element->gameObject();
  if (auto* button = object->GetComponent<engine::Button>()) {
    // A game button is reached as the pressing button it derives from: its own lock handling
    // does not take part in a forwarded click.
    if (auto* depressing = dynamic_cast<DepressingButton*>(button)) {
      depressing->DepressingButton::ExternalClick();
    } else {
      button->onClick.Invoke();
    }
  } else if (auto* toggle = object->GetComponent<engine::Toggle>()) {
    toggle->SetIsOn(!toggle->isOn());
  } else if (auto* field = object->GetComponent<engine::InputField>()) {
    field->ActivateInputField();
    field->Select();
  }
}

InputBlockerUI::ScrollRectTarget::ScrollRectTarget(engine::ScrollRect* pTarget)
    : InputTarget(pTarget != nullptr ? pTarget->gameObject() : nullptr, false), target(pTarget) {}

// ---------------------------------------------------------------------------
// The window

InputBlockerUI::InputBlockerUI(const InputBlockerUI& pOther)
    : engine::Cloneable<InputBlockerUI, AshveldUI<InputBlockerUIData>>(pOther),
      IInputBlockerWindow(pOther),
      LeftRect(pOther.LeftRect),
      RightRect(pOther.RightRect),
      TopRect(pOther.TopRect),
      BottomRect(pOther.BottomRect),
      CenterRect(pOther.CenterRect),
      BlockerCanvasScaler(pOther.BlockerCanvasScaler),
      ModelContext(pOther.ModelContext) {
  // The copied references still point at the template's own panels, scaler and context. The fixup
  // swaps them for their counterparts in the copy; without it the new window would move the
  // template's panels. The target lists, area, contents and gesture sets are not copied and start
  // empty.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    for (auto* panel : {&LeftRect, &RightRect, &TopRect, &BottomRect, &CenterRect}) *panel = pMap.CopyOfAs(panel->Get());
    BlockerCanvasScaler = pMap.CopyOfAs(BlockerCanvasScaler.Get());
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
  });
}

void InputBlockerUI::Setup(InputBlockerUIData& pData) {
  if (di::Container* container = library::GameContainer::Container()) {
    // SetWindow is called on the concrete manager, so a service registered with another
    // implementation is left alone.
    if (auto manager = std::dynamic_pointer_cast<InputBlockerManager>(container->TryResolve<IInputBlockerManager>())) {
      manager->SetWindow(this);
    }
  }
  SetContentsActive(false);
  // Cleared first so that a repeated set-up does not list the same gesture set twice.
  gestureSets.clear();
  if (const auto& manager = windowUIManager()) {
    for (const WindowUIStack* stack : {manager->PlayerBaseStack(), manager->MapStack()}) {
      for (const auto& set : manager->GetFingerGesturesControllerForStack(stack)) gestureSets.push_back(set);
    }
  }
  AshveldUI::Setup(pData);
  UnblockGestures();
}

void InputBlockerUI::StartBlocking() {
  SetContentsActive(true);
  BlockGestures();
}

void InputBlockerUI::EndBlocking() {
  SetContentsActive(false);
  UnblockGestures();
}

void InputBlockerUI::BlockGestures() {
  // Repeated calls leave the sets alone while the base already reports blocking, which keeps one
  // Disable paired with one Enable.
  if (IsBlockingGestures()) return;
  for (const auto& set : gestureSets) {
    if (set) set->Disable(DISABLE_REASON);
  }
  AshveldUI::BlockGestures();
}

void InputBlockerUI::UnblockGestures() {
  if (!IsBlockingGestures()) return;
  for (const auto& set : gestureSets) {
    // Has to pass the same reason that BlockGestures used, since that is what the disabling was
    // registered under.
    if (set) set->Enable(DISABLE_REASON);
  }
  AshveldUI::UnblockGestures();
}

// Switches the window's direct children rather than its own object. The list is gathered once and
// refilled only when it is empty, so a child added after the first gathering is not switched while
// earlier ones remain.
void InputBlockerUI::SetContentsActive(bool pActive) {
  std::erase_if(Contents, [](const engine::Ref<engine::GameObject>& pChild) { return pChild.Get() == nullptr; });
  if (Contents.empty()) {
    for (int i = 0; i < transform()->childCount(); ++i) Contents.emplace_back(transform()->GetChild(i)->gameObject());
  }
  for (const auto& child : Contents) {
    if (engine::GameObject* object = child.Get()) object->SetActive(pActive);
  }
}

engine::Vector2 InputBlockerUI::ReferenceResolution() const {
  const engine::CanvasScaler* scaler = BlockerCanvasScaler.Get();
  return scaler != nullptr ? scaler->referenceResolution : engine::Vector2{};
}

// Forgets the area and all forwarded targets together, so nothing behind the panels is reachable
// until new targets are added. The model context keeps its values.
void InputBlockerUI::SetNoFocus() {
  area.reset();
  buttons.clear();
  scrollRects.clear();
  SetupScreenWithCutout(nullptr);
}

// Stretches the centre panel over the whole window and leaves the other four where they are. The
// next SetupScreenWithCutout call puts it back into the hole.
void InputBlockerUI::SetNoArrows() {
  if (engine::RectTransform* center = CenterRect.Get()) {
    center->SetAnchorMin({0, 0});
    center->SetAnchorMax({1, 1});
    center->SetOffsetMin({0, 0});
    center->SetOffsetMax({0, 0});
  }
}

void InputBlockerUI::SetInteractionArea(engine::RectTransform* pAreaSceneObject, float pPadRight, float pPadTop,
                                        float pPadLeft, float pPadBottom) {
  // A null element keeps the previous area and hole; SetNoFocus is the call that removes them.
  if (pAreaSceneObject == nullptr) return;
  area.emplace(pAreaSceneObject->gameObject(), pPadRight, pPadTop, pPadLeft, pPadBottom);
  area->DenormalizeIfNormalized(ReferenceResolution());
  SetupScreenWithCutout(&*area);
}

void InputBlockerUI::SetupScreenWithCutout(const InteractionArea* pArea) {
  const float height = ReferenceResolution().y;
  const int screenHeight = engine::Screen::height();
  // A virtual screen without a height has no hole (the division below needs one).
  const bool usable = pArea != nullptr && height > 0 && screenHeight > 0;
  const float width = usable ? height * static_cast<float>(engine::Screen::width()) / static_cast<float>(screenHeight) : 0;
  // With all four edges at one half, the left and right panels each take half of the window, and
  // the top, bottom and centre panels have no width.
  float left = 0.5f;
  float right = 0.5f;
  float top = 0.5f;
  float bottom = 0.5f;
  if (usable && width > 0) {
    // For a centred 200x100 element without padding in a 1920x1080 window, px is 960 and py is
    // 540. The edges become 860/1920 and 1060/1920 across, 490/1080 and 590/1080 upwards. A right
    // padding of 20 widens the area to 220 and moves its centre right by 10, so only the right
    // edge moves.
    const float halfHeight = pArea->AreaHeight() / 2;
    const float halfWidth = pArea->AreaWidth() / 2;
    const float px = pArea->AreaX() + width / 2;
    const float py = pArea->AreaY() + height / 2;
    left = std::clamp(px - halfWidth, 0.0f, width) / width;
    right = std::clamp(px + halfWidth, 0.0f, width) / width;
    top = std::clamp(py + halfHeight, 0.0f, height) / height;
    bottom = std::clamp(py - halfHeight, 0.0f, height) / height;
  }
  // Zero offsets make each panel fill exactly the span between its anchors, so neighbouring panels
  // share an edge without gap or overlap.
  auto place = [](const engine::Ref<engine::RectTransform>& pPanel, engine::Vector2 pMin, engine::Vector2 pMax) {
    if (engine::RectTransform* panel = pPanel.Get()) {
      panel->SetAnchorMin(pMin);
      panel->SetAnchorMax(pMax);
      panel->SetOffsetMin({0, 0});
      panel->SetOffsetMax({0, 0});
    }
  };
  place(LeftRect, {0, 0}, {left, 1});
  place(RightRect, {right, 0}, {1, 1});
  place(TopRect, {left, top}, {right, 1});
  place(BottomRect, {left, 0}, {right, bottom});
  place(CenterRect, {left, bottom}, {right, top});
}

void InputBlockerUI::AddTargetButton(engine::Component* pButton, int32_t pMaxClicks) {
  if (pButton == nullptr) return;
  // A component already listed keeps its first budget and the clicks it has used; adding it again
  // does not renew them.
  const bool listed = std::any_of(buttons.begin(), buttons.end(),
                                  [&](const ButtonTarget& pTarget) { return pTarget.Target() == pButton; });
  if (!listed) buttons.emplace_back(pButton, pMaxClicks);
}

void InputBlockerUI::AddScrollRect(engine::Component* pScrollRect) {
  // The cast also filters: null or a component of another type adds nothing.
  if (auto* scroll = dynamic_cast<engine::ScrollRect*>(pScrollRect)) scrollRects.emplace_back(scroll);
}

void InputBlockerUI::SetModelContext(const library::ValueDictionary& pContext, bool pClear) {
  UIModelContextBase* own = ModelContext.Get();
  if (own == nullptr) return;
  // Without clearing, the new pairs are merged in and keys absent from them keep their old values.
  if (pClear) own->ClearValues();
  own->SetValues(pContext);
}

void InputBlockerUI::Update() {
  if (area && area->Rect() != nullptr && area->Rect()->hasChanged()) {
    area->Recalculate();
    // Recalculate may leave the centre as a viewport fraction again, so the conversion has to come
    // between it and the new cutout.
    area->DenormalizeIfNormalized(ReferenceResolution());
    SetupScreenWithCutout(&*area);
  }
  AshveldUI::Update();
}

void InputBlockerUI::OnAreaClicked(const engine::PointerEventData& pEventData) {
  // A forwarded click may change the list (a button that ends the focus): walk a copy of the order.
  for (size_t i = 0; i < buttons.size(); ++i) {
    ButtonTarget& target = buttons[i];
    if (target.Target() != nullptr && target.ContainsPoint(pEventData.pressPosition)) target.Invoke();
  }
}

void InputBlockerUI::OnAreaPotentialDrag(const engine::PointerEventData& pEventData) {
  for (ScrollRectTarget& target : scrollRects) {
    if (engine::ScrollRect* scroll = target.Target(); scroll != nullptr && target.ContainsPoint(pEventData.pressPosition)) {
      scroll->OnInitializePotentialDrag(pEventData);
    }
  }
}

void InputBlockerUI::OnAreaStartDrag(const engine::PointerEventData& pEventData) {
  for (ScrollRectTarget& target : scrollRects) {
    // Tests the point where the press began, not the current one, because the pointer may already
    // have left the scroll rect when the drag is recognised.
    if (engine::ScrollRect* scroll = target.Target(); scroll != nullptr && target.ContainsPoint(pEventData.pressPosition)) {
      scroll->OnBeginDrag(pEventData);
      target.IsDragging = true;
    }
  }
}

void InputBlockerUI::OnAreaDrag(const engine::PointerEventData& pEventData) {
  for (ScrollRectTarget& target : scrollRects) {
    // No position test here: once started, a drag stays with its scroll rect even when the pointer
    // moves outside it.
    if (engine::ScrollRect* scroll = target.Target(); scroll != nullptr && target.IsDragging) scroll->OnDrag(pEventData);
  }
}

void InputBlockerUI::OnAreaEndDrag(const engine::PointerEventData& pEventData) {
  for (ScrollRectTarget& target : scrollRects) {
    if (engine::ScrollRect* scroll = target.Target(); scroll != nullptr && target.IsDragging) scroll->OnEndDrag(pEventData);
  }
  // Resets every flag, including those of targets whose scroll rect is gone, so that no drag
  // carries over into the next one.
  for (ScrollRectTarget& target : scrollRects) target.IsDragging = false;
}

// Scaler and context are created before the window so that it can refer to them; copies of the
// template get these references remapped by the copy constructor.
void InputBlockerUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* canvas = pRoot->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  // Above every other canvas, and hit-testable: a touch on a shown panel lands on the blocker.
  canvas->SetSortingOrder(SORTING_ORDER);
  pRoot->AddComponent<engine::GraphicRaycaster>();
  auto* scaler = pRoot->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1920, 1080};
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<InputBlockerUI>();
  window->BlockerCanvasScaler = scaler;
  window->ModelContext = context;
  for (auto [name, panel] : {std::pair{"Left", &window->LeftRect}, std::pair{"Right", &window->RightRect},
                             std::pair{"Top", &window->TopRect}, std::pair{"Bottom", &window->BottomRect},
                             std::pair{"Center", &window->CenterRect}}) {
    auto* object = engine::GameObject::CreateUI(name);
    object->transform()->SetParent(pRoot->transform(), false);
    auto* image = object->AddComponent<engine::Image>();
    // The surrounding panels darken the screen with 60% black, while the centre one is fully
    // transparent and leaves the focused element visible.
    image->SetColor({0, 0, 0, name == std::string("Center") ? 0.0f : 0.6f});
    // The centre panel gets the handler too, since touches inside the hole have to reach the
    // window to be forwarded.
    object->AddComponent<InputBlockerPanel>();
    *panel = static_cast<engine::RectTransform*>(object->transform());
  }
  // The guide's text: the hint of the focus a script set (its "hint" entry, a text id or a text).
  auto* guide = engine::GameObject::CreateUI("Guide");
  guide->transform()->SetParent(pRoot->transform(), false);
  auto* guideView = guide->AddComponent<UIModelLabelView>();
  guideView->Key = GUIDE_KEY;
  guideView->TextComponent = guide->AddComponent<engine::Text>();
  window->SetupScreenWithCutout(nullptr);
}

// ---------------------------------------------------------------------------
// Panels

InputBlockerUI* InputBlockerPanel::Window() const { return gameObject()->GetComponentInParent<InputBlockerUI>(true); }

// The window is looked up on each event, inactive parents included; a panel without a window above
// it drops the touch. The drag handlers below work the same way.
void InputBlockerPanel::OnPointerClick(const engine::PointerEventData& pEventData) {
  if (InputBlockerUI* window = Window()) window->OnAreaClicked(pEventData);
}
void InputBlockerPanel::OnInitializePotentialDrag(const engine::PointerEventData& pEventData) {
  if (InputBlockerUI* window = Window()) window->OnAreaPotentialDrag(pEventData);
}
void InputBlockerPanel::OnBeginDrag(const engine::PointerEventData& pEventData) {
  if (InputBlockerUI* window = Window()) window->OnAreaStartDrag(pEventData);
}
void InputBlockerPanel::OnDrag(const engine::PointerEventData& pEventData) {
  if (InputBlockerUI* window = Window()) window->OnAreaDrag(pEventData);
}
void InputBlockerPanel::OnEndDrag(const engine::PointerEventData& pEventData) {
  if (InputBlockerUI* window = Window()) window->OnAreaEndDrag(pEventData);
}

}  // namespace vyk::quillon
