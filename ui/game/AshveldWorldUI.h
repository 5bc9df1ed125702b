#pragma once
// AshveldWorldUI<T>: the base of windows drawn in the 3D scene over a base slot or a map entity
// (nameplates, badges, gift bubbles), on the world-space window base WorldSpaceWindow<T>. It takes
// the game services, points the window's canvas at the camera of its context (the CameraSharedData
// under the data's CameraSharedDataKey: CameraSharedData::MAP_KEY or BASE_KEY) and turns the window
// toward the face target found on that camera. Unlike AshveldUI<T> it blocks no gestures, raises no
// notifications and has no delayed start-up.
//
// What holds:
//   - StackSetData injects the services, then runs the window system's set-up (Setup).
//   - Setup copies the key, applies the camera record now and on each of its changes, enables
//     FaceComponent and clears isTornDown; TearDown undoes the subscription, disables
//     FaceComponent and sets isTornDown. A derived window calls them last.
//   - A camera change with no record, or a record without a camera, changes nothing; otherwise
//     the canvas's camera becomes that camera, and the face target (on the camera's object, else
//     among its children) replaces the window's unless it is on the same transform.
//   - Setup, after the camera, hands OnSelectionChanged the current base and map selections
//     (IWorldSelectionFeed, bound by the client; either may be null) and from then on each change
//     of one of them (the other argument null), until TearDown or destruction.
//   - The selection tests answer false for a null selection; an entity is selected when it is
//     the very object selected.
//   - WindowRect is the canvas's rectangle (fetched once and kept); SetWindowSize sets its size
//     and SetLayer the canvas's sorting layer (WORLD_UI_LAYER or SELECTED_WORLD_UI_LAYER).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "assets/input/FaceTransform.h"
#include "assets/loaders/CameraSharedData.h"
#include "logic/actions/AshveldWorldUIData.h"
#include "core/IDataCenter.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "core/INotificationCenter.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "ui/game/AshveldWorldRules.h"
#include "ui/game/IWorldSelections.h"
#include "ui/windows/stack/ScreenSpaceWindow.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

template <class T>
class AshveldWorldUI : public WorldSpaceWindow<T> {
 public:
  static constexpr const char* WORLD_UI_LAYER = "WorldUI";
  static constexpr const char* SELECTED_WORLD_UI_LAYER = "SelectedWorldUI";

  const std::shared_ptr<WindowUIManager>& windowUIManager() const { return windowUIManagerValue; }
  const std::shared_ptr<library::INotificationCenter>& notificationCenter() const { return notificationCenterValue; }
  const std::shared_ptr<IGameData>& gameData() const { return gameDataValue; }
  const std::shared_ptr<library::IDataCenter>& dataCenter() const { return dataCenterValue; }
  const std::shared_ptr<servertime::IServerTimeManager>& serverTime() const { return serverTimeValue; }

  // Set in the template.
  engine::Ref<engine::Canvas> WindowCanvas;
  engine::Ref<FaceTransform> FaceComponent;

  engine::Camera* MainCamera = nullptr;
  engine::Ref<FaceTransformTarget> FaceTarget;
  std::string CameraSharedDataKey;
  bool isTornDown = true;

  ~AshveldWorldUI() override { UnsubscribeSelections(); }

  const std::shared_ptr<IWorldSelectionFeed>& selectionFeed() const { return selectionFeedValue; }
  const std::shared_ptr<IAllianceRelations>& allianceRelations() const { return allianceRelationsValue; }

  // Ownership and allegiance (AshveldWorldRules.h) with the window's services.
  static int64_t GetOwnerID(const IRadialMenuTarget* pEntity) { return AshveldWorldRules::GetOwnerID(pEntity); }
  bool IsOwnRelicCity(const IRadialMenuTarget* pEntity) const {
    return AshveldWorldRules::IsOwnRelicCity(pEntity, allianceRelationsValue.get());
  }
  bool IsSelf(const IRadialMenuTarget* pEntity) const {
    return AshveldWorldRules::IsSelf(pEntity, CurrentUserId(), allianceRelationsValue.get());
  }
  bool IsAlly(const IRadialMenuTarget* pEntity) const {
    return AshveldWorldRules::IsAlly(pEntity, allianceRelationsValue.get());
  }
  static bool IsOwnerless(const IRadialMenuTarget* pEntity) { return AshveldWorldRules::IsOwnerless(pEntity); }
  DeployReason MostLikelyDeployReason(const IRadialMenuTarget* pEntity) const {
    return AshveldWorldRules::MostLikelyDeployReason(pEntity, CurrentUserId(), allianceRelationsValue.get());
  }
  static std::string GetAllegianceColor(bool pIsSelf, bool pIsAlly, bool pNoAllegiance) {
    return AshveldWorldRules::GetAllegianceColor(pIsSelf, pIsAlly, pNoAllegiance);
  }
  static std::string GetAllegianceText(bool pIsSelf, bool pIsAlly, bool pNoAllegiance) {
    return AshveldWorldRules::GetAllegianceText(pIsSelf, pIsAlly, pNoAllegiance);
  }
  bool isMyBaseArmyDestination(const IRadialMenuTarget* pEntity) const {
    const auto player = dataCenterValue ? dataCenterValue->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
    return AshveldWorldRules::isMyBaseArmyDestination(pEntity, player.get());
  }
  static bool DoesLocationHaveReinforcements(const std::vector<OutgoingReinforcement>& pMarches, library::Point2D pCell,
                                             bool MovingOnly) {
    return AshveldWorldRules::DoesLocationHaveReinforcements(pMarches, pCell, MovingOnly);
  }
  static bool isEntityUnoccupiedResource(const IRadialMenuTarget* pEntity) {
    return AshveldWorldRules::isEntityUnoccupiedResource(pEntity);
  }
  static bool isEntityAttackingRally(const IRadialMenuTarget* pEntity) {
    return AshveldWorldRules::isEntityAttackingRally(pEntity);
  }
  std::string getFakeRaiderNameUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pLocation) const {
    return AshveldWorldRules::getFakeRaiderNameUntilThisIsDrivenProperly(pLevel, pLocation, gameDataValue.get());
  }
  std::string getFakeRaiderIconUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pLocation) const {
    return AshveldWorldRules::getFakeRaiderIconUntilThisIsDrivenProperly(pLevel, pLocation, gameDataValue.get());
  }

  void StackSetData(std::shared_ptr<WindowUIData> pData, WindowUIAssetProvider* pAssetProvider) override {
    SelfInject();
    WorldSpaceWindow<T>::StackSetData(std::move(pData), pAssetProvider);
  }

  // Moves the canvas's camera to the local position (0, the canvas's sorting order, 0).
  static void SetCameraPositionForScreenSpace(engine::Canvas* pCanvas) {
    if (pCanvas == nullptr || pCanvas->worldCamera() == nullptr) return;
    pCanvas->worldCamera()->transform()->SetLocalPosition({0.0f, static_cast<float>(pCanvas->sortingOrder()), 0.0f});
  }

  // The canvas's rectangle, none without a canvas on a UI object.
  engine::RectTransform* WindowRect() {
    if (!_windowRect && WindowCanvas) _windowRect = WindowCanvas->rectTransform();
    return _windowRect.Get();
  }
  void SetWindowSize(engine::Vector2 pSize) {
    if (engine::RectTransform* rect = WindowRect()) rect->SetSizeDelta(pSize);
  }
  void SetLayer(const std::string& pLayer) {
    if (WindowCanvas) WindowCanvas->SetSortingLayerName(pLayer);
  }

  static bool IsBuildingSelected(int64_t pUniqueId, const IBaseSelectionView* pSelection) {
    if (pSelection == nullptr) return false;
    const std::optional<int64_t> selected = pSelection->SelectedBuildingUniqueID();
    return selected.has_value() && *selected == pUniqueId;
  }
  static bool IsSlotSelected(int32_t pSlotId, const IBaseSelectionView* pSelection) {
    if (pSelection == nullptr) return false;
    const std::optional<int32_t> selected = pSelection->SelectedSlotID();
    return selected.has_value() && *selected == pSlotId;
  }
  template <class Entity>
  static bool IsMapEntitySelected(const Entity* pEntity, const IMapSelectionView* pSelection) {
    if (pSelection == nullptr || pEntity == nullptr) return false;
    const void* selected = pSelection->SelectedEntityObject();
    return selected != nullptr && selected == dynamic_cast<const void*>(pEntity);
  }
  static bool IsEmptyTileSelected(library::Point2D pCell, const IMapSelectionView* pSelection) {
    return pSelection != nullptr && pSelection->IsGroundSelected() && pSelection->SelectedCell() == pCell;
  }

  void OnCameraChanged(const std::shared_ptr<CameraSharedData>& pCamera) {
    engine::Camera* camera = pCamera ? pCamera->MainCamera() : nullptr;
    if (camera == nullptr) return;
    if (WindowCanvas) WindowCanvas->SetWorldCamera(camera);
    FaceTransformTarget* target = camera->gameObject()->GetComponent<FaceTransformTarget>();
    if (target == nullptr) target = camera->gameObject()->GetComponentInChildren<FaceTransformTarget>(true);
    if (target == nullptr) return;
    if (FaceTarget && FaceTarget->transform() == target->transform()) return;
    MainCamera = camera;
    FaceTarget = target;
    if (FaceComponent) FaceComponent->ChangeTarget(target);
  }

 protected:
  AshveldWorldUI() = default;
  // A copy refers to its own canvas and face component (those of the copied scene).
  AshveldWorldUI(const AshveldWorldUI& pOther)
      : WorldSpaceWindow<T>(pOther), WindowCanvas(pOther.WindowCanvas), FaceComponent(pOther.FaceComponent) {
    engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
      WindowCanvas = pMap.CopyOfAs(WindowCanvas.Get());
      FaceComponent = pMap.CopyOfAs(FaceComponent.Get());
    });
  }

  virtual void SelfInject() { SelfInjectClean(); }

  // The services one by one from the game's container (none without one).
  void SelfInjectClean() {
    di::Container* container = library::GameContainer::Container();
    if (container == nullptr) return;
    if (auto manager = container->TryResolve<IWindowUIManager>()) {
      windowUIManagerValue = std::dynamic_pointer_cast<WindowUIManager>(manager);
    }
    notificationCenterValue = container->TryResolve<library::INotificationCenter>();
    gameDataValue = container->TryResolve<IGameData>();
    dataCenterValue = container->TryResolve<library::IDataCenter>();
    serverTimeValue = container->TryResolve<servertime::IServerTimeManager>();
    selectionFeedValue = container->TryResolve<IWorldSelectionFeed>();
    allianceRelationsValue = container->TryResolve<IAllianceRelations>();
  }

  // Hears the base and map selections from set-up to tear-down.
  virtual void OnSelectionChanged(const std::shared_ptr<IBaseSelectionView>& /*pBaseSelection*/,
                                  const std::shared_ptr<IMapSelectionView>& /*pMapSelection*/) {}

  virtual void Setup(T& pData) {
    UnsubscribeCamera();
    CameraSharedDataKey = pData.CameraSharedDataKey;
    if (dataCenterValue && !CameraSharedDataKey.empty()) {
      OnCameraChanged(dataCenterValue->GetData<CameraSharedData>(CameraSharedDataKey));
      dataCenterValue->RegisterOnDataChanged<CameraSharedData>(CameraSharedDataKey, CameraCallback());
      subscribedCenter = dataCenterValue;
      subscribedKey = CameraSharedDataKey;
    }
    UnsubscribeSelections();
    if (const auto feed = selectionFeedValue) {
      OnSelectionChanged(feed->CurrentBaseSelection(), feed->CurrentMapSelection());
      selectionToken = feed->Subscribe(
          [this](const std::shared_ptr<IBaseSelectionView>& pBase, const std::shared_ptr<IMapSelectionView>& pMap) {
            OnSelectionChanged(pBase, pMap);
          });
      subscribedFeed = feed;
    }
    if (FaceComponent) FaceComponent->SetEnabled(true);
    isTornDown = false;
  }

  void TearDown() override {
    UnsubscribeCamera();
    UnsubscribeSelections();
    if (FaceComponent) FaceComponent->SetEnabled(false);
    isTornDown = true;
  }

 private:
  using CameraDelegate = typename library::DataContainer<CameraSharedData>::Callback;
  CameraDelegate CameraCallback() { return CameraDelegate::From(this, &AshveldWorldUI::OnCameraChanged); }

  void UnsubscribeCamera() {
    const auto center = std::move(subscribedCenter);
    subscribedCenter.reset();
    if (!center) return;
    try {
      center->UnregisterOnDataChanged<CameraSharedData>(subscribedKey, CameraCallback());
    } catch (const std::logic_error&) {
      // The data centre was disposed first: its listeners went with it.
    }
  }

  void UnsubscribeSelections() {
    const std::shared_ptr<IWorldSelectionFeed> feed = subscribedFeed.lock();
    subscribedFeed.reset();
    const IWorldSelectionFeed::Token token = std::exchange(selectionToken, IWorldSelectionFeed::Token{0});
    if (feed && token != 0) feed->Unsubscribe(token);
  }

  void Setup() final {
    if (T* data = this->Data()) Setup(*data);
  }

  std::optional<int64_t> CurrentUserId() const {
    const auto user = dataCenterValue ? dataCenterValue->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    const auto info = user ? user->CurrentUserInfo() : nullptr;
    return info ? std::optional<int64_t>(info->Id()) : std::nullopt;
  }

  std::shared_ptr<WindowUIManager> windowUIManagerValue;
  std::shared_ptr<library::INotificationCenter> notificationCenterValue;
  std::shared_ptr<IGameData> gameDataValue;
  std::shared_ptr<library::IDataCenter> dataCenterValue;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeValue;
  std::shared_ptr<IWorldSelectionFeed> selectionFeedValue;
  std::shared_ptr<IAllianceRelations> allianceRelationsValue;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
  std::string subscribedKey;
  std::weak_ptr<IWorldSelectionFeed> subscribedFeed;
  IWorldSelectionFeed::Token selectionToken = 0;
  engine::Ref<engine::RectTransform> _windowRect;
};

}  // namespace vyk::quillon
