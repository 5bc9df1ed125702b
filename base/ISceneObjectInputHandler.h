#pragma once
// ISceneObjectInputHandler and ClickData: the touch handler of a selectable scene object, as the
// features that listen to its clicks and drags see it. The click and drag events carry the handler
// and where the ground (or the object) was touched.
//
// Main thread only.

#include "core/Delegate.h"
#include "core/LightweightAction.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

struct ClickData {
  engine::Camera* Camera = nullptr;
  engine::Vector2 Position;  // screen
  engine::GameObject* SceneObject = nullptr;
  engine::Vector3 WorldPosition;
};

class ISceneObjectInputHandler {
 public:
  using ClickDelegate = library::Delegate<void(ISceneObjectInputHandler*, const ClickData&)>;
  using SelectedDelegate = library::Delegate<void(ISceneObjectInputHandler*)>;

  virtual ~ISceneObjectInputHandler() = default;
  virtual engine::GameObject* SceneObject() const = 0;
  virtual void Enable(bool pEnabled) = 0;
  virtual void AddObjectClickedEvent(const ClickDelegate& pListener) = 0;
  virtual void RemoveObjectClickedEvent(const ClickDelegate& pListener) = 0;
  virtual void AddObjectDraggedEvent(const ClickDelegate& pListener) = 0;
  virtual void RemoveObjectDraggedEvent(const ClickDelegate& pListener) = 0;
  virtual void AddOnSelectedEvent(const SelectedDelegate& pListener) = 0;
  virtual void RemoveOnSelectedEvent(const SelectedDelegate& pListener) = 0;
  virtual void OnSelected(const void* pInputData, bool pSelected) = 0;
};

// The three events of a touch handler with their add and remove entries.
class SceneObjectInputEvents : public ISceneObjectInputHandler {
 public:
  void AddObjectClickedEvent(const ClickDelegate& pListener) override { ObjectClickedEvent.Subscribe(pListener); }
  void RemoveObjectClickedEvent(const ClickDelegate& pListener) override { ObjectClickedEvent.Unsubscribe(pListener); }
  void AddObjectDraggedEvent(const ClickDelegate& pListener) override { ObjectDraggedEvent.Subscribe(pListener); }
  void RemoveObjectDraggedEvent(const ClickDelegate& pListener) override { ObjectDraggedEvent.Unsubscribe(pListener); }
  void AddOnSelectedEvent(const SelectedDelegate& pListener) override { OnSelectedEvent.Subscribe(pListener); }
  void RemoveOnSelectedEvent(const SelectedDelegate& pListener) override { OnSelectedEvent.Unsubscribe(pListener); }

  library::LightweightAction<ISceneObjectInputHandler*, const ClickData&> ObjectClickedEvent;
  library::LightweightAction<ISceneObjectInputHandler*, const ClickData&> ObjectDraggedEvent;
  library::LightweightAction<ISceneObjectInputHandler*> OnSelectedEvent;
};

}  // namespace vyk::quillon
