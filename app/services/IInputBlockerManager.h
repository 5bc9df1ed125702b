#pragma once
// IInputBlockerManager: the input blocker service that the back key, the key buttons, the window
// manager and the tutorial ask. It forwards to the input blocker window once that window has
// registered itself; before that it blocks nothing and IsBlocking() is false.
//
// Targets (a button, a scroll rect, the focus area) are scene components of the window system,
// passed as components; the model context's values come as a dictionary.
//
// Main thread only.

#include <cstdint>

#include "core/Value.h"

namespace vyk::engine {
class Component;
class RectTransform;
}  // namespace vyk::engine

namespace vyk::quillon {

class IInputBlockerManager {
 public:
  virtual ~IInputBlockerManager() = default;
  // Writes the values into the blocker window's model context (cleared first when pClear).
  virtual void SetModelContext(const library::ValueDictionary& pContext, bool pClear) = 0;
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
