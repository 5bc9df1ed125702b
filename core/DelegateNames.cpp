#include "core/DelegateNames.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "log/Demangle.h"

namespace vyk::library::delegatenames {
namespace {

// The name without its parameter list and qualifiers: "ns::F(int) const" -> "ns::F".
std::string_view WithoutParameters(std::string_view pName) {
  int depth = 0;
  for (size_t i = 0; i < pName.size(); ++i) {
    const char c = pName[i];
    if (c == '<' || c == '[' || c == '{') ++depth;
    if (c == '>' || c == ']' || c == '}') --depth;
    if (c == '(' && depth == 0) {
      // "(anonymous namespace)" is part of a scope, not a parameter list.
      constexpr std::string_view kAnonymous = "(anonymous namespace)";
      if (pName.substr(i, kAnonymous.size()) == kAnonymous) {
        i += kAnonymous.size() - 1;
        continue;
      }
      return pName.substr(0, i);
    }
  }
  return pName;
}

std::string AddressText(const void* pAddress) {
  char text[32];
  std::snprintf(text, sizeof(text), "%p", pAddress);
  return text;
}

}  // namespace

std::string TypeName(const std::type_info& pType) { return vyk::Demangle(pType.name()); }

std::string FunctionAt(const void* pAddress) {
  Dl_info info{};
  if (pAddress == nullptr || dladdr(pAddress, &info) == 0 || info.dli_sname == nullptr) return {};
  if (info.dli_saddr != pAddress) return {};  // inside another function: not its name
  return std::string(WithoutParameters(vyk::Demangle(info.dli_sname)));
}

std::pair<std::string_view, std::string_view> SplitLast(std::string_view pQualified) {
  int depth = 0;
  size_t split = std::string_view::npos;
  for (size_t i = 0; i + 1 < pQualified.size(); ++i) {
    const char c = pQualified[i];
    if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
    if (c == '>' || c == ')' || c == ']' || c == '}') --depth;
    if (depth == 0 && c == ':' && pQualified[i + 1] == ':') {
      split = i;
      ++i;
    }
  }
  if (split == std::string_view::npos) return {std::string_view{}, pQualified};
  return {pQualified.substr(0, split), pQualified.substr(split + 2)};
}

std::string ForMember(std::string_view pQualifiedType, std::string_view pFunction) {
  const auto [space, type] = SplitLast(pQualifiedType);
  std::string text;
  text.reserve(space.size() + type.size() + pFunction.size() + 2);
  text.append(space).append(".").append(type).append(".").append(pFunction);
  return text;
}

std::string ForFunction(std::string_view pQualifiedFunction) {
  const auto [scope, function] = SplitLast(pQualifiedFunction);
  return ForMember(scope, function);
}

std::string ForFunctionAt(const void* pAddress) {
  const std::string qualified = FunctionAt(pAddress);
  if (qualified.empty()) return "..function@" + AddressText(pAddress);
  return ForFunction(qualified);
}

std::string MemberFunctionName(const void* pMethodBytes, const void* pObject) {
  // Itanium C++ ABI: {function address or 1 + vtable offset, this adjustment}.
  uintptr_t pointer = 0;
  std::ptrdiff_t adjustment = 0;
  std::memcpy(&pointer, pMethodBytes, sizeof(pointer));
  std::memcpy(&adjustment, static_cast<const char*>(pMethodBytes) + sizeof(pointer), sizeof(adjustment));
  const void* function = reinterpret_cast<const void*>(pointer);
  if ((pointer & 1U) != 0) {
    if (pObject == nullptr) return {};
    const char* self = static_cast<const char*>(pObject) + adjustment;
    const char* vtable = nullptr;
    std::memcpy(&vtable, self, sizeof(vtable));
    std::memcpy(&function, vtable + (pointer - 1), sizeof(function));
  }
  const std::string qualified = FunctionAt(function);
  if (qualified.empty()) return "function@" + AddressText(function);
  return std::string(SplitLast(qualified).second);
}

std::string_view FixedMemberName(std::string_view pSignature) {
  constexpr std::string_view kMarker = "M = &";
  size_t start = pSignature.find(kMarker);
  if (start == std::string_view::npos) return {};
  start += kMarker.size();
  size_t end = start;
  int depth = 0;
  while (end < pSignature.size()) {
    const char c = pSignature[end];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth < 0 || (depth == 0 && (c == ']' || c == ';' || c == ','))) break;
    ++end;
  }
  return SplitLast(pSignature.substr(start, end - start)).second;
}

}  // namespace vyk::library::delegatenames
