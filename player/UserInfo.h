#pragma once
// UserInfo: the local user's identity (IUserInfo), replaced by the user service at each game
// login, and UserInfo::SocialAccountData, the stand-alone record of bound social accounts with
// the account id of each.
//
// Guarantees:
//   - The bound list holds each type once, in the order first bound.
//   - SocialAccountData keeps one bind per type: binding a bound type again replaces its id in
//     place; Merge takes the other record's ids for types bound in both. A stored list that
//     names a type twice is read back with its first bind only (list and index agree).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/IUserInfo.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class UserInfo final : public IUserInfo {
 public:
  UserInfo(int64_t pId, std::string pName, int32_t pAvatar) : id(pId), name(std::move(pName)), avatar(pAvatar) {}

  int64_t Id() const override { return id; }
  std::string Name() const override { return name; }
  int32_t Avatar() const override { return avatar; }
  int64_t VYKId() const override { return vykId; }
  bool IsSocialAccountBound(SocialAccountTypes pType) const override;
  std::vector<SocialAccountTypes> GetBoundAccountTypes() const override { return _boundAccounts; }
  void SetBoundAccount(SocialAccountTypes pType) override;

  void SetId(int64_t pId) { id = pId; }
  void SetUserName(std::string pName) { name = std::move(pName); }
  void SetUserAvatar(int32_t pAvatar) { avatar = pAvatar; }
  void SetVYKId(int64_t pId) { vykId = pId; }
  // "[UserInfo: Id=<id>, Name=<name>]"
  std::string ToString() const;

  class SocialAccountData {
   public:
    struct SocialAccountBind {
      SocialAccountTypes type = SocialAccountTypes::Guest;
      std::string id;
    };
    static constexpr int32_t INITIAL_CAPACITY = 5;

    SocialAccountData() { _boundAccounts.reserve(INITIAL_CAPACITY); }

    void SetBoundAccount(SocialAccountTypes pType, std::string pId);
    bool IsAccountBound(SocialAccountTypes pType) const { return _socialAccountMap.contains(pType); }
    std::optional<std::string> GetAccountId(SocialAccountTypes pType) const;
    const std::vector<SocialAccountBind>& GetSocialAccountBinds() const { return _boundAccounts; }
    std::vector<SocialAccountTypes> GetBoundSocialAccountTypes() const;
    void Merge(const SocialAccountData& pOther);
    void OnBeforeSerialize() {}
    // Rebuilds the index from the stored list.
    void OnAfterDeserialize();

    int32_t Version = 1;
    // The serialised list, as stored.
    std::vector<SocialAccountBind> _boundAccounts;

   private:
    std::map<SocialAccountTypes, size_t> _socialAccountMap;
  };

 private:
  int64_t id;
  std::string name;
  int32_t avatar;
  int64_t vykId = 0;
  std::vector<SocialAccountTypes> _boundAccounts;
};
VYK_TYPE_NAME(UserInfo, "VYK.Quillon.UserInfo")

}  // namespace vyk::quillon
