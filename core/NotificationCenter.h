#pragma once
// NotificationCenter: the process's notification bus (the contract is INotificationCenter).
//
// One centre exists per process: NotificationCenter::Create makes it on the heartbeat, the
// installer binds it as the single INotificationCenter, and Instance() reaches it. The thread
// that makes the centre is its main thread. The centre subscribes to the heartbeat's per-frame
// update, where it delivers the notifications queued from other threads; as the heartbeat calls
// its subscribers from the last subscribed to the first, a centre made after the main-loop
// utility delivers before the utility's update runs.
//
// Records: each key gets one record at its first registration or GetNotification and keeps it
// until the centre is disposed (removing the last listener leaves the record, empty). Each
// record's snapshot list is reused by every delivery of its key, so a delivery in the steady
// state allocates nothing. A centre notes in each key object it is given where that key's
// record lies (the key's record hint, marked with the centre's own serial), so raising again
// through the same key object finds its record without a look-up; a centre made later, even
// at the same address, has another serial and ignores hints it did not write. A key without a
// record is noted too, with the number of records at that moment: raising it again finds it
// has none without a look-up, until a record of any key is made.
//
// Lifetime: Dispose empties the table and the queue (queued notifications are never
// delivered) and unsubscribes from the heartbeat, if the heartbeat still exists. After it every
// operation throws std::logic_error and changes nothing. The destructor disposes.
//
// Thread affinity: every operation on any thread (one re-entrant lock); listeners on the main
// thread only; Create, Destroy and Inject on the main thread at start-up and teardown. The
// lock is made on the main thread and so favours it (core/ReentrantLock.h): a raising there
// takes no read-modify-write instruction while other threads stay away from the bus.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/IHeartbeat.h"
#include "core/INotificationCenter.h"
#include "core/ReentrantLock.h"

namespace vyk::library {

class NotificationCenter;

// The record of one key. Visible to the bus's own classes only.
class NotificationData {
 public:
  static constexpr int32_t INITIAL_AUXILIAR_LIST_SIZE = 10;

  NotificationData(std::shared_ptr<ReentrantLock> pLock, const NotificationKeyBase& pKey);
  NotificationData(const NotificationData&) = delete;
  NotificationData& operator=(const NotificationData&) = delete;

  const NotificationKeyBase& Key() const { return *key; }
  std::shared_ptr<const NotificationKeyBase> KeyPointer() const { return key; }

  // Caller holds the centre's lock.
  void AddDelegate(std::unique_ptr<NotificationRegistration> pRegistration);
  void RemoveDelegate(const NotificationRegistration& pProbe);
  // Delivers to the registrations whose parameter types equal the values'. Caller holds the
  // centre's lock. Returns at once when a delivery of this key is already running.
  void Notify(const NotificationValues& pValues);

  int32_t ListenerCount() const;
  bool IsDelivering() const { return notificationCount > 0; }
  // "" or "Notification <key> has <n> listeners.".
  std::string GetCurrentListeners() const;
  std::string GetAssertMessage(const NotificationRegistration& pListener, const std::vector<std::string>& pTypeNames) const;
  static std::string GetDelegateParamsDebugString(const NotificationRegistration& pListener);

  // Set by Dispose; a disposed record refuses every operation.
  bool disposed = false;
  // Where the centre keeps this record in its making order.
  uint32_t position = 0;
  const std::shared_ptr<ReentrantLock> lockObject;

 private:
  static void CountDown(void* pRecord, NotificationRegistration* pRegistration, size_t pSlot);
  void FreeSlot(size_t pSlot);

  std::shared_ptr<const NotificationKeyBase> key;
  // Slots: null entries are free; freeSlots holds them, most recently freed last.
  std::vector<std::unique_ptr<NotificationRegistration>> Callbacks;
  std::vector<size_t> freeSlots;
  // The snapshot that delivery walks, with each entry's slot; as long as the most slots seen
  // (a delivery fills the front of it).
  std::vector<NotificationDeliveryEntry> auxiliarCallbackList;
  // Registrations removed while a delivery holds them; freed when it ends.
  std::vector<std::unique_ptr<NotificationRegistration>> removedDuringDelivery;
  int32_t notificationCount = 0;
};

class NotificationCenter final : public INotificationCenter {
 public:
  static constexpr std::string_view DEBUG_FILTER = "Notification";
  static constexpr size_t INITIAL_TABLE_SIZE = 512;

  explicit NotificationCenter(IHeartbeat* pHeartbeat);
  ~NotificationCenter() override;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Makes the centre on this heartbeat when there is none; otherwise does nothing.
  static void Create(IHeartbeat* pHeartbeat);
  static std::shared_ptr<INotificationCenter> Instance();
  // Disposes and forgets the centre, if any.
  static void Destroy();
  // Stores the given centre only when none is stored.
  static void Inject(std::shared_ptr<INotificationCenter> pNotificationCenter);

  Notification GetNotification(const NotificationKeyBase& pKey) override;
  void Dispose() override;
  void AddDelegate(const NotificationKeyBase& pKey, std::unique_ptr<NotificationRegistration> pRegistration) override;
  void RemoveDelegate(const NotificationKeyBase& pKey, const NotificationRegistration& pProbe) override;
  void RaiseNotification(const NotificationKeyBase& pKey, const NotificationValues& pValues,
                         const std::optional<NotificationMetaData>* pData) override;

  // A diagnostic setting only: no operation compares a listener count with it.
  int32_t MaxListenersWarningLimit() const { return maxListenersWarningLimit; }
  void SetMaxListenersWarningLimit(int32_t pLimit) { maxListenersWarningLimit = pLimit; }

  // Each record's text and "\r", in the order the records were made; records without
  // listeners are left out.
  std::string GetAllListeners() const;
  // "Leaking Notification Listeners\n" + GetAllListeners(), or "" when nothing listens.
  std::string GetLeakReport() const;
  // Notifications waiting for the next heartbeat update.
  size_t QueuedCount() const;
  bool IsDisposed() const;

 private:
  struct QueuedNotification {
    std::shared_ptr<const NotificationKeyBase> key;
    std::unique_ptr<NotificationValues> values;
    std::optional<NotificationMetaData> data;
    bool hasData = false;
  };

  bool IsMainThread() const;
  void ThrowIfDisposed() const;
  NotificationData* GetNotificationData(const NotificationKeyBase& pKey, bool pAddNew);
  // The key's record through its hint, or null when the hint is not this centre's or tells of
  // no record. pAbsent is set when it tells that the key had no record and that no record of
  // any key has been made since (so none has been made for it).
  NotificationData* HintedRecord(const NotificationKeyBase& pKey, bool& pAbsent) const noexcept;
  NotificationData* LookUpRecord(const NotificationKeyBase& pKey, bool pAddNew);
  // Writes typed values into the variables the key's name mirrors into, if any.
  static void Mirror(const NotificationKeyBase& pKey, const NotificationValues& pValues,
                     const std::optional<NotificationMetaData>* pData);
  void DeliverAndMirror(const NotificationKeyBase& pKey, NotificationData* pRecord, const NotificationValues& pValues,
                        const std::optional<NotificationMetaData>* pData);
  // Caller holds the lock, off the main thread.
  void Enqueue(const NotificationKeyBase& pKey, const NotificationValues& pValues,
               const std::optional<NotificationMetaData>* pData);
  // The heartbeat update: delivers the queued notifications in raising order.
  void OnUpdate();

  struct KeyPtrHash {
    size_t operator()(const NotificationKeyBase* pKey) const noexcept { return NotificationKeyHash()(*pKey); }
  };
  struct KeyPtrEqual {
    bool operator()(const NotificationKeyBase* a, const NotificationKeyBase* b) const noexcept { return a->Equals(*b); }
  };

  // Open addressing over the keys' cached hashes (a power-of-two table, linear probing, at
  // most half full): the look-up every raising makes costs no division and no node walk.
  struct IndexSlot {
    const NotificationKeyBase* key = nullptr;
    NotificationData* record = nullptr;
  };
  NotificationData* FindRecord(const NotificationKeyBase& pKey) const;
  void IndexRecord(NotificationData* pRecord);

  const std::shared_ptr<ReentrantLock> LockObj;
  // Told apart from every other centre of the process: marks the record hints this one wrote.
  const uint32_t serial;
  // Owns the records; recordIndex finds them.
  std::unordered_map<const NotificationKeyBase*, std::shared_ptr<NotificationData>, KeyPtrHash, KeyPtrEqual>
      notificationTable;
  std::vector<IndexSlot> recordIndex;
  std::vector<NotificationData*> recordsInOrder;
  // Deliveries running (nested ones included); a Dispose made inside one keeps the records
  // alive here until the outermost delivery ends.
  int32_t deliveryDepth = 0;
  std::vector<std::shared_ptr<NotificationData>> releasedDuringDelivery;
  std::deque<QueuedNotification> MainThreadDelegates;
  // The main thread's ReentrantLock::ThreadToken; 0 (no thread's) once disposed.
  uintptr_t mainThreadToken = 0;
  IHeartbeat* heartbeat = nullptr;
  // Set when the heartbeat is an engine object: tells whether it still exists at Dispose.
  std::weak_ptr<const void> heartbeatLife;
  bool heartbeatIsEngineObject = false;
  int32_t maxListenersWarningLimit = 30;
  bool disposed = false;
};

}  // namespace vyk::library
