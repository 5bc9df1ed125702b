#pragma once
// ComboLibrary: the list component of the known gear property combinations. Placed in a scene
// with Context (the model context to fill) and ListKey ("Items" unless set).
//
//   - At Start it resolves its services (notification centre, blob store) and starts
//     populating: the first time it listens for GearManager::NEW_COMBO, then it refreshes.
//   - Refreshing ignores the notification's list: it reads the blob "KnownCombos" and writes the
//     list converted for display ("BonusPercentAdded", "Properties") under ListKey on the main
//     thread; no saved list writes an empty list. A failed read writes nothing.
//   - EndPopulating (and destruction) removes the listener.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "records/GearGameDataStorage.h"

namespace vyk::quillon::gear {

class ComboLibrary : public engine::Cloneable<ComboLibrary> {
 public:
  ComboLibrary() = default;
  // A copy takes the settings (the copied context when it was copied with it); it is not listening.
  ComboLibrary(const ComboLibrary& pOther);

  // Editor fields.
  engine::Ref<UIModelContextBase> Context;
  std::string ListKey = "Items";

  // For code that builds the component by hand (otherwise Start resolves them).
  void SetServices(std::shared_ptr<library::INotificationCenter> pNotifications, std::shared_ptr<IBlobManager> pBlobs,
                   std::shared_ptr<IGameData> pGameData);
  void StartPopulating();
  void EndPopulating();
  void Refresh();
  bool IsListening() const { return listening; }

 protected:
  void Start() override;
  void OnDestroy() override { EndPopulating(); }

 private:
  void OnNewCombo(const std::vector<data::GearPropertyComboData>& pFound);

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<IGameData> gameData;
  bool listening = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon::gear
