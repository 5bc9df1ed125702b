#include "core/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/engine/Object.h"

namespace vyk::library {

namespace {

// A key copied into a record or the queue; equal to the key it was copied from.
class StoredKey final : public NotificationKeyBase {
 public:
  explicit StoredKey(const NotificationKeyBase& pKey) : NotificationKeyBase(pKey) {}
};

std::shared_ptr<INotificationCenter>& InstanceSlot() {
  static std::shared_ptr<INotificationCenter> _instance;
  return _instance;
}

uint32_t NextCenterSerial() noexcept {
  static std::atomic<uint32_t> serials{0};
  uint32_t serial = 0;
  while (serial == 0) serial = serials.fetch_add(1, std::memory_order_relaxed) + 1;  // 0 marks no hint
  return serial;
}

// In a record hint's position half: the key had no record when the centre held the number of
// records in the bits below.
constexpr uint32_t ABSENT_HINT = 0x80000000U;

[[noreturn]] void ThrowDisposed() { throw std::logic_error("The notification centre has been disposed."); }

}  // namespace

// --- NotificationData ---------------------------------------------------------------------

NotificationData::NotificationData(std::shared_ptr<ReentrantLock> pLock, const NotificationKeyBase& pKey)
    : lockObject(std::move(pLock)), key(std::make_shared<StoredKey>(pKey)) {
  auxiliarCallbackList.reserve(INITIAL_AUXILIAR_LIST_SIZE);
}

void NotificationData::AddDelegate(std::unique_ptr<NotificationRegistration> pRegistration) {
  if (!freeSlots.empty()) {
    const size_t slot = freeSlots.back();
    freeSlots.pop_back();
    Callbacks[slot] = std::move(pRegistration);
  } else {
    Callbacks.push_back(std::move(pRegistration));
  }
}

void NotificationData::FreeSlot(size_t pSlot) {
  std::unique_ptr<NotificationRegistration> gone = std::move(Callbacks[pSlot]);
  freeSlots.push_back(pSlot);
  if (notificationCount > 0) {
    // The running delivery holds it in its snapshot: keep it alive, and skip it there.
    gone->removed = true;
    removedDuringDelivery.push_back(std::move(gone));
  }
}

void NotificationData::RemoveDelegate(const NotificationRegistration& pProbe) {
  for (size_t slot = 0; slot < Callbacks.size(); ++slot) {
    if (Callbacks[slot] && Callbacks[slot]->SameListener(pProbe)) {
      FreeSlot(slot);
      return;
    }
  }
}

void NotificationData::CountDown(void* pRecord, NotificationRegistration* pRegistration, size_t pSlot) {
  auto& self = *static_cast<NotificationData*>(pRecord);
  if (pRegistration->Count < 1) return;
  if (--pRegistration->Count == 0 && !pRegistration->removed && pSlot < self.Callbacks.size() &&
      self.Callbacks[pSlot].get() == pRegistration) {
    self.FreeSlot(pSlot);
  }
}

void NotificationData::Notify(const NotificationValues& pValues) {
  // Tested under the centre's lock (held by the caller), so a delivery running on another
  // thread through a handle makes this one wait instead of dropping it.
  if (notificationCount > 0) return;
  ++notificationCount;
  struct End {
    NotificationData& self;
    ~End() {
      --self.notificationCount;
      if (!self.removedDuringDelivery.empty()) self.removedDuringDelivery.clear();
    }
  } end{*this};

  // The snapshot keeps one entry per slot between deliveries (only its first `count` entries
  // mean anything), so the steady state writes entries and never grows or clears the list.
  const size_t slots = Callbacks.size();
  if (auxiliarCallbackList.size() < slots) auxiliarCallbackList.resize(slots);
  NotificationDeliveryEntry* entries = auxiliarCallbackList.data();
  size_t count = 0;
  for (size_t slot = 0; slot < slots; ++slot) {
    if (NotificationRegistration* registration = Callbacks[slot].get()) entries[count++] = {registration, slot};
  }
  // The snapshot does not move during the walk: listeners may add registrations (which only
  // touch Callbacks), and a nested delivery of this key returns at once.
  pValues.InvokeAll(entries, count, &NotificationData::CountDown, this);
}

int32_t NotificationData::ListenerCount() const {
  int32_t count = 0;
  for (const auto& registration : Callbacks) {
    if (registration) ++count;
  }
  return count;
}

std::string NotificationData::GetCurrentListeners() const {
  const int32_t count = ListenerCount();
  if (count == 0) return {};
  return "Notification " + key->ToString() + " has " + std::to_string(count) + " listeners.";
}

std::string NotificationData::GetAssertMessage(const NotificationRegistration& pListener,
                                               const std::vector<std::string>& pTypeNames) const {
  std::string text = "Delegate does not match with the sent notification with key '" + key->ToString() +
                     "'. Delegate params are " + GetDelegateParamsDebugString(pListener);
  if (pTypeNames.empty()) return text + ". Notification has no params.";
  text += ". Notification params: ";
  for (const auto& name : pTypeNames) text += "'" + name + "', ";
  text.resize(text.size() - 2);
  return text + ".";
}

std::string NotificationData::GetDelegateParamsDebugString(const NotificationRegistration& pListener) {
  return pListener.ParamsDebugString();
}

// --- Notification handle ------------------------------------------------------------------

void Notification::Deliver(const NotificationValues& pValues) const {
  if (!notificationData) throw std::logic_error("The notification handle is empty.");
  std::lock_guard<ReentrantLock> guard(*notificationData->lockObject);
  if (notificationData->disposed) ThrowDisposed();
  notificationData->Notify(pValues);
}

// --- NotificationCenter -------------------------------------------------------------------

NotificationCenter::NotificationCenter(IHeartbeat* pHeartbeat)
    : LockObj(std::make_shared<ReentrantLock>()),
      serial(NextCenterSerial()),
      mainThreadToken(ReentrantLock::ThreadToken()),
      heartbeat(pHeartbeat) {
  notificationTable.reserve(INITIAL_TABLE_SIZE);
  recordsInOrder.reserve(INITIAL_TABLE_SIZE);
  if (heartbeat != nullptr) {
    if (const auto* object = dynamic_cast<const engine::Object*>(heartbeat)) {
      heartbeatLife = object->LifeToken();
      heartbeatIsEngineObject = true;
    }
    heartbeat->SubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &NotificationCenter::OnUpdate));
  }
}

NotificationCenter::~NotificationCenter() {
  if (!disposed) Dispose();
}

void NotificationCenter::Create(IHeartbeat* pHeartbeat) {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_shared<NotificationCenter>(pHeartbeat);
}

std::shared_ptr<INotificationCenter> NotificationCenter::Instance() { return InstanceSlot(); }

void NotificationCenter::Destroy() {
  auto& slot = InstanceSlot();
  if (!slot) return;
  auto center = std::move(slot);
  slot.reset();
  center->Dispose();
}

void NotificationCenter::Inject(std::shared_ptr<INotificationCenter> pNotificationCenter) {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::move(pNotificationCenter);
}

bool NotificationCenter::IsMainThread() const { return !disposed && ReentrantLock::ThreadToken() == mainThreadToken; }

void NotificationCenter::ThrowIfDisposed() const {
  if (disposed) ThrowDisposed();
}

bool NotificationCenter::IsDisposed() const {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  return disposed;
}

inline NotificationData* NotificationCenter::FindRecord(const NotificationKeyBase& pKey) const {
  if (recordIndex.empty()) return nullptr;
  const size_t mask = recordIndex.size() - 1;
  for (size_t i = static_cast<uint32_t>(pKey.GetHashCode()) & mask;; i = (i + 1) & mask) {
    const IndexSlot& slot = recordIndex[i];
    if (slot.key == nullptr) return nullptr;
    if (slot.key->Equals(pKey)) return slot.record;
  }
}

void NotificationCenter::IndexRecord(NotificationData* pRecord) {
  if ((recordsInOrder.size() + 1) * 2 > recordIndex.size()) {
    std::vector<IndexSlot> grown(std::max<size_t>(recordIndex.size() * 2, 2 * INITIAL_TABLE_SIZE));
    recordIndex.swap(grown);
    for (NotificationData* record : recordsInOrder) IndexRecord(record);
  }
  const size_t mask = recordIndex.size() - 1;
  size_t i = static_cast<uint32_t>(pRecord->Key().GetHashCode()) & mask;
  while (recordIndex[i].key != nullptr) i = (i + 1) & mask;
  recordIndex[i] = IndexSlot{&pRecord->Key(), pRecord};
}

inline NotificationData* NotificationCenter::HintedRecord(const NotificationKeyBase& pKey, bool& pAbsent) const noexcept {
  // Records stay in recordsInOrder until Dispose, and a hint with this centre's serial was
  // written by this centre for an equal key: the position it names holds the key's record;
  // an absence noted at the present number of records still holds.
  pAbsent = false;
  const uint64_t hint = pKey.RecordHint();
  if (static_cast<uint32_t>(hint >> 32) != serial) return nullptr;
  const uint32_t position = static_cast<uint32_t>(hint);
  if ((position & ABSENT_HINT) != 0) {
    pAbsent = (position & ~ABSENT_HINT) == recordsInOrder.size();
    return nullptr;
  }
  return position < recordsInOrder.size() ? recordsInOrder[position] : nullptr;
}

inline NotificationData* NotificationCenter::GetNotificationData(const NotificationKeyBase& pKey, bool pAddNew) {
  bool absent = false;
  if (NotificationData* hinted = HintedRecord(pKey, absent)) return hinted;
  if (absent && !pAddNew) return nullptr;
  return LookUpRecord(pKey, pAddNew);
}

NotificationData* NotificationCenter::LookUpRecord(const NotificationKeyBase& pKey, bool pAddNew) {
  NotificationData* found = FindRecord(pKey);
  if (found == nullptr) {
    if (!pAddNew) {
      const size_t records = recordsInOrder.size();
      if (records < ABSENT_HINT) pKey.SetRecordHint(uint64_t{serial} << 32 | ABSENT_HINT | records);
      return nullptr;
    }
    auto record = std::make_shared<NotificationData>(LockObj, pKey);
    found = record.get();
    found->position = static_cast<uint32_t>(recordsInOrder.size());
    notificationTable.emplace(&found->Key(), std::move(record));
    IndexRecord(found);
    recordsInOrder.push_back(found);
  }
  if (found->position < ABSENT_HINT) pKey.SetRecordHint(uint64_t{serial} << 32 | found->position);
  return found;
}

Notification NotificationCenter::GetNotification(const NotificationKeyBase& pKey) {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  ThrowIfDisposed();
  GetNotificationData(pKey, true);
  const auto& record = notificationTable.find(&pKey)->second;
  return Notification{record->KeyPointer(), record};
}

void NotificationCenter::AddDelegate(const NotificationKeyBase& pKey,
                                     std::unique_ptr<NotificationRegistration> pRegistration) {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  ThrowIfDisposed();
  GetNotificationData(pKey, true)->AddDelegate(std::move(pRegistration));
}

void NotificationCenter::RemoveDelegate(const NotificationKeyBase& pKey, const NotificationRegistration& pProbe) {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  ThrowIfDisposed();
  if (auto record = GetNotificationData(pKey, false)) record->RemoveDelegate(pProbe);
}

void NotificationCenter::DeliverAndMirror(const NotificationKeyBase& pKey, NotificationData* pRecord,
                                          const NotificationValues& pValues,
                                          const std::optional<NotificationMetaData>* pData) {
  struct Depth {
    NotificationCenter& self;
    explicit Depth(NotificationCenter& pSelf) : self(pSelf) { ++self.deliveryDepth; }
    ~Depth() {
      if (--self.deliveryDepth == 0) self.releasedDuringDelivery.clear();
    }
  } depth(*this);
  if (pRecord != nullptr) pRecord->Notify(pValues);
  Mirror(pKey, pValues, pData);
}

inline void NotificationCenter::Mirror(const NotificationKeyBase& pKey, const NotificationValues& pValues,
                                       const std::optional<NotificationMetaData>* pData) {
  // Most names have no variables (or there is no database): answered here, without the call.
  if (!ScriptableVariableDatabase::MayMirror(pKey.GetOriginalHashCode())) return;
  static const std::optional<NotificationMetaData> none;
  pValues.Mirror(pKey, pData != nullptr ? *pData : none);
}

void NotificationCenter::RaiseNotification(const NotificationKeyBase& pKey, const NotificationValues& pValues,
                                           const std::optional<NotificationMetaData>* pData) {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  // The main thread's token is 0 once disposed, so a disposed centre goes on to the throw.
  if (ReentrantLock::ThreadToken() == mainThreadToken) {
    if (NotificationData* record = GetNotificationData(pKey, false)) {
      DeliverAndMirror(pKey, record, pValues, pData);
    } else {
      // No record to walk: a Dispose made by a variable's listener has nothing here to keep alive.
      Mirror(pKey, pValues, pData);
    }
    return;
  }
  ThrowIfDisposed();
  Enqueue(pKey, pValues, pData);
}

void NotificationCenter::Enqueue(const NotificationKeyBase& pKey, const NotificationValues& pValues,
                                 const std::optional<NotificationMetaData>* pData) {
  // Off the main thread: queued with copies of the key and the values; the record is looked
  // up when the heartbeat delivers, so listeners registered by then hear it.
  QueuedNotification queued;
  // The record's own key when there is one: no string is copied.
  NotificationData* record = GetNotificationData(pKey, false);
  queued.key = record != nullptr ? record->KeyPointer() : std::make_shared<StoredKey>(pKey);
  queued.values = pValues.Clone();
  if (pData != nullptr) {
    queued.data = *pData;
    queued.hasData = true;
  }
  MainThreadDelegates.push_back(std::move(queued));
}

void NotificationCenter::OnUpdate() {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  if (disposed) return;
  while (!MainThreadDelegates.empty()) {
    NotificationData* record = GetNotificationData(*MainThreadDelegates.front().key, false);
    // A queued notification is never dropped as a nested one: if its key is being delivered
    // (an update run from inside a listener), it and the rest wait for the next heartbeat.
    if (record != nullptr && record->IsDelivering()) return;
    // Taken out before it runs: a listener that throws leaves the rest queued for the next
    // heartbeat, and this one is not delivered twice.
    QueuedNotification queued = std::move(MainThreadDelegates.front());
    MainThreadDelegates.pop_front();
    DeliverAndMirror(*queued.key, record, *queued.values, queued.hasData ? &queued.data : nullptr);
    if (disposed) return;
  }
}

void NotificationCenter::Dispose() {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  if (disposed) return;
  disposed = true;
  for (NotificationData* record : recordsInOrder) record->disposed = true;
  if (deliveryDepth > 0) {
    // Called from a listener: the running deliveries still walk their records.
    for (auto& [key, record] : notificationTable) releasedDuringDelivery.push_back(record);
  }
  notificationTable.clear();
  recordIndex.clear();
  recordsInOrder.clear();
  MainThreadDelegates.clear();
  mainThreadToken = 0;
  if (heartbeat != nullptr && (!heartbeatIsEngineObject || !heartbeatLife.expired())) {
    heartbeat->UnsubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &NotificationCenter::OnUpdate));
  }
  heartbeat = nullptr;
}

std::string NotificationCenter::GetAllListeners() const {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  std::string text;
  for (const NotificationData* record : recordsInOrder) {
    std::string line = record->GetCurrentListeners();
    if (!line.empty()) text += line + "\r";
  }
  return text;
}

std::string NotificationCenter::GetLeakReport() const {
  std::string listeners = GetAllListeners();
  return listeners.empty() ? std::string() : "Leaking Notification Listeners\n" + listeners;
}

size_t NotificationCenter::QueuedCount() const {
  std::lock_guard<ReentrantLock> guard(*LockObj);
  return MainThreadDelegates.size();
}

}  // namespace vyk::library
