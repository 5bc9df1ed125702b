#pragma once
// SceneObjectInputHandler: the touch handler of a selectable scene object (a building, a prop, an
// entity of the world map). It turns the engine's pointer events on the object's collider into a
// click event, a drag event and the one program-wide selection of scene objects.
//
// Guarantees:
//   - The object takes input only while the current game context is the one GetBoundGameContext
//     names ("MainBaseContext" here; subclasses name their own). Outside it presses, clicks and
//     drag moves do nothing, but a drag that begins on the object still clears the selection.
//   - A press in the context raises PlayerBaseNotifications::INPUT_HANDLER_3D_TOUCHED and clears
//     the dragged flag; a drag begin sets it to cancelClickIfDragged (a drag then cancels the
//     click that ends it). A click is a release on the pressed object.
//   - Selection: at most one handler is selected. Tapping the selected handler again raises its
//     OnSelectedEvent when that has listeners (it stays selected) and otherwise clears the
//     selection; tapping another while one is selected only deselects the first; tapping with
//     nothing selected selects. OnSelected runs before OnSelectionChanged, which follows every
//     change and every ClearSelection (also with nothing selected); a change made while it is
//     being raised raises nothing more. A destroyed handler counts as nothing selected.
//   - While SelectionOverride is set it replaces OnSelected and OnSelectedEvent.
//   - Editing: OnEdit makes the object's position its GridSnappedPosition. A glide (StartGlide)
//     moves a root a tenth of the rest towards GridSnappedPosition at each physics step, refreshing
//     the cells of the first BaseBuilderCollider on the handler's object or below, and lands
//     exactly on the target once within the threshold; a new glide replaces the running one.
//   - At creation the handler fills its services from the game container when one exists.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string_view>

#include "app/flow/IGameContextManager.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/runtime/GameContainer.h"
#include "base/ISceneObjectInputHandler.h"
#include "logic/conditions/SceneObjectInputData.h"
#include "core/ActionSet.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/LightweightAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class IPlayerBaseManager;

class SceneObjectInputHandler : public engine::Component,
                                public SceneObjectInputEvents,
                                public library::IContainerInjectable,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
 public:
  using SelectionOverride = std::function<void(SceneObjectInputHandler*, bool)>;

  SceneObjectInputHandler() = default;
  // A copy takes the settings and the services; no glide, no press state.
  SceneObjectInputHandler(const SceneObjectInputHandler& pOther)
      : engine::Component(pOther),
        cancelClickIfDragged(pOther.cancelClickIfDragged),
        notificationCenter(pOther.notificationCenter),
        contextManager(pOther.contextManager),
        services(pOther.services) {}
  SceneObjectInputHandler& operator=(const SceneObjectInputHandler&) = delete;

  engine::GameObject* SceneObject() const override { return gameObject(); }
  // Switches the object's collider; nothing without one.
  void Enable(bool pEnabled) override;
  // pInputData is a SceneObjectInputData; the base does nothing.
  void OnSelected(const void* pInputData, bool pSelected) override;

  void Inject(di::Container& pContainer) override;
  void Inject(std::shared_ptr<library::INotificationCenter> pNotifications,
              std::shared_ptr<library::IGameContextManager> pContexts);
  // The services the base's handlers use (the container's at creation).
  struct BaseServices {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IPlayerBaseManager> playerBaseManager;
    std::shared_ptr<IWindowUIManager> windowUIManager;
  };
  void InjectBaseServices(BaseServices pServices) { services = std::move(pServices); }
  const BaseServices& Services() const { return services; }
  library::INotificationCenter* NotificationCenter() const { return notificationCenter.get(); }

  void OnPointerDown(const engine::PointerEventData& pEventData) override;
  void OnPointerUp(const engine::PointerEventData& pEventData) override;
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData&) override {}
  // A click on the object: guarded like a tap, then select and raise ObjectClickedEvent.
  void OnPointerClick(const ClickData& pClickData);
  // A click made by code, with empty click data.
  void ClickObject() { OnPointerClick(ClickData{}); }

  // The layout editor starts editing the object.
  virtual void OnEdit();
  engine::Vector3 GridSnappedPosition() const { return gridSnappedPosition; }
  void SetGridSnappedPosition(engine::Vector3 pPosition) { gridSnappedPosition = pPosition; }
  // Stops the running glide and starts one of pRoot towards GridSnappedPosition.
  void StartGlide(engine::Transform* pRoot, float pThreshold);
  void StopGlide();
  const engine::Coroutine& LerpedMovementRoutine() const { return lerpedMovementRoutine; }
  static constexpr float GRID_SNAP_LERP_SPEED = 0.1F;

  virtual std::string_view GetBoundGameContext() const { return "MainBaseContext"; }
  // Whether the bound context is the current one (the injected context manager, else the
  // application's).
  virtual bool IsInteractible() const;

  static SceneObjectInputHandler* CurrentSelection() { return currentSelection.Get(); }
  static void SetCurrentSelection(SceneObjectInputHandler* pHandler, const ClickData& pClickData);
  static void ClearSelection() { SetCurrentSelection(nullptr, ClickData{}); }
  static library::ActionSet<ClickData>& OnSelectionChanged();
  static SelectionOverride OnHandlerSelectedFunctionOverride;

  bool cancelClickIfDragged = true;

 protected:
  void Awake() override;

 private:
  void Select(bool pSelected, engine::Camera* pCamera);

  static inline engine::Ref<SceneObjectInputHandler> currentSelection;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IGameContextManager> contextManager;
  BaseServices services;
  bool wasPointerDragged = false;
  engine::Vector3 gridSnappedPosition;
  engine::Coroutine lerpedMovementRoutine;
};

}  // namespace vyk::quillon
