#pragma once
// Amounts of things the player can obtain, as the game data tables carry
// them: `Obtainable` (a kind, an id within the kind and an amount),
// `RelativeObtainable` (a multiplier instead of an amount) and
// `ResourceAmount` (an amount of one resource). A fresh record holds zeros.
//
// An obtainable times a float factor is a new obtainable of the same kind whose amount is
// ceil(amount as a 32-bit float x factor), in single precision, saturated into 64 bits (a NaN
// product gives 0); the operand is not changed. Plus and minus a float work the same way
// without the ceiling (truncation toward zero), so 5 + 0.9 is 5 and -5 + 0.9 is -4; amounts
// above 2^24 lose their low digits in the float step.
//
// Between two obtainables +, - and * combine the amounts (64-bit, wrapping) when type and
// sub type agree. Otherwise the result is a copy of the left operand: records are values here,
// so a caller that changes the result never changes the left operand.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>


#include "core/SaturatingCast.h"
#include "core/TypeName.h"

namespace vyk::quillon::data {

struct Obtainable {
  int32_t Type = 0;
  int32_t SubType = 0;
  int64_t Amount = 0;

  friend bool operator==(const Obtainable&, const Obtainable&) = default;
};
VYK_TYPE_NAME(Obtainable, "VYK.Quillon.Obtainable")

inline Obtainable operator*(const Obtainable& pObtainable, float pFactor) {
  const float product = static_cast<float>(pObtainable.Amount) * pFactor;
  return Obtainable{pObtainable.Type, pObtainable.SubType, library::SaturatingCast<int64_t>(std::ceil(product))};
}
inline Obtainable operator+(const Obtainable& pObtainable, float pShift) {
  const float sum = static_cast<float>(pObtainable.Amount) + pShift;
  return Obtainable{pObtainable.Type, pObtainable.SubType, library::SaturatingCast<int64_t>(sum)};
}
inline Obtainable operator-(const Obtainable& pObtainable, float pShift) {
  const float difference = static_cast<float>(pObtainable.Amount) - pShift;
  return Obtainable{pObtainable.Type, pObtainable.SubType, library::SaturatingCast<int64_t>(difference)};
}

namespace obtainabledetail {
template <typename Op>
Obtainable Combine(const Obtainable& pLeft, const Obtainable& pRight, Op pOp) {
  if (pLeft.Type != pRight.Type || pLeft.SubType != pRight.SubType) return pLeft;
  const uint64_t amount = pOp(static_cast<uint64_t>(pLeft.Amount), static_cast<uint64_t>(pRight.Amount));
  return Obtainable{pLeft.Type, pLeft.SubType, static_cast<int64_t>(amount)};
}
}  // namespace obtainabledetail
inline Obtainable operator+(const Obtainable& pLeft, const Obtainable& pRight) {
  return obtainabledetail::Combine(pLeft, pRight, [](uint64_t a, uint64_t b) { return a + b; });
}
inline Obtainable operator-(const Obtainable& pLeft, const Obtainable& pRight) {
  return obtainabledetail::Combine(pLeft, pRight, [](uint64_t a, uint64_t b) { return a - b; });
}
inline Obtainable operator*(const Obtainable& pLeft, const Obtainable& pRight) {
  return obtainabledetail::Combine(pLeft, pRight, [](uint64_t a, uint64_t b) { return a * b; });
}

// Type ^ SubType ^ (low 32 bits of Amount ^ high 32 bits of Amount).
inline int32_t GetHashCode(const Obtainable& pObtainable) {
  const auto amount = static_cast<uint64_t>(pObtainable.Amount);
  const auto folded = static_cast<uint32_t>(amount) ^ static_cast<uint32_t>(amount >> 32);
  return static_cast<int32_t>(static_cast<uint32_t>(pObtainable.Type) ^ static_cast<uint32_t>(pObtainable.SubType) ^ folded);
}

// "[Type=1, SubType=0, Amount=500]".
inline std::string ToString(const Obtainable& pObtainable) {
  return "[Type=" + std::to_string(pObtainable.Type) + ", SubType=" + std::to_string(pObtainable.SubType) +
         ", Amount=" + std::to_string(pObtainable.Amount) + "]";
}

// A new list of (outer key, inner key, amount), outer and inner maps walked in their order.
template <typename Outer>
std::vector<Obtainable> GetEnumerable(const Outer& pNested) {
  std::vector<Obtainable> result;
  for (const auto& [type, inner] : pNested) {
    for (const auto& [subType, amount] : inner) {
      result.push_back(Obtainable{static_cast<int32_t>(type), static_cast<int32_t>(subType), static_cast<int64_t>(amount)});
    }
  }
  return result;
}

struct ObtainableExtensions {
  // New records equal to the given ones, in order.
  static std::vector<Obtainable> AsCopy(const std::vector<Obtainable>& pObtainables) { return pObtainables; }
  // One obtainable per (type, subtype) whose amount is the sum of that pair's amounts: the types
  // in the order first met, the subtypes of a type likewise; read from the first element to the
  // last, or from the last to the first. Sums of 0 or less are kept.
  static std::vector<Obtainable> SumByType(const std::vector<Obtainable>& pObtainables, bool pFromLast) {
    std::vector<std::vector<Obtainable>> byType;
    const size_t count = pObtainables.size();
    for (size_t n = 0; n < count; ++n) {
      const Obtainable& entry = pObtainables[pFromLast ? count - 1 - n : n];
      auto type = std::find_if(byType.begin(), byType.end(), [&](const auto& g) { return g.front().Type == entry.Type; });
      if (type == byType.end()) type = byType.insert(byType.end(), std::vector<Obtainable>{});
      auto pair = std::find_if(type->begin(), type->end(), [&](const Obtainable& o) { return o.SubType == entry.SubType; });
      if (pair == type->end()) {
        type->push_back(Obtainable{entry.Type, entry.SubType, 0});
        pair = type->end() - 1;
      }
      // 64-bit sums wrap as the server's do (no undefined overflow).
      pair->Amount = static_cast<int64_t>(static_cast<uint64_t>(pair->Amount) + static_cast<uint64_t>(entry.Amount));
    }
    std::vector<Obtainable> merged;
    for (const auto& group : byType) merged.insert(merged.end(), group.begin(), group.end());
    return merged;
  }
  // Equal type and subtype merged by summing, the list read from its last element to its first.
  static std::vector<Obtainable> Flatten(const std::vector<Obtainable>& pObtainables) {
    return SumByType(pObtainables, true);
  }
  // Each element replaced by its product with the factor, from the last to the first.
  static std::vector<Obtainable>& Multiply(std::vector<Obtainable>& pObtainables, float pFactor) {
    for (size_t i = pObtainables.size(); i-- > 0;) pObtainables[i] = pObtainables[i] * pFactor;
    return pObtainables;
  }
  // Each element shifted up or down by the float (truncated toward zero), from the last to the first.
  static std::vector<Obtainable>& Add(std::vector<Obtainable>& pObtainables, float pShift) {
    for (size_t i = pObtainables.size(); i-- > 0;) pObtainables[i] = pObtainables[i] + pShift;
    return pObtainables;
  }
  static std::vector<Obtainable>& Subtract(std::vector<Obtainable>& pObtainables, float pShift) {
    for (size_t i = pObtainables.size(); i-- > 0;) pObtainables[i] = pObtainables[i] - pShift;
    return pObtainables;
  }
};

struct RelativeObtainable {
  int32_t Type = 0;
  int32_t SubType = 0;
  float Multiplier = 0.0F;
};

struct ResourceAmount {
  int64_t Amount = 0;
  int32_t ResourceType = 0;
  // "[Resource: Amount=500, ResourceType=0]".
  std::string ToString() const {
    return "[Resource: Amount=" + std::to_string(Amount) + ", ResourceType=" + std::to_string(ResourceType) + "]";
  }
};

// An item id and a count: the unit of item-use requests.
struct ItemAmount {
  explicit ItemAmount(int32_t pItemId, int32_t pAmount = 1) : ItemId(pItemId), Amount(pAmount) {}
  int32_t ItemId;
  int32_t Amount;
  friend bool operator==(const ItemAmount&, const ItemAmount&) = default;
};
VYK_TYPE_NAME(ItemAmount, "VYK.Quillon.ItemAmount")

// Per item id, how many consumptions failed and how many succeeded.
struct ItemConsumptionResult {
  std::unordered_map<int32_t, int32_t> FailedItems;
  std::unordered_map<int32_t, int32_t> SucceededItems;
};

}  // namespace vyk::quillon::data

#include "core/PublicMembers.h"

// The member tables: the keys a record's display dictionary carries.
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::Obtainable> {
  using T = vyk::quillon::data::Obtainable;
  static constexpr auto members =
      std::make_tuple(Member("Type", &T::Type), Member("SubType", &T::SubType), Member("Amount", &T::Amount));
};
