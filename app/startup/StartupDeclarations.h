#pragma once
// The start-up and reset declarations of one class, written as an explicit table next to it
// (the client has no reflection), and their view bound to one object.
//
// A class that declares jobs or reset callbacks lists its declared methods once, in
// declaration order, in a static table, names its full type with VYK_TYPE_NAME, and
// implements IDeclaresStartupMethods with DeclarationsOf(*this):
//
//   class UserManager : public BaseGameManager {
//    public:
//     static const std::vector<MethodDeclaration<UserManager>>& StartupMethods() {
//       static const std::vector<MethodDeclaration<UserManager>> table = {
//           {"InitializeManager", &UserManager::InitializeManager,
//            InitializingMethodAttribute(InitializingFlag::BlockingManager, 1)},
//           {"ResetManager", &UserManager::ResetManager, std::nullopt,
//            ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
//       };
//       return table;
//     }
//     StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
//     void InitializeManager();
//     void ResetManager();
//   };
//   VYK_TYPE_NAME(UserManager, "VYK.Quillon.UserManager")
//
// The body kind follows the method's type: a method returning nothing is a plain body (a
// synchronous job), a method returning an engine::Routine is a routine body (a routine job,
// never a reset callback). Methods of other shapes cannot be put in a table. A derived
// class lists the inherited methods it wants registered in its own table; DeclarationsOf
// always names the class it is called with, so the default job names come from the
// object's own class.
//
// The bound bodies are member delegates that do not own the object: the object must outlive
// the start-up manager's use of them (services live as long as the process).

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/startup/InitializingMethodAttribute.h"
#include "core/Delegate.h"
#include "core/TypeName.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

using PlainMethodBody = library::Delegate<void()>;
using RoutineMethodBody = library::Delegate<engine::Routine()>;

// One declared method of a class T.
template <class T>
struct MethodDeclaration {
  using PlainMethod = void (T::*)();
  using RoutineMethod = engine::Routine (T::*)();

  std::string_view MethodName;
  std::variant<PlainMethod, RoutineMethod> Method;
  std::optional<InitializingMethodAttribute> Initializing;
  std::optional<ResettingMethodAttribute> Resetting;
};

// One declared method bound to its object.
struct DeclaredMethod {
  std::string MethodName;
  PlainMethodBody Plain;      // set when the method returns nothing
  RoutineMethodBody Routine;  // set when the method returns a routine
  std::optional<InitializingMethodAttribute> Initializing;
  std::optional<ResettingMethodAttribute> Resetting;

  bool IsRoutine() const { return static_cast<bool>(Routine); }
};

// The declarations of one object: the full name of its own class ("VYK.Quillon.UserManager",
// or a bare class name for a class outside any namespace) and its declared methods in
// declaration order.
struct StartupDeclarations {
  std::string TypeFullName;
  std::vector<DeclaredMethod> Methods;
};

// An object whose declarations the start-up manager can register.
class IDeclaresStartupMethods {
 public:
  virtual ~IDeclaresStartupMethods() = default;
  virtual StartupDeclarations GetStartupDeclarations() = 0;
};

// The declarations of T's table bound to pInstance, named after T.
template <class T>
StartupDeclarations DeclarationsOf(T& pInstance, const std::vector<MethodDeclaration<T>>& pTable) {
  StartupDeclarations result;
  result.TypeFullName = std::string(library::TypeNameOf<T>());
  result.Methods.reserve(pTable.size());
  for (const MethodDeclaration<T>& declaration : pTable) {
    DeclaredMethod method;
    method.MethodName = std::string(declaration.MethodName);
    if (const auto* plain = std::get_if<typename MethodDeclaration<T>::PlainMethod>(&declaration.Method)) {
      method.Plain = PlainMethodBody::From(&pInstance, *plain);
    } else {
      method.Routine =
          RoutineMethodBody::From(&pInstance, std::get<typename MethodDeclaration<T>::RoutineMethod>(declaration.Method));
    }
    method.Initializing = declaration.Initializing;
    method.Resetting = declaration.Resetting;
    result.Methods.push_back(std::move(method));
  }
  return result;
}

template <class T>
StartupDeclarations DeclarationsOf(T& pInstance) {
  return DeclarationsOf(pInstance, T::StartupMethods());
}

}  // namespace vyk::quillon
