#pragma once
// NotificationBloatTestGenerator: writes the source of a stress test for the notification bus:
// generated data types and one notification key per combination of them, with the code that
// registers a listener on every key and raises every key once. A development tool: the
// program never runs it; NotificationCenterBloatTest::GenerateFile writes its output.
//
// Data types (GenerateDatatypes, numbered i from 0 in each call): "MyStruct<i>" for Struct,
// "MyClass<i>" for Class and System; each with one instantiation example, an expression that
// makes a default value of it ("std::make_shared<MyClass0>()" for a Class, carried as
// std::shared_ptr<MyClass0>; "MyStruct0{}" for a Struct and "MyClass0{}" for a System type, carried
// by value). A System type names a type that exists already: it gets no declaration.
//
// The text (GenerateBloatTestFile), C++ with tabs for indentation:
//   #include "platform/engine/EngineLog.h"
//   #include "core/INotificationCenter.h"
//   <empty line>
//   namespace BloatTest {
//   <one declaration per type in list order, each followed by a line break: for the type at list
//    position p (from 1), "\tstruct <name> {", then p fields (1 with pKeepOneMember)
//    "\t\tint32_t <base>_<i>;" (base lonelyInt for classes, poorInt for structs), then "\t};";
//    a System type writes the line break alone>
//   <two empty lines>
//   \tstruct BloatTestNotifications {
//   \t\tstatic inline const <std::string | vyk::library::NotificationKey<T1, T2>> NOTIFICATION_<n> =
//       "notification_key_<n>";                                  (one line per key)
//   <two empty lines>
//   \t\tstatic void RegisterForNotifications(vyk::library::INotificationCenter& pCenter) {
//   \t\t\tpCenter.AddListenerAction<T1, T2>(NOTIFICATION_<n>, [](T1 pParam0, T2 pParam1) { ... });   (String)
//   \t\t\tpCenter.AddListener(NOTIFICATION_<n>, [](T1 pParam0, T2 pParam1) { ... });                 (NewKey)
//   \t\t}
//   <two empty lines>
//   \t\tstatic void NotifyAll(vyk::library::INotificationCenter& pCenter) {
//   \t\t\tpCenter.Notify(vyk::library::NotificationKey<T1, T2>(NOTIFICATION_<n>), <example>, <example>);   (String)
//   \t\t\tpCenter.Notify(NOTIFICATION_<n>, <example>, <example>);                                        (NewKey)
//   \t\t}
//   \t};
//   }                                                            (no line break at the end)
// A listener's body is "vyk::engine::EngineLog::DeviceDebugLog("Received notification <n>");".
//
// Combinations, numbered n from 1: every type alone, then every pair, then every triple, each size
// in lexicographic order of list positions; within a combination the types are written last
// chosen first (the pair of the first and third type gives third, first). t types give
// t + t(t-1)/2 + t(t-1)(t-2)/6 keys. Each run resets the run state (key type, member switch, key
// count), so ids start at 1 in every file; the examples are drawn at each run from a class-wide
// generator seeded from the clock.
//
// Single-threaded use only: the run state is static and shared.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::library {

enum class BloatDataSubtype : int32_t { Class = 0, Struct = 1, System = 2 };
enum class BloatKeyType : int32_t { String = 0, NewKey = 1 };

std::string_view BloatDataSubtypeName(BloatDataSubtype pSubtype) noexcept;
std::string_view BloatKeyTypeName(BloatKeyType pKeyType) noexcept;

// One generated data type: its kind, its name as the text writes it and the expressions that each
// make a value of it.
struct BloatDataType {
  BloatDataSubtype subtype = BloatDataSubtype::Class;
  std::string name;
  std::vector<std::string> instantiationExamples;

  // One of the examples, chosen uniformly at random (empty without examples).
  std::string GetRandomInstantiation() const;
};

class NotificationBloatTestGenerator {
 public:
  using Subtype = BloatDataSubtype;
  using KeyType = BloatKeyType;
  using DataType = BloatDataType;

  static constexpr std::string_view NOTIFICATION_VARIABLE_PREFIX = "NOTIFICATION_";
  static constexpr std::string_view NOTIFICATION_CLASS_NAME = "BloatTestNotifications";

  NotificationBloatTestGenerator() = delete;

  // A new, empty list of data types.
  static std::vector<BloatDataType> GetDatatypeList() { return {}; }

  // Appends pQuantity data types of the kind to pOutput (none for pQuantity < 1).
  static void GenerateDatatypes(BloatDataSubtype pSubtype, int32_t pQuantity, std::vector<BloatDataType>& pOutput);

  static std::string GenerateBloatTestFile(const std::vector<BloatDataType>& pDataTypeList, BloatKeyType pKeyType,
                                           bool pKeepOneMember);

  // The state of the last run.
  static int32_t NotificationKeyCount() { return notificationKeyCount; }

 private:
  static inline int32_t notificationKeyCount = 0;
  static inline BloatKeyType keyType = BloatKeyType::String;
  static inline bool keepOneMemberInDatatype = false;
};

}  // namespace vyk::library
