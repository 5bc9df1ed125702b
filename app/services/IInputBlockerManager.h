#pragma once
// IInputBlockerManager: the input blocker service that the back key, the key buttons, the window
// manager and the tutorial ask. It forwards to the input blocker window once that window has
// registered itself; before that it blocks nothing and IsBlocking() is false.
//
// Targets (a button, a scroll rect, the model context, the focus area) are scene components of
// the window system and the binding, passed as components.
//
// Main thread only.

#include <cstdint>

namespace vyk::engine {
class Component;
class RectTransform;
}  // namespace vyk::engine

namespace vyk::quillon {

class IInputBlockerManager {
 public:
  virtual ~IInputBlockerManager() = default;
  virtual void SetModelContext(engine::Component* pContext, bool pClear) = 0;
  virtual void StartBlocking() = 0;
  virtual void NoFocus() = 0;
  virtual void NoArrows() = 0;
  virtual void SetFocus(engine::RectTransform* pInteractionArea, float pPadRight, float pPadTop, float pPadLeft,
                        float pPadBottom) = 0;
  virtual void AddButtonForward(engine::Component* pButton, int32_t pClickCount) = 0;
  virtual void AddScrollRectForward(engine::Component* pRect) = 0;
  virtual void EndBlocking() = 0;
  virtual bool IsBlocking() const = 0;
  virtual bool IsReady() const = 0;
};

}  // namespace vyk::quillon
