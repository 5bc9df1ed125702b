/*
 * Fills one list in a UI model context from the saved gear combinations and fills it again when a
 * new one is announced. StartPopulating subscribes and loads; the first load and the notification
 * both end in Refresh. The blob read finishes later, so its callback checks the alive token and
 * Context again before it writes.
 */
#include "heroes/ComboLibrary.h"

#include "platform/engine/CloneRemap.h"

#include "app/runtime/GameContainer.h"
#include "heroes/GearManager.h"
#include "heroes/KnownCombos.h"

namespace vyk::quillon::gear {

// The services, the listening flag and the alive token keep their defaults, so a copy has a token
// of its own and must get its services again.
ComboLibrary::ComboLibrary(const ComboLibrary& pOther)
    : engine::Cloneable<ComboLibrary>(pOther), Context(pOther.Context), ListKey(pOther.ListKey) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The reference is remapped once the map is handed in; the life token covers a copy destroyed
  // before that.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Context = pMap.CopyOfAs(Context.Get());
  });
}

void ComboLibrary::SetServices(std::shared_ptr<library::INotificationCenter> pNotifications,
                               std::shared_ptr<IBlobManager> pBlobs, std::shared_ptr<IGameData> pGameData) {
  notificationCenter = std::move(pNotifications);
  blobManager = std::move(pBlobs);
  gameData = std::move(pGameData);
}

void ComboLibrary::Start() {
  if (di::Container* container = library::GameContainer::Container()) {
    // Services handed in through SetServices win; the container fills only the gaps.
    if (!notificationCenter) notificationCenter = container->TryResolve<library::INotificationCenter>();
    if (!blobManager) blobManager = container->TryResolve<IBlobManager>();
    if (!gameData) gameData = container->TryResolve<IGameData>();
  }
  StartPopulating();
}

void ComboLibrary::StartPopulating() {
  // Without a notification centre the flag stays false, so a later call can still subscribe.
  if (!listening && notificationCenter) {
    notificationCenter->AddListener(GearManager::NEW_COMBO,
                                    library::NotifyDelegate<std::vector<data::GearPropertyComboData>>::From(
                                        this, &ComboLibrary::OnNewCombo));
    listening = true;
  }
  Refresh();
}

void ComboLibrary::EndPopulating() {
  if (!listening) return;
  if (notificationCenter) {
    notificationCenter->RemoveListener(GearManager::NEW_COMBO,
                                       library::NotifyDelegate<std::vector<data::GearPropertyComboData>>::From(
                                           this, &ComboLibrary::OnNewCombo));
  }
  listening = false;
}

void ComboLibrary::OnNewCombo(const std::vector<data::GearPropertyComboData>& /*pFound*/) { Refresh(); }

void ComboLibrary::Refresh() {
  if (!blobManager) return;
  // Expires together with this component, so a read that finishes afterwards returns before
  // touching a member.
  std::weak_ptr<bool> weak = alive;
  blobManager->GetData<KnownComboList>(KnownCombos::BLOB_KEY)->ThenRunInMainThread([this, weak](const KnownComboList& pKnown) {
    if (weak.expired() || !Context) return;
    const std::vector<data::GearPropertyComboData> empty;
    Context->SetValue(ListKey, library::Value(UIModelContextBase::ToDisplayableType(pKnown ? *pKnown : empty, gameData.get())));
  });
}

}  // namespace vyk::quillon::gear
