#pragma once
// EnsureInterfaceAttribute: the editor-time rule of a field that an object assigned to it must
// implement a given interface. Nothing in the client reads it; tools and tests that validate
// scene settings call Check.
//
// Guarantees:
//   - InterfaceType is the interface named at construction or by the last SetInterfaceType.
//   - IsSatisfiedBy is true for an empty field and for an object that implements the
//     interface (a dynamic cast), false for any other object. Check throws
//     std::invalid_argument naming the interface when the rule is broken.
//
//   auto rule = EnsureInterfaceAttribute::For<IHeartbeat>();
//   rule.Check(assignedComponent);

#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/Value.h"
#include "platform/engine/Object.h"

namespace vyk::library {

class EnsureInterfaceAttribute {
 public:
  template <class TInterface>
  static EnsureInterfaceAttribute For() {
    EnsureInterfaceAttribute attribute;
    attribute.SetInterfaceType<TInterface>();
    return attribute;
  }

  const TypeId& InterfaceType() const noexcept { return interfaceType; }
  template <class TInterface>
  void SetInterfaceType() {
    static_assert(std::is_polymorphic_v<TInterface>, "an interface is a polymorphic class");
    interfaceType = TypeIdOf<TInterface>();
    implements = [](const engine::Object* pObject) { return dynamic_cast<const TInterface*>(pObject) != nullptr; };
  }

  bool IsSatisfiedBy(const engine::Object* pAssigned) const {
    return pAssigned == nullptr || (implements != nullptr && implements(pAssigned));
  }
  void Check(const engine::Object* pAssigned) const {
    if (!IsSatisfiedBy(pAssigned)) {
      const std::string name = interfaceType.name.empty() ? std::string("the required interface")
                                                          : std::string(interfaceType.name);
      throw std::invalid_argument("The assigned object does not implement " + name + ".");
    }
  }

 private:
  EnsureInterfaceAttribute() = default;

  TypeId interfaceType;
  bool (*implements)(const engine::Object*) = nullptr;
};

}  // namespace vyk::library
