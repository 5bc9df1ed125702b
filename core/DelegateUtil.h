#pragma once
// DelegateUtil: diagnostics that list the subscribers of events as text and call them one
// by one with their names set up for profiling. Lives in core so the bus can use it.
//
// A subscriber is named "<namespace>.<type>.<function>" (Delegate::Name): the type of the
// object it calls and the member's name, e.g. "vyk::ui.HudView.OnGold"; a function object
// reads "<its type>.operator()", a free function "<its scope>.<its name>".
//
// Listing format (the leak reports are built from it):
//   "Delegate List for <name>\n" then one "\t<delegate string>\n" per subscriber.

#include <string>
#include <vector>

#include "core/Delegate.h"

namespace vyk::library {

class DelegateUtil {
 public:
  // One event's subscribers (already described) and its name.
  struct DelegateAndName {
    std::vector<std::string> multicastDelegate;
    std::string delegateName;
  };

  template <class Sig>
  static std::string GetDelegateString(const Delegate<Sig>& pDelegate) {
    std::string builder;
    return GetDelegateString(pDelegate, builder);
  }
  template <class Sig>
  static std::string GetDelegateString(const Delegate<Sig>& pDelegate, std::string& pBuilder) {
    pBuilder += Describe(pDelegate);
    return pBuilder;
  }

  template <class Sig>
  static std::string Describe(const Delegate<Sig>& pDelegate) {
    return pDelegate.Name();
  }

  template <class Sig>
  static std::vector<std::string> DescribeAll(const std::vector<Delegate<Sig>>& pInvocationList) {
    std::vector<std::string> result;
    result.reserve(pInvocationList.size());
    for (const auto& d : pInvocationList) result.push_back(Describe(d));
    return result;
  }

  // The listing of one event's subscribers; the empty string when there are none.
  template <class Sig>
  static std::string GetDelegateListText(const std::vector<Delegate<Sig>>& pInvocationList,
                                         const std::string& pEventName = {}) {
    std::string builder;
    return GetDelegateListText(DescribeAll(pInvocationList), pEventName, builder);
  }
  static std::string GetDelegateListText(const std::vector<std::string>& pDescriptions,
                                         const std::string& pEventName, std::string& pBuilder);

  template <class Sig>
  static DelegateAndName MakeDelegateAndName(const std::vector<Delegate<Sig>>& pInvocationList,
                                             std::string pName) {
    return DelegateAndName{DescribeAll(pInvocationList), std::move(pName)};
  }

  // The non-empty listings joined by "\n"; events without subscribers are left out.
  static std::string GetAllDelegateListText(const std::vector<DelegateAndName>& pDelegates);

  // Writes the delegate's string into the builder, then calls it. Errors reach the caller.
  template <class R, class... Args>
  static R ProfileDelegate(const Delegate<R(Args...)>& pDelegate, std::string& pBuilder, Args... pArgs) {
    GetDelegateString(pDelegate, pBuilder);
    return pDelegate(pArgs...);
  }

  // For each subscriber in order: empties the builder, then profiles it.
  template <class... Args>
  static void ProfileMulticastDelegate(const std::vector<Delegate<void(Args...)>>& pInvocationList,
                                       std::string& pBuilder, const std::string& /*pGroupName*/,
                                       Args... pArgs) {
    for (const auto& d : pInvocationList) {
      pBuilder.clear();
      ProfileDelegate(d, pBuilder, pArgs...);
    }
  }
};

}  // namespace vyk::library
