#pragma once
// Deployment contexts: one row of any deployment list (the HUD march slots, the radar's own,
// ally and enemy lists, a rally's member list), a read-only adapter over a march (IArmyData), a
// rally (IRallyData) or one member army of a rally (IRallyDetailedArmyData). A context keeps its
// record and works every value out on each call, so a row built once follows its record's
// countdowns; lists make new contexts at every rebuild.
//
// Guarantees:
//   - Power is always 0. A rally member army shows "???" for its target name and both alliance
//     tags.
//   - A rally is gathering while its start countdown runs or while it has no attack countdown;
//     its time, fraction and cell follow the phase's countdown. Its fraction is 0 for a phase of
//     total 0. In the attack phase its cell is the leader's cell plus the fraction of the way to
//     the target player's (else the target raider's) cell, each coordinate rounded half to even;
//     a rally with neither heads for its own target cell (not the realm's corner).
//   - Marches and member armies truncate their fractional cells toward zero.
//   - Rows order by remaining time alone (CompareTo; a strict weak order, ties unordered).
//   - Head-shots come from the commander table of the game data given, else the bound one;
//     without one they are empty.
//
// Main thread only (the records are the army and rally services').

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Point2D.h"
#include "map/armies/ArmyData.h"
#include "map/armies/RallyData.h"
#include "social/radar/RadarData.h"

namespace vyk::quillon {

class CommanderGameData;

class IDeploymentContext {
 public:
  using RallyArmies = IRallyData::Armies;
  virtual ~IDeploymentContext() = default;

  // Whether the wrapped record is of kind T (one of the three records or a march kind).
  template <class T>
  bool Is() const {
    return GetDeploymentAs<T>() != nullptr;
  }
  // The wrapped record as kind T, or none when it is of another kind.
  template <class T>
  std::shared_ptr<T> GetDeploymentAs() const {
    if (auto army = ArmyRecord()) return std::dynamic_pointer_cast<T>(army);
    if (auto rally = RallyRecord()) return std::dynamic_pointer_cast<T>(rally);
    if (auto member = RallyArmyRecord()) return std::dynamic_pointer_cast<T>(member);
    return nullptr;
  }

  virtual int64_t GetOwnerID() const = 0;
  virtual std::string GetOwnerName() const = 0;
  virtual std::string GetTargetName() const = 0;
  virtual std::string GetOwnerAllianceTag() const = 0;
  virtual std::string GetTargetAllianceTag() const = 0;
  virtual std::string GetOwnerAvatar() const = 0;
  virtual std::string GetTargetAvatar() const = 0;
  virtual int64_t GetDeploymentPower() const = 0;
  virtual int64_t GetRallyMercCount() const = 0;
  virtual int64_t GetEnemyMercCount() const = 0;
  virtual int64_t GetLeaderID() const = 0;
  virtual int64_t GetTargetID() const = 0;
  virtual float GetRemainingTime() const = 0;
  virtual float GetElapsePercentage() const = 0;
  virtual library::Point2D GetCurrentPosition() const = 0;
  virtual RadarTimeType GetRemainingTimeType() const = 0;
  // None for rows other than a rally.
  virtual const RallyArmies* GetRallyArmies() const = 0;
  virtual const RallyArmies* GetEnemyArmies() const = 0;

  // Negative when this row has less time left than the other, 0 for equal times.
  int CompareTo(const IDeploymentContext& pOther) const;
  // The order lists sort rows by.
  static bool Earlier(const std::shared_ptr<IDeploymentContext>& a, const std::shared_ptr<IDeploymentContext>& b);

 protected:
  virtual std::shared_ptr<army::IArmyData> ArmyRecord() const { return nullptr; }
  virtual std::shared_ptr<IRallyData> RallyRecord() const { return nullptr; }
  virtual std::shared_ptr<IRallyDetailedArmyData> RallyArmyRecord() const { return nullptr; }
};

template <class T>
class DeploymentContext : public IDeploymentContext {
 public:
  const std::shared_ptr<T>& Deployment() const { return deployment; }

 protected:
  DeploymentContext(std::shared_ptr<T> pDeployment, std::shared_ptr<const CommanderGameData> pCommanders)
      : deployment(std::move(pDeployment)), commanders(std::move(pCommanders)) {}
  // The head-shot sprite of a commander appearance ("" without a commander table).
  std::string HeadShotOf(int32_t pAppearance) const;

  const std::shared_ptr<T> deployment;
  std::shared_ptr<const CommanderGameData> commanders;
};

class ArmyDeploymentContext final : public DeploymentContext<army::IArmyData> {
 public:
  explicit ArmyDeploymentContext(std::shared_ptr<army::IArmyData> pDeployment,
                                 std::shared_ptr<const CommanderGameData> pCommanders = nullptr)
      : DeploymentContext(std::move(pDeployment), std::move(pCommanders)) {}

  int64_t GetOwnerID() const override;
  std::string GetOwnerName() const override;
  std::string GetTargetName() const override;
  std::string GetOwnerAllianceTag() const override;
  std::string GetTargetAllianceTag() const override { return ""; }
  std::string GetOwnerAvatar() const override;
  std::string GetTargetAvatar() const override { return HeadShotOf(-1); }
  int64_t GetDeploymentPower() const override { return 0; }
  int64_t GetRallyMercCount() const override;
  int64_t GetEnemyMercCount() const override { return 0; }
  int64_t GetLeaderID() const override { return GetOwnerID(); }
  int64_t GetTargetID() const override { return 0; }
  float GetRemainingTime() const override;
  float GetElapsePercentage() const override;
  library::Point2D GetCurrentPosition() const override;
  RadarTimeType GetRemainingTimeType() const override;
  const RallyArmies* GetRallyArmies() const override { return nullptr; }
  const RallyArmies* GetEnemyArmies() const override { return nullptr; }

 protected:
  std::shared_ptr<army::IArmyData> ArmyRecord() const override { return deployment; }
};

class RallyDeploymentContext final : public DeploymentContext<IRallyData> {
 public:
  explicit RallyDeploymentContext(std::shared_ptr<IRallyData> pDeployment,
                                  std::shared_ptr<const CommanderGameData> pCommanders = nullptr)
      : DeploymentContext(std::move(pDeployment), std::move(pCommanders)) {}

  int64_t GetOwnerID() const override;
  std::string GetOwnerName() const override;
  std::string GetTargetName() const override;
  std::string GetOwnerAllianceTag() const override;
  std::string GetTargetAllianceTag() const override;
  std::string GetOwnerAvatar() const override;
  std::string GetTargetAvatar() const override;
  int64_t GetDeploymentPower() const override { return 0; }
  int64_t GetRallyMercCount() const override;
  int64_t GetEnemyMercCount() const override;
  int64_t GetLeaderID() const override { return GetOwnerID(); }
  int64_t GetTargetID() const override;
  float GetRemainingTime() const override;
  float GetElapsePercentage() const override;
  library::Point2D GetCurrentPosition() const override;
  RadarTimeType GetRemainingTimeType() const override;
  const RallyArmies* GetRallyArmies() const override;
  const RallyArmies* GetEnemyArmies() const override;
  // The total of the phase's countdown.
  float GetTotalTime() const;
  bool IsGathering() const;

 protected:
  std::shared_ptr<IRallyData> RallyRecord() const override { return deployment; }

 private:
  const library::ElapsedTime& PhaseCountdown() const;
};

class RallyArmyDeploymentContext final : public DeploymentContext<IRallyDetailedArmyData> {
 public:
  static constexpr const char* UNKNOWN_TEXT = "???";

  explicit RallyArmyDeploymentContext(std::shared_ptr<IRallyDetailedArmyData> pDeployment,
                                      std::shared_ptr<const CommanderGameData> pCommanders = nullptr)
      : DeploymentContext(std::move(pDeployment), std::move(pCommanders)) {}

  int64_t GetOwnerID() const override;
  std::string GetOwnerName() const override;
  std::string GetTargetName() const override { return UNKNOWN_TEXT; }
  std::string GetOwnerAllianceTag() const override { return UNKNOWN_TEXT; }
  std::string GetTargetAllianceTag() const override { return UNKNOWN_TEXT; }
  std::string GetOwnerAvatar() const override;
  std::string GetTargetAvatar() const override { return HeadShotOf(-1); }
  int64_t GetDeploymentPower() const override { return 0; }
  int64_t GetRallyMercCount() const override;
  int64_t GetEnemyMercCount() const override { return 0; }
  int64_t GetLeaderID() const override { return GetOwnerID(); }
  int64_t GetTargetID() const override { return 0; }
  float GetRemainingTime() const override;
  float GetElapsePercentage() const override;
  library::Point2D GetCurrentPosition() const override;
  RadarTimeType GetRemainingTimeType() const override;
  const RallyArmies* GetRallyArmies() const override { return nullptr; }
  const RallyArmies* GetEnemyArmies() const override { return nullptr; }

 protected:
  std::shared_ptr<IRallyDetailedArmyData> RallyArmyRecord() const override { return deployment; }
};

}  // namespace vyk::quillon
