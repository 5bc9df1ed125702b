#pragma once
// IDebugStartup: the developer start-up screen's choices, as the session start-up reads them.
// Bound only in developer start-ups; the connection and login start-ups look for it when they
// use it, so it may be bound after they are made.
//
//   - UserName: the user to log in as (made and stored when none is stored yet).
//   - IsTolvLogin: log in through the account platform instead of as UserName.
//   - TolvPort: the account platform's port, as text.
//   - ConnectionUrl, ConnectionPort: the game server to connect to.
//   - ClearUser: forgets the stored user (a logout); SetUser stores one.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace vyk::quillon::debug {

class IDebugStartup {
 public:
  virtual ~IDebugStartup() = default;
  virtual std::string UserName() = 0;
  virtual bool IsTolvLogin() const = 0;
  virtual std::string TolvPort() const = 0;
  virtual std::string ConnectionUrl() const = 0;
  virtual int32_t ConnectionPort() const = 0;
  virtual void ClearUser() = 0;
  virtual void SetUser(const std::string& pId) = 0;
};

}  // namespace vyk::quillon::debug
