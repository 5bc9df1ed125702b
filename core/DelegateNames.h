#pragma once
// Readable names of what a delegate calls, for the subscriber listings of DelegateUtil.
//
// A name reads "<namespace>.<type>.<function>": the namespace and the name of the target's
// type (as C++ spells them, "vyk::library" and "Hud") and the function's own name. The names
// come from the compiler's type information and, for functions bound at run time, from the
// program's symbol table; executables are linked with their symbols exported so that they can
// be found. A function whose symbol cannot be found is named by its address.

#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace vyk::library::delegatenames {

// The readable spelling of a type ("vyk::library::Hud").
std::string TypeName(const std::type_info& pType);

// The qualified name of the function at an address, without its parameter list
// ("vyk::library::Hud::OnGold"); empty when no symbol covers the address.
std::string FunctionAt(const void* pAddress);

// Splits a qualified name at its last top-level "::" (nothing inside <>, (), [] or {} counts):
// {"vyk::library", "Hud"} for "vyk::library::Hud", {"", "Hud"} for "Hud".
std::pair<std::string_view, std::string_view> SplitLast(std::string_view pQualified);

// "<namespace>.<type>.<function>" for a member of the qualified type.
std::string ForMember(std::string_view pQualifiedType, std::string_view pFunction);

// For a free function: its scope stands for the declaring type.
std::string ForFunction(std::string_view pQualifiedFunction);
// The same for the function at an address; one without a symbol reads "..function@<address>".
std::string ForFunctionAt(const void* pAddress);

// The function a member-function pointer names, given its bytes (the Itanium C++ ABI's two
// words) and, for a virtual one, the live object it is called on. Empty when unknown.
std::string MemberFunctionName(const void* pMethodBytes, const void* pObject);

// The member named by a compile-time member pointer, read from the compiler's spelling of
// Signature<M>() ("... [with auto M = &ns::Hud::OnGold]").
std::string_view FixedMemberName(std::string_view pSignature);

template <auto M>
constexpr const char* Signature() {
  return __PRETTY_FUNCTION__;
}

}  // namespace vyk::library::delegatenames
