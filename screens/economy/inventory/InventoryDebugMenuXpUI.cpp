/*
 * Drives a small panel that keeps a count, shows that count as experience, and spends packs
 * through two rounds of server requests. Start must run first: it wires the buttons, finds the
 * enclosing menu and picks the pack that the label and the grant both read. The count buttons
 * change one shared counter and redraw the label. Adding reads the menu's toggles at the moment of
 * the press, requests all packs in one message, and sends the per-mercenary use requests only from
 * that message's reply.
 */
#include "screens/economy/inventory/InventoryDebugMenuXpUI.h"

#if defined(VYK_DEBUG)

#include <array>
#include <climits>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/ItemGameData.h"
#include "log/Debug.h"
#include "net/IQuillonServerConnection.h"
#include "net/MessageUtil.h"
#include "net/messages/DeveloperMessages.h"
#include "net/messages/MercenariesMessages.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "records/ItemGameDataStorage.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {
using network::servermessages::BaseResponseMessage;
constexpr int32_t INVENTORY_ITEM_TYPE = 0;

// Saturating product: an overflow yields INT64_MAX instead of a wrapped value.
int64_t Times(int64_t a, int64_t b) {
  int64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? INT64_MAX : product;
}
}  // namespace

void InventoryDebugMenuXpUI::RemapCopiedParts(const engine::CloneRemap& pMap) {
  CurrentXPLabel = pMap.CopyOfAs(CurrentXPLabel.Get());
}

void InventoryDebugMenuXpUI::Start() {
  buttonwiring::WireMember(*this, INCREASE_BUTTON, &InventoryDebugMenuXpUI::OnIncreaseXPButtonPressed);
  buttonwiring::WireMember(*this, DECREASE_BUTTON, &InventoryDebugMenuXpUI::OnDecreaseXPButtonPressed);
  buttonwiring::WireMember(*this, ADD_SELECTED_BUTTON, &InventoryDebugMenuXpUI::OnAddSelected);
  debugMenu = gameObject()->GetComponentInParent<InventoryDebugMenuUI>(true);
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto items = gameData ? gameData->Items() : nullptr;
  // Without a container, game data or item storage the pack stays null, which leaves the label
  // empty and makes OnAddSelected return early.
  if (items) {
    constexpr std::array<data::ItemUseCase, 1> uses{data::ItemUseCase::AddHeroXP};
    const auto candidates = items->GetItemsForUsesOf<data::PlayerAmountItemData>(uses);
    // Walks from the back and replaces only on a strictly larger amount, so among equal amounts
    // the candidate nearest the end is kept. Amounts 100, 500, 500 select the third.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      if (*it && (!largestXPItem || (*it)->Amount > largestXPItem->Amount)) largestXPItem = *it;
    }
  }
  Refresh();
}

void InventoryDebugMenuXpUI::Refresh() {
  engine::Text* label = CurrentXPLabel.Get();
  if (label == nullptr) return;
  label->SetText(largestXPItem ? std::to_string(Times(countIndex, largestXPItem->Amount)) : std::string());
}

void InventoryDebugMenuXpUI::OnIncreaseXPButtonPressed() {
  // Stops at the maximum because signed overflow is undefined behaviour.
  if (countIndex < INT64_MAX) ++countIndex;
  Refresh();
}

void InventoryDebugMenuXpUI::OnDecreaseXPButtonPressed() {
  if (countIndex > 1) --countIndex;
  Refresh();
}

void InventoryDebugMenuXpUI::OnAddSelected() {
  if (!largestXPItem) return;
  di::Container* container = library::GameContainer::Container();
  const auto connection = container != nullptr ? container->TryResolve<network::IQuillonServerConnection>() : nullptr;
  if (!connection) return;
  const InventoryDebugMenuUI* menu = debugMenu.Get();
  // The toggled entries holding a mercenary row: those of the mercenary list.
  std::vector<int32_t> mercenaries;
  // With no enclosing menu the list stays empty, so the total below is 0.
  if (menu != nullptr) {
    for (const auto& row : menu->GetSelectedItemsFromUI<data::MercenaryData>()) mercenaries.push_back(row->Id);
  }
  library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>> items;
  // Outer key is the item type, inner key the item id. A count of 3 with 2 toggled mercenaries
  // asks for 6 packs, of which the reply handler uses 3 on each.
  items[INVENTORY_ITEM_TYPE][largestXPItem->ItemId] = Times(countIndex, static_cast<int64_t>(mercenaries.size()));
  const auto give = connection->SendMessageTask(std::make_shared<network::servermessages::DebugGiveItemsNetRequest>(std::move(items)), true);
  if (!give) return;
  // Copied by value because the reply arrives later, when the buttons may have changed the count.
  // The handler captures no reference to the panel, so it does not depend on the panel still
  // existing.
  const int32_t item = largestXPItem->ItemId;
  const int64_t count = countIndex;
  give->ThenRunInMainThread([connection, mercenaries, item, count](const std::shared_ptr<BaseResponseMessage>& pReply) {
        // A failed or unexpected reply throws here: no pack is used.
        network::MessageUtil::ValidateResponse<network::servermessages::DebugGiveItemsNetResponse>(pReply);
        for (int32_t mercenary : mercenaries) {
          // Built anew for each mercenary, since the map is moved into its request.
          library::OrderedMap<int64_t, int64_t> used;
          used[item] = count;
          const auto use = connection->SendMessageTask(
              std::make_shared<network::servermessages::UseMercXpItemsNetRequest>(mercenary, std::move(used)), true);
          // Every use request has its own error handler, so a failed reply for one mercenary is
          // logged with its id and leaves the others running.
          if (use) {
            use->ThenRunInMainThread([](const std::shared_ptr<BaseResponseMessage>& pUsed) {
                 network::MessageUtil::ThrowExceptionIfErrorMessage(pUsed);
               })
                ->RecoverInMainThreadWith([mercenary](std::exception_ptr) {
              Debug::LogError("Cheats", "Using experience packs on mercenary " + std::to_string(mercenary) + " failed.");
            });
          }
        }
      })
      ->RecoverInMainThreadWith([](std::exception_ptr) {
        Debug::LogError("Cheats", "The experience pack grant failed or was not expected: no experience is used.");
      });
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
