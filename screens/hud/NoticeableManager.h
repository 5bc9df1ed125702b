#pragma once
// NoticeableManager: the attention badge service. The feature managers that know the facts are
// its sources (INoticeableSource); the service asks them for their counts whenever their shared
// records change, caches the answers in one NoticeableSharedDataInternal, and signals the change
// of each notice type through that type's data-centre container.
//
// What holds:
//   - Construction publishes the record under "Noticeable." and registers each given source for
//     its types, in the fixed order below; registering a type publishes the same record under the
//     type's key. A type whose source is not given (none was built) is not registered: its
//     container is never signalled and the record answers -1 for it.
//   - Start-up job InitializeManager (default name, flags RegularManager, level 5, after UI_SYSTEM,
//     GAME_TEXT_INITIALIZE, SHARED_SCRIPTING_READY and PLAYER_BASE_BUILDINGS): every registered
//     type gets count 0, all 23 types are read in one batch, then the change listeners below are
//     registered (in their table order); it logs once the types that have no source.
//   - A batch reads every type of the batch from its source first, then signals them in order; a
//     record whose change names several batches runs them one after the other.
//   - Reset callback ResetManager (any reset, priority 0) and Dispose remove the listeners; the
//     reset also empties the caches (the record answers -1 again) and waits for the next start-up.
//     The sources, the record and its containers stay.
//   - GetCountForType answers 0 and GetContextItemsForType an empty list before initialisation;
//     afterwards the record's answers.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "ui/game/NoticeableSharedData.h"

namespace vyk::quillon {

// The writable badge record, held by the badge service.
class NoticeableSharedDataInternal final : public NoticeableSharedData {
 public:
  // Adds or replaces the source of a type.
  void RegisterSource(const std::string& pKey, std::shared_ptr<INoticeableSource> pSource);
  bool HasSource(const std::string& pKey) const { return TypeSourceDictionary.count(pKey) > 0; }
  // Empties both caches; the sources stay.
  void Clear();
  // Every registered type: count 0, no items.
  void Cache();
  // A registered type reads its count and a copy of its items from its source; others are ignored.
  void UpdateFromSource(const std::string& pKey);

  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;

 private:
  std::unordered_map<std::string, std::shared_ptr<INoticeableSource>> TypeSourceDictionary;
  std::unordered_map<std::string, int32_t> TypeCountCache;
  std::unordered_map<std::string, ContextItems> TypeContextCache;
};

class INoticeableManager : public INoticeableSource {};

class NoticeableManager final : public BaseGameManager, public INoticeableManager, public di::IDisposable {
 public:
  static constexpr const char* DEBUG_FILTER = "Noticeable";

  // The sources of the badge types, in the order the service registers them; none for a source
  // the client does not have.
  struct Sources {
    std::shared_ptr<INoticeableSource> mercenaries;
    std::shared_ptr<INoticeableSource> gifting;
    std::shared_ptr<INoticeableSource> pendingJoins;
    std::shared_ptr<INoticeableSource> feed;
    std::shared_ptr<INoticeableSource> tasks;
    std::shared_ptr<INoticeableSource> inventory;
    std::shared_ptr<INoticeableSource> research;
    std::shared_ptr<INoticeableSource> donationRequests;
    std::shared_ptr<INoticeableSource> armies;
    std::shared_ptr<INoticeableSource> rallies;
    std::shared_ptr<INoticeableSource> playerBase;
    std::shared_ptr<INoticeableSource> cheats;
  };

  NoticeableManager(std::shared_ptr<library::IDataCenter> pDataCenter, Sources pSources);
  ~NoticeableManager() override;
  NoticeableManager(const NoticeableManager&) = delete;
  NoticeableManager& operator=(const NoticeableManager&) = delete;

  static const std::vector<MethodDeclaration<NoticeableManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;

  const std::shared_ptr<NoticeableSharedDataInternal>& Record() const { return noticeableSharedData; }
  // Reads the types of one batch from their sources, then signals them in order.
  void OnTypesChanged(const std::vector<std::string>& pKeys);

 private:
  void Register(const std::string& pKey, const std::shared_ptr<INoticeableSource>& pSource);
  template <class T>
  void Listen(const std::string& pKey, std::vector<std::vector<std::string>> pBatches);
  void RegisterListeners();
  void RemoveListeners();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<NoticeableSharedDataInternal> noticeableSharedData;
  std::unordered_map<std::string, std::shared_ptr<library::DataContainer<NoticeableSharedData>>> ContainerDictionary;
  std::vector<std::function<void()>> removeListeners;
  bool isNoticeableManagerInit = false;
  bool reportedMissingSources = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(NoticeableManager, "VYK.Quillon.NoticeableManager")

}  // namespace vyk::quillon
