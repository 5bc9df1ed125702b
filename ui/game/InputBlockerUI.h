#pragma once
// InputBlockerUI: the full-screen input blocker window of the system stack (scene
// "InputBlockerUI", layer "InputBlocker"). It registers itself with the input blocker service
// (InputBlockerManager, through which every caller reaches it) at its set-up, and is then hidden
// and not blocking. While it blocks, its contents show (the five panels and the guide), the
// gesture sets of the player-base and the map stacks are disabled under "Input is Blocked", and
// every touch on its panels is stopped: clicks reach only the forwarded buttons under the press
// (each within its click budget) and drags only the forwarded scroll rects under the press.
//
// The focus hole: SetInteractionArea cuts the panels around an element plus paddings (in the
// window's units: the canvas scaler's reference height is the window's height, its width follows
// the screen's aspect). The hole follows the element when its transform changes, is clamped to
// the window's edges, and for an element of a world-space canvas is centred on the element's
// screen position with the element's own size. Without an area (and when the reference or the
// screen height is 0) all four edges lie in the middle: the left and right panels cover the
// window and the hole has no size.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "ui/game/AshveldUI.h"
#include "ui/windows/input/InputBlockerManager.h"

namespace vyk::quillon {

class UIModelContextBase;

class InputBlockerUI final : public engine::Cloneable<InputBlockerUI, AshveldUI<InputBlockerUIData>>,
                             public IInputBlockerWindow {
 public:
  static constexpr const char* DISABLE_REASON = "Input is Blocked";
  // The context key whose text the guide label shows.
  static constexpr const char* GUIDE_KEY = "hint";
  // The sorting order of the blocker's canvas: above every window's.
  static constexpr int SORTING_ORDER = 32000;

  // The screen geometry of one UI element, in the space of its root canvas.
  class InputTarget {
   public:
    InputTarget(engine::GameObject* pSceneObject, bool pUseBounds);
    virtual ~InputTarget() = default;

    engine::RectTransform* Rect() const { return rect.Get(); }
    engine::Canvas* RootCanvas() const { return rootCanvas.Get(); }
    engine::Camera* Camera() const;
    engine::Vector2 Center;
    engine::Vector2 Size;
    bool isNormalized = false;
    bool isUsingBounds = false;

    void Recalculate();
    // Only for a normalised target (a world-space canvas): pReference.y is the window's height.
    void DenormalizeIfNormalized(engine::Vector2 pReference);
    bool ContainsPoint(engine::Vector2 pScreenPoint) const;

   private:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Canvas> rootCanvas;
  };

  // A forwarded button, toggle or input field with its click budget.
  class ButtonTarget final : public InputTarget {
   public:
    ButtonTarget(engine::Component* pTarget, int32_t pMaxClicks);
    engine::Component* Target() const { return target.Get(); }
    int32_t maxClicks;
    int32_t currentClicks = 0;
    void Invoke();
    void ResetClicks() { currentClicks = 0; }

   private:
    engine::Ref<engine::Component> target;
  };

  class ScrollRectTarget final : public InputTarget {
   public:
    explicit ScrollRectTarget(engine::ScrollRect* pTarget);
    engine::ScrollRect* Target() const { return target.Get(); }
    bool IsDragging = false;

   private:
    engine::Ref<engine::ScrollRect> target;
  };

  class InteractionArea final : public InputTarget {
   public:
    InteractionArea(engine::GameObject* pSceneObject, float pRightPad, float pTopPad, float pLeftPad, float pBottomPad)
        : InputTarget(pSceneObject, false), RightPad(pRightPad), TopPad(pTopPad), LeftPad(pLeftPad), BottomPad(pBottomPad) {}
    float RightPad;
    float TopPad;
    float LeftPad;
    float BottomPad;
    float AreaX() const { return Center.x + (RightPad - LeftPad) / 2; }
    float AreaY() const { return Center.y + (TopPad - BottomPad) / 2; }
    float AreaWidth() const { return RightPad + LeftPad + Size.x; }
    float AreaHeight() const { return BottomPad + TopPad + Size.y; }
  };

  InputBlockerUI() = default;
  InputBlockerUI(const InputBlockerUI& pOther);

  // Editor fields.
  engine::Ref<engine::RectTransform> LeftRect;
  engine::Ref<engine::RectTransform> RightRect;
  engine::Ref<engine::RectTransform> TopRect;
  engine::Ref<engine::RectTransform> BottomRect;
  engine::Ref<engine::RectTransform> CenterRect;
  engine::Ref<engine::CanvasScaler> BlockerCanvasScaler;
  engine::Ref<UIModelContextBase> ModelContext;

  // IInputBlockerWindow.
  engine::Component* WindowComponent() override { return this; }
  void SetModelContext(const library::ValueDictionary& pContext, bool pClear) override;
  void ShowContents(bool pShown) override { SetContentsActive(pShown); }
  void BlockGestures() override;
  void UnblockGestures() override;
  void SetNoFocus() override;
  void SetNoArrows() override;
  void SetInteractionArea(engine::RectTransform* pAreaSceneObject, float pPadRight, float pPadTop, float pPadLeft,
                          float pPadBottom) override;
  void AddTargetButton(engine::Component* pButton, int32_t pMaxClicks) override;
  void AddScrollRect(engine::Component* pScrollRect) override;
  bool IsBlocking() const override { return IsBlockingGestures(); }

  void StartBlocking();
  void EndBlocking();

  // The touches on the panels.
  void OnAreaClicked(const engine::PointerEventData& pEventData);
  void OnAreaPotentialDrag(const engine::PointerEventData& pEventData);
  void OnAreaStartDrag(const engine::PointerEventData& pEventData);
  void OnAreaDrag(const engine::PointerEventData& pEventData);
  void OnAreaEndDrag(const engine::PointerEventData& pEventData);

  const std::optional<InteractionArea>& interactionArea() const { return area; }
  const std::vector<ButtonTarget>& targetButtonList() const { return buttons; }
  const std::vector<ScrollRectTarget>& scrollRectList() const { return scrollRects; }

  // Builds the window's template under pRoot (the scene's first root).
  static void BuildTemplate(engine::GameObject* pRoot);

 protected:
  void Setup(InputBlockerUIData& pData) override;
  void Update() override;

 private:
  void SetContentsActive(bool pActive);
  void SetupScreenWithCutout(const InteractionArea* pArea);
  engine::Vector2 ReferenceResolution() const;

  std::vector<engine::Ref<engine::GameObject>> Contents;
  std::vector<std::shared_ptr<IFingerGesturesController>> gestureSets;
  std::optional<InteractionArea> area;
  std::vector<ButtonTarget> buttons;
  std::vector<ScrollRectTarget> scrollRects;
};

// The panel component that hands the touches on a blocker panel to the window above it.
class InputBlockerPanel final : public engine::Cloneable<InputBlockerPanel>,
                                public engine::IPointerClickHandler,
                                public engine::IInitializePotentialDragHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
 public:
  void OnPointerClick(const engine::PointerEventData& pEventData) override;
  void OnInitializePotentialDrag(const engine::PointerEventData& pEventData) override;
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

 private:
  InputBlockerUI* Window() const;
};

}  // namespace vyk::quillon
