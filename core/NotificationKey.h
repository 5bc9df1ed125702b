#pragma once
// NotificationKey<T...>: the name of one notification of the bus and the types of the values
// that travel with it. NotificationKey<> is the plain key (no value); NotificationKey<T>,
// <T1,T2> and <T1,T2,T3> carry one to three values.
//
// Guarantees:
//   - A key is made only from a string, by implicit conversion, and never changes after.
//   - The identity of a key is its internal value: the bare name for a plain key, and
//     name + "<" + the parameter types' full names joined by "," + ">" for a typed key
//     ("MAP_CAMERA_MOVE_TO_CELL<VYK.Library.Point2D>"). Two keys are the same notification
//     exactly when their internal values are equal, compared ordinally (case-sensitive); the
//     key's class plays no part, so a plain key made from a typed key's whole internal value
//     equals that typed key.
//   - The hash of the internal value is computed once, when the key is made; lookups hash no
//     string.
//   - Keys are immutable and may be read from any thread. The one mutable part is a hint the
//     bus keeps in the key (which record a centre holds for it), so that raising through the
//     same key object looks nothing up; it never changes what the key is or equals, and a
//     copy starts without it.
//
// Parameter type names come from the core type-name trait (core/TypeName.h), extended here
// for the shapes notifications carry: a pointer or shared pointer to T is written with T's own
// name; std::vector<T> as "System.Collections.Generic.List`1[[<T>]]"; Value (any object) as
// "System.Object"; a dictionary of strings to values (ValueDictionary) as
// "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]".
//
//   const NotificationKey<Point2D> MOVE_TO_CELL = "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL";
//   MOVE_TO_CELL.InternalValue();  // "...MAP_CAMERA_MOVE_TO_CELL<VYK.Library.Point2D>"
//   MOVE_TO_CELL.OriginalValue();  // "...MAP_CAMERA_MOVE_TO_CELL"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/TypeName.h"
#include "core/Value.h"

namespace vyk::library {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

// The full name a notification key writes for a parameter of type T.
template <class T>
std::string NotificationTypeName() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<U>) {
    return NotificationTypeName<std::remove_pointer_t<U>>();
  } else if constexpr (detail::IsSharedPtr<U>::value) {
    return NotificationTypeName<typename U::element_type>();
  } else if constexpr (std::is_same_v<U, Value>) {
    return "System.Object";
  } else if constexpr (std::is_same_v<U, ValueDictionary>) {
    return "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]";
  } else if constexpr (detail::IsVector<U>::value) {
    return "System.Collections.Generic.List`1[[" + NotificationTypeName<typename U::value_type>() + "]]";
  } else {
    return std::string(TypeNameOf<U>());
  }
}

class NotificationKeyBase {
 public:
  virtual ~NotificationKeyBase() = default;

  const std::string& InternalValue() const noexcept { return internalValue; }
  const std::string& OriginalValue() const noexcept { return originalValue; }
  int32_t GetHashCode() const noexcept { return hashCode; }
  // HashOf(OriginalValue()), cached: the variable database's look-up filter uses it.
  int32_t GetOriginalHashCode() const noexcept { return originalHashCode; }
  const std::string& ToString() const noexcept { return internalValue; }

  // False for a missing key; otherwise ordinal equality of the internal values.
  bool Equals(const NotificationKeyBase* pNotificationObj) const noexcept {
    return pNotificationObj != nullptr && Equals(*pNotificationObj);
  }
  bool Equals(const NotificationKeyBase& pNotificationObj) const noexcept {
    return hashCode == pNotificationObj.hashCode && internalValue == pNotificationObj.internalValue;
  }
  friend bool operator==(const NotificationKeyBase& a, const NotificationKeyBase& b) noexcept { return a.Equals(b); }

  // The string hash the keys cache (32 bits, FNV-1a over the UTF-8 bytes).
  static int32_t HashOf(std::string_view pText) noexcept;

  // The bus's record hint: 0, or a value one centre stored for this key (its own serial in the
  // high half, where it keeps the key's record in the low half). A centre trusts a hint only
  // when it carries its own serial; any centre may overwrite it, from any thread.
  uint64_t RecordHint() const noexcept { return recordHint.load(std::memory_order_relaxed); }
  void SetRecordHint(uint64_t pHint) const noexcept { recordHint.store(pHint, std::memory_order_relaxed); }

 protected:
  NotificationKeyBase() = default;
  NotificationKeyBase(const NotificationKeyBase& pOther)
      : internalValue(pOther.internalValue),
        originalValue(pOther.originalValue),
        hashCode(pOther.hashCode),
        originalHashCode(pOther.originalHashCode) {}
  NotificationKeyBase& operator=(const NotificationKeyBase& pOther) {
    if (this != &pOther) {
      internalValue = pOther.internalValue;
      originalValue = pOther.originalValue;
      hashCode = pOther.hashCode;
      originalHashCode = pOther.originalHashCode;
      recordHint.store(0, std::memory_order_relaxed);
    }
    return *this;
  }
  void Init(std::string pInternalValue, std::string pOriginalValue) {
    internalValue = std::move(pInternalValue);
    originalValue = std::move(pOriginalValue);
    hashCode = HashOf(internalValue);
    originalHashCode = HashOf(originalValue);
  }

 private:
  std::string internalValue;
  std::string originalValue;
  int32_t hashCode = 0;
  int32_t originalHashCode = 0;
  mutable std::atomic<uint64_t> recordHint{0};
};

template <class... T>
class NotificationKey final : public NotificationKeyBase {
  static_assert(sizeof...(T) <= 3, "a notification carries at most three values");

 public:
  // The implicit conversion from a string: the only way to make a key.
  NotificationKey(std::string_view pValue) { Init(MakeInternal(pValue), std::string(pValue)); }  // NOLINT
  NotificationKey(const char* pValue) : NotificationKey(std::string_view(pValue)) {}             // NOLINT
  NotificationKey(const std::string& pValue) : NotificationKey(std::string_view(pValue)) {}      // NOLINT

  // The internal value of a key named pName with these parameter types.
  static std::string MakeInternal(std::string_view pName) {
    std::string result(pName);
    if constexpr (sizeof...(T) > 0) {
      result += '<';
      bool first = true;
      ((result += (first ? "" : ","), result += NotificationTypeName<T>(), first = false), ...);
      result += '>';
    }
    return result;
  }
};

// Hashing and equality for maps keyed by keys: the cached hash, the ordinal internal value.
struct NotificationKeyHash {
  std::size_t operator()(const NotificationKeyBase& pKey) const noexcept {
    return static_cast<std::size_t>(static_cast<uint32_t>(pKey.GetHashCode()));
  }
};

// The keys of the screen, widget and tutorial notifications.
struct NotificationKeys {
  static constexpr std::string_view PREFIX = "VYK.Quillon.ScriptingEventsNotifications.";
  static const NotificationKey<std::string> ON_SCREEN_WINDOW_OPENED;
  static const NotificationKey<std::string> ON_SCREEN_WINDOW_CLOSED;
  static const NotificationKey<std::string> ON_SCREEN_WINDOW_TOPLAYER;
  static const NotificationKey<std::string> ON_WIDGET_OPENED;
  static const NotificationKey<std::string> ON_WIDGET_CLOSED;
  static const NotificationKey<std::string> ON_WIDGET_EVENT;
  static const NotificationKey<int32_t> ON_CONSUMABLE_USED;
  static const NotificationKey<> ON_SKIP_CURRENT_TUTORIAL;
};

}  // namespace vyk::library
