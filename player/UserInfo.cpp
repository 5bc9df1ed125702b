/*
 * Remembers which social accounts are bound: UserInfo searches a plain list of types, while
 * SocialAccountData pairs its list of binds with a map from type to list position, so the two must
 * change together.
 */
#include "player/UserInfo.h"

#include <algorithm>

#include <fmt/format.h>

namespace vyk::quillon {

bool UserInfo::IsSocialAccountBound(SocialAccountTypes pType) const {
  return std::find(_boundAccounts.begin(), _boundAccounts.end(), pType) != _boundAccounts.end();
}

void UserInfo::SetBoundAccount(SocialAccountTypes pType) {
  if (!IsSocialAccountBound(pType)) _boundAccounts.push_back(pType);
}

std::string UserInfo::ToString() const { return fmt::format("[UserInfo: Id={}, Name={}]", id, name); }

void UserInfo::SocialAccountData::SetBoundAccount(SocialAccountTypes pType, std::string pId) {
  auto found = _socialAccountMap.find(pType);
  if (found != _socialAccountMap.end()) {
    _boundAccounts[found->second].id = std::move(pId);
    return;
  }
  // The position is the size before the append, so this line must stay ahead of push_back: with
  // two binds stored, the new one gets position 2.
  _socialAccountMap[pType] = _boundAccounts.size();
  _boundAccounts.push_back(SocialAccountBind{pType, std::move(pId)});
}

std::optional<std::string> UserInfo::SocialAccountData::GetAccountId(SocialAccountTypes pType) const {
  auto found = _socialAccountMap.find(pType);
  if (found == _socialAccountMap.end()) return std::nullopt;
  return _boundAccounts[found->second].id;
}

std::vector<SocialAccountTypes> UserInfo::SocialAccountData::GetBoundSocialAccountTypes() const {
  std::vector<SocialAccountTypes> types;
  types.reserve(_boundAccounts.size());
  for (const auto& bind : _boundAccounts) types.push_back(bind.type);
  return types;
}

void UserInfo::SocialAccountData::Merge(const SocialAccountData& pOther) {
  for (const auto& bind : pOther._boundAccounts) SetBoundAccount(bind.type, bind.id);
}

void UserInfo::SocialAccountData::OnAfterDeserialize() {
  std::vector<SocialAccountBind> stored;
  // The swap leaves _boundAccounts empty, so positions count from 0 again. Stored Facebook "a",
  // WeChat "b", Facebook "c" become Facebook "a" at 0 and WeChat "b" at 1.
  stored.swap(_boundAccounts);
  _socialAccountMap.clear();
  for (auto& bind : stored) {
    if (_socialAccountMap.contains(bind.type)) continue;
    _socialAccountMap[bind.type] = _boundAccounts.size();
    _boundAccounts.push_back(std::move(bind));
  }
}

}  // namespace vyk::quillon
