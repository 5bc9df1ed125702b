#pragma once
// TypeId: the identity of a C++ type as the service container keys it.
//
// TypeId::Of<T>() is the address of a static that exists once per type (an
// inline template variable, so one address across every translation unit and
// library), with cv-qualifiers stripped. It never depends on RTTI or on names:
// two TypeIds are equal exactly when they were made from the same type.
//
// DebugName() is a compiler-made spelling for error messages only. It is not
// stable across compilers and is never an observable name; the client's
// observable full type names come from the core type-name trait.

#include <compare>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

namespace vyk::di {

namespace detail {

struct TypeTag {
  std::string_view (*debugName)();
};

template <class T>
std::string_view PrettyTypeName() {
  // "... [with T = Foo; ...]" or "... [with T = Foo]"
  const std::string_view pretty = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  const auto begin = pretty.find(marker);
  if (begin == std::string_view::npos) return pretty;
  const auto from = begin + marker.size();
  const auto end = pretty.find_first_of(";]", from);
  return pretty.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

template <class T>
inline constexpr TypeTag kTypeTag{&PrettyTypeName<T>};

}  // namespace detail

class TypeId {
 public:
  template <class T>
  static TypeId Of() {
    return TypeId(&detail::kTypeTag<std::remove_cv_t<T>>);
  }

  std::string_view DebugName() const { return tag_->debugName(); }

  friend bool operator==(TypeId pA, TypeId pB) { return pA.tag_ == pB.tag_; }
  friend std::strong_ordering operator<=>(TypeId pA, TypeId pB) {
    // std::less gives a total order on unrelated pointers.
    if (pA.tag_ == pB.tag_) return std::strong_ordering::equal;
    return std::less<const detail::TypeTag*>()(pA.tag_, pB.tag_) ? std::strong_ordering::less
                                                                   : std::strong_ordering::greater;
  }

  std::size_t Hash() const { return std::hash<const void*>()(tag_); }

 private:
  explicit TypeId(const detail::TypeTag* pTag) : tag_(pTag) {}
  const detail::TypeTag* tag_;
};

}  // namespace vyk::di

template <>
struct std::hash<vyk::di::TypeId> {
  std::size_t operator()(vyk::di::TypeId pId) const noexcept { return pId.Hash(); }
};
