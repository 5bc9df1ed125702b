/*
 * Keeps the player's gear pieces in a shared record, sends upgrade and breakdown requests, and
 * maintains the saved list of gear combinations. Pieces come from the player document at
 * initialization and later from the server's gear lists; both go through UpdateGears and are then
 * announced. Changes to the combinations are queued and worked off one at a time by a main loop
 * routine, because each is a read, change and save of the same blob. Reply callbacks hold a weak
 * alive token, so a late reply does not touch a destroyed manager.
 */
#include "heroes/GearManager.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "data/core/GearGameData.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/messages/MercenariesMessages.h"
#include "player/PlayerDocumentProtobufDataExtensions.h"

namespace vyk::quillon::gear {

namespace {
constexpr const char* LOG_FILTER = "Gear";
}

using network::MessageUtil;
using network::servermessages::BaseResponseMessage;
using network::servermessages::GearBreakdownNetRequest;
using network::servermessages::GearBreakdownNetResponse;
using network::servermessages::GetUserGearNetResponse;
using network::servermessages::UpgradeGearNetRequest;

// The queued changes of the known list, shared with the routine that works them off, so the
// routine never outlives what it reads.
struct GearManager::ComboQueue {
  std::shared_ptr<IBlobManager> blobs;
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<library::INotificationCenter> notifications;
  // Taken from the front, so changes are applied in the order they were queued.
  std::deque<ComboWork> pending;
  // True from just before the routine starts until it leaves its loop, including the frames it
  // spends waiting.
  bool running = false;
  // Tested only between changes, so a change already begun still runs to its end.
  bool stopped = false;
};

// Only a missing server connection is refused. Without a blob store or a main loop, the work on
// combinations is simply not queued.
GearManager::GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                         std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                         std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                         std::shared_ptr<library::IMainLoopUtility> pMainLoop, std::shared_ptr<IBlobManager> pBlobManager,
                         std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager)
    : serverConnection(std::move(pConnection)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      notificationCenter(std::move(pNotificationCenter)),
      mainLoopUtility(std::move(pMainLoop)),
      blobManager(std::move(pBlobManager)),
      playerDocumentManager(std::move(pPlayerDocumentManager)),
      comboQueue(std::make_shared<ComboQueue>()) {
  if (!serverConnection) throw std::invalid_argument("The gear service needs the server connection.");
  sharedData = std::make_shared<GearSharedDataInternal>(gameData);
  if (dataCenter) {
    // The container is given the same object as sharedData, seen through its base type; Announce
    // then only has to signal a change.
    sharedDataContainer =
        dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(sharedData));
  }
  gearListener = decltype(gearListener)::From(this, &GearManager::OnUserGear);
}

GearManager::~GearManager() { Dispose(); }

const std::vector<MethodDeclaration<GearManager>>& GearManager::StartupMethods() {
  // Each entry fills the attribute of the phase it belongs to and leaves the other empty. The
  // table is static, so the returned reference stays valid.
  static const std::vector<MethodDeclaration<GearManager>> table = {
      {"InitializeManager", &GearManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::BlockingManager, 1, {"BLOB_MANAGER_READY", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &GearManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void GearManager::Listen(bool pOn) {
  // Repeated calls do nothing, so Dispose after ResetManager does not unregister a second time.
  if (pOn == listening) return;
  if (pOn) {
    serverConnection->RegisterMessageListener<GetUserGearNetResponse>(gearListener);
  } else {
    serverConnection->UnregisterMessageListener<GetUserGearNetResponse>(gearListener);
  }
  listening = pOn;
}

void GearManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  Listen(true);
  const auto document = playerDocumentManager ? playerDocumentManager->playerDoc() : nullptr;
  size_t documentPieces = 0;
  // Without a document the record is left as it is. A document without an inventory still updates
  // it, with an empty list.
  if (document) {
    std::vector<std::shared_ptr<GearInstanceData>> pieces;
    if (document->inventory) {
      for (const auto& piece : PlayerDocumentProtobufDataExtensions::ToGearInstanceList(document->inventory->gear)) {
        pieces.push_back(GearInstanceData::FromDocument(piece));
      }
    }
    documentPieces = pieces.size();
    sharedData->UpdateGears(pieces, true);
  }
  Announce();
  Debug::Log(LOG_FILTER, fmt::format("Gear: {} pieces in the player document, {} kept.", documentPieces, sharedData->Count()));
  // Queues a cleaning pass that carries no found combinations. Initialization does not wait for it
  // to finish.
  QueueComboWork(ComboWork{true, {}});
  FinishInitialization();
}

void GearManager::ResetManager() {
  Listen(false);
  sharedData->Clear();
  ResetInitialization();
}

void GearManager::Dispose() {
  Listen(false);
  // Ends the queue: QueueComboWork takes no more work and the routine stops before its next
  // change.
  if (comboQueue) comboQueue->stopped = true;
}

void GearManager::Announce() {
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void GearManager::OnUserGear(const std::shared_ptr<GetUserGearNetResponse>& pReply) {
  if (!pReply) return;
  std::vector<std::shared_ptr<GearInstanceData>> pieces;
  size_t skipped = 0;
  // A list without its gear sequence is read as an empty one: the player holds no gear.
  if (pReply->Gear) {
    for (const auto& entry : *pReply->Gear) {
      // An entry that gives no piece is only counted; the rest of the list is still used.
      if (auto piece = GearInstanceData::FromServer(entry)) {
        pieces.push_back(std::move(piece));
      } else {
        ++skipped;
      }
    }
  }
  if (skipped > 0) Debug::LogWarning(LOG_FILTER, fmt::format("{} entries of the gear list are no gear piece; skipped.", skipped));
  sharedData->UpdateGears(pieces, true);
  Announce();
}

std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> GearManager::UpgradeGear(
    int64_t pGearUniqueId, const library::OrderedMap<int32_t, int64_t>& pJunkMap) {
  // Callers must be ready for a null task: a piece that is not in the record sends no request.
  if (!sharedData->HasGear(pGearUniqueId)) return nullptr;
  auto request = std::make_shared<UpgradeGearNetRequest>(pGearUniqueId, pJunkMap);
  std::weak_ptr<bool> weak = alive;
  // The junk map is copied into the callback, since the caller's map may be gone when the reply
  // comes. An error reply throws before combinations are checked, and a success gives an empty
  // list.
  return serverConnection->SendMessageTask(std::move(request), false)
      ->ThenRunInMainThread([this, weak, pGearUniqueId, junk = pJunkMap](const std::shared_ptr<BaseResponseMessage>& pReply) {
        MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        if (!weak.expired()) CheckForCombos(pGearUniqueId, junk);
        return std::vector<data::Obtainable>{};
      });
}

std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> GearManager::BreakDownGear(
    const std::vector<int64_t>& pGearUniqueIds) {
  // One unknown id refuses the whole request: for ids 5 and 9 with only 5 in the record, nothing
  // is sent and null is returned.
  for (auto it = pGearUniqueIds.rbegin(); it != pGearUniqueIds.rend(); ++it) {
    if (!sharedData->HasGear(*it)) return nullptr;
  }
  auto request = std::make_shared<GearBreakdownNetRequest>();
  request->GearUids = pGearUniqueIds;
  std::weak_ptr<bool> weak = alive;
  return serverConnection->SendMessageTask(std::move(request), false)
      ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
        MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        const auto reply = MessageUtil::ThrowExceptionIfNot<GearBreakdownNetResponse>(pReply);
        std::vector<data::Obtainable> received;
        if (reply->Items) received = data::GetEnumerable(*reply->Items);
        // The pieces stay in the record until the next gear list; holders re-read it now.
        if (!weak.expired()) Announce();
        return received;
      });
}

// Pools the properties of the upgraded piece and of the junk fed to it, then asks the gear table
// which combinations they form. A piece with properties 1 and 2 fed three of a junk kind with
// property 4 gives the pool 1, 2, 4.
void GearManager::CheckForCombos(int64_t pGearUniqueId, const library::OrderedMap<int32_t, int64_t>& pJunkMap) {
  // The pool is a member reused between calls; without the clear, properties of an earlier upgrade
  // would count here too.
  upgradeProperties.clear();
  const auto table = gameData ? gameData->Gear() : nullptr;
  if (!table) return;
  // The piece may have left the record before the reply came; then only the junk adds properties.
  if (const auto piece = sharedData->GetGear(pGearUniqueId)) {
    if (const auto row = table->GetGearFromId(piece->GearId())) {
      upgradeProperties.insert(upgradeProperties.end(), row->properties.begin(), row->properties.end());
    }
  }
  // A junk kind adds its properties once, however many pieces of it were fed.
  for (const auto& [junkId, count] : pJunkMap) {
    (void)count;
    if (const auto junk = table->GetJunkDataById(junkId)) {
      upgradeProperties.insert(upgradeProperties.end(), junk->properties.begin(), junk->properties.end());
    }
  }
  std::vector<std::shared_ptr<const data::GearPropertyComboData>> combos;
  table->GetCombosFromPropertyIds(upgradeProperties, combos);
  ComboWork work;
  for (const auto& combo : combos) {
    if (combo) work.found.push_back(*combo);
  }
  // Queued even when nothing was found; the routine then has nothing fresh and saves nothing.
  QueueComboWork(std::move(work));
}

// Both tests are needed: the routine removes a change from pending before working on it, so an
// empty queue can still be busy.
bool GearManager::IsUpdatingKnownCombos() const { return comboQueue && (comboQueue->running || !comboQueue->pending.empty()); }

void GearManager::QueueComboWork(ComboWork pWork) {
  if (!blobManager || !mainLoopUtility || comboQueue->stopped) return;
  // Refreshed on each call; a routine already running reads them through the queue and so sees the
  // new values too.
  comboQueue->blobs = blobManager;
  comboQueue->gear = gameData ? gameData->Gear() : nullptr;
  comboQueue->notifications = notificationCenter;
  comboQueue->pending.push_back(std::move(pWork));
  // The running routine will reach the new entry. A second one could read the list before the
  // first had saved it, and overwrite its additions.
  if (comboQueue->running) return;
  // Set before the start because the routine clears it itself; set afterwards, it could stay true
  // with nothing running.
  comboQueue->running = true;
  mainLoopUtility->StartRoutine(RunComboQueue(comboQueue));
}

engine::Routine GearManager::RunComboQueue(std::shared_ptr<ComboQueue> pQueue) {
  while (!pQueue->pending.empty() && !pQueue->stopped) {
    ComboWork work = std::move(pQueue->pending.front());
    pQueue->pending.pop_front();
    auto read = pQueue->blobs->GetData<KnownComboList>(KnownCombos::BLOB_KEY);
    while (!read->IsFinished()) co_await engine::WaitForNextFrame{};
    if (read->Exception()) {
      // Saving now could write over a list that exists but could not be read.
      Debug::LogWarning(LOG_FILTER, "The known gear combinations could not be read; left as they are.");
      // Drops this change only; the next one tries the read again.
      continue;
    }
    KnownComboList known = read->Result();
    std::shared_ptr<library::ITask<void>> save;
    if (work.clean) {
      if (!known) {
        save = pQueue->blobs->SaveData(KnownCombos::BLOB_KEY, KnownComboList(std::vector<data::GearPropertyComboData>{}));
        Debug::Log(LOG_FILTER, "Known gear combinations: 0 (none saved yet).");
      } else {
        const size_t before = known->size();
        std::vector<data::GearPropertyComboData> cleaned;
        // Keeps the first of each combination that the gear table still has. With five saved, one
        // unknown and one repeated, three remain.
        for (const auto& combo : *known) {
          if (!pQueue->gear || !pQueue->gear->HasPropertyCombo(combo)) continue;
          if (!KnownCombos::Contains(cleaned, combo)) cleaned.push_back(combo);
        }
        Debug::Log(LOG_FILTER, fmt::format("Known gear combinations: {} ({} saved).", cleaned.size(), before));
        // Cleaning can only remove entries, so an equal size means nothing changed and the save is
        // skipped.
        if (cleaned.size() < before) save = pQueue->blobs->SaveData(KnownCombos::BLOB_KEY, KnownComboList(std::move(cleaned)));
      }
    } else {
      std::vector<data::GearPropertyComboData> fresh;
      if (!known) {
        known = work.found;
        fresh = work.found;
      } else {
        // With A and B known and B and C found, fresh is C alone and the saved list becomes A, B,
        // C.
        for (const auto& combo : work.found) {
          if (!KnownCombos::Contains(*known, combo)) fresh.push_back(combo);
        }
        known->insert(known->end(), fresh.begin(), fresh.end());
      }
      if (!fresh.empty()) save = pQueue->blobs->SaveData(KnownCombos::BLOB_KEY, known);
      if (save) {
        while (!save->IsFinished()) co_await engine::WaitForNextFrame{};
        // Sent only after a successful save, because ComboLibrary answers by reading the blob
        // again and would otherwise show the old list.
        if (!save->Exception() && pQueue->notifications) pQueue->notifications->Notify(NEW_COMBO, fresh);
        // Already waited for, so the wait below is left to the cleaning branch.
        save.reset();
      }
    }
    // The next update reads what this one saved.
    if (save) {
      while (!save->IsFinished()) co_await engine::WaitForNextFrame{};
    }
  }
  // There is no wait between the loop's last test and this line, so on the main thread no change
  // can slip in between and be left without a routine.
  pQueue->running = false;
}

}  // namespace vyk::quillon::gear
