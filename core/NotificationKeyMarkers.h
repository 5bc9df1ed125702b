#pragma once
// The markers of notification keys and of key-holding classes. They carry data for tools (the
// scene editor's key picker) and for ReflectionUtility's field filler; they have no behaviour
// of their own.
//
//   NotificationKeyContainerAttribute  a key-holding class whose keys the key picker offers;
//                                      isForTest, isForExample (in that order)
//   PickableNotificationKey            a string field of a scene component edited with the
//                                      key picker instead of free text
//   AutoInjectNotificationKey          a key field that ReflectionUtility::AutoInjectFieldVariable
//                                      fills with a key of the field's own key class
//   AutoInjectClassName                a string field that the filler fills with its class's
//                                      full name
//
// A field carries a marker through its registration in its class's reflection table
// (core/ReflectionUtility.h). The key containers are listed once, in KeyContainers().

#include <span>
#include <string_view>

namespace vyk::library {

struct NotificationKeyContainerAttribute {
  bool isForTest = false;
  bool isForExample = false;
};

struct PickableNotificationKey {};
struct AutoInjectNotificationKey {};
struct AutoInjectClassName {};

// One key-holding class marked as a key container, with its marker data.
struct NotificationKeyContainer {
  std::string_view className;
  NotificationKeyContainerAttribute attribute;
};

// The classes marked as key containers, in a fixed order: the eight game containers (both
// flags false), then the self-check keys of the sender (isForTest).
std::span<const NotificationKeyContainer> KeyContainers() noexcept;

}  // namespace vyk::library
