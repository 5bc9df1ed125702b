#pragma once
// ObtainableProductionData: one held amount of the inventory. It stores the amount the server
// reported (BaseAmount), a growth per second of real time (ProductionPerSecond, may be
// negative) and the real-time clock reading at which BaseAmount held (Timestamp); Quantity is
// BaseAmount + (RealTime - Timestamp) x rate, the growth computed in single precision and
// truncated toward zero (saturating), never clamped; 0 without a clock. Entries are shared by
// reference: an update keeps the same object, so handles see every later update.
//
// VolatileObtainable: a value handle on one entry (type, sub type, the shared entry). Its Amount
// reads the entry live; NIL (no entry) reads 0.
//
// Main thread only (the clock belongs to it).

#include <cstdint>
#include <memory>

#include "app/runtime/ITime.h"
#include "core/SaturatingCast.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class ObtainableProductionData {
 public:
  ObtainableProductionData(int64_t pBaseAmount, float pProductionPerSecond, float pTimestamp, library::ITime* pTime)
      : BaseAmount(pBaseAmount), ProductionPerSecond(pProductionPerSecond), Timestamp(pTimestamp), Time(pTime) {}

  void UpdateData(int64_t pBaseAmount, float pProductionPerSecond, float pTimestamp) {
    BaseAmount = pBaseAmount;
    ProductionPerSecond = pProductionPerSecond;
    Timestamp = pTimestamp;
  }

  int64_t Quantity() const {
    if (Time == nullptr) return 0;
    const float growth = (Time->RealTime() - Timestamp) * ProductionPerSecond;
    const int64_t grown = library::SaturatingCast<int64_t>(growth);
    return static_cast<int64_t>(static_cast<uint64_t>(BaseAmount) + static_cast<uint64_t>(grown));
  }
  bool IsEmpty() const { return BaseAmount <= 0 && ProductionPerSecond <= 0.0F; }

  int64_t BaseAmount;
  float ProductionPerSecond;
  float Timestamp;
  library::ITime* Time;
};

class VolatileObtainable {
 public:
  VolatileObtainable() = default;
  VolatileObtainable(int32_t pType, int32_t pSubType, std::shared_ptr<ObtainableProductionData> pProductionData)
      : type(pType), subType(pSubType), productionData(std::move(pProductionData)) {}

  static const VolatileObtainable& NIL() {
    static const VolatileObtainable nil;
    return nil;
  }

  int32_t Type() const { return type; }
  int32_t SubType() const { return subType; }
  int64_t Amount() const { return productionData ? productionData->Quantity() : 0; }
  bool IsNil() const { return productionData == nullptr; }
  data::Obtainable ToObtainable() const { return data::Obtainable{type, subType, Amount()}; }

 private:
  int32_t type = 0;
  int32_t subType = 0;
  std::shared_ptr<ObtainableProductionData> productionData;
};
VYK_TYPE_NAME(VolatileObtainable, "VYK.Quillon.VolatileObtainable")

}  // namespace vyk::quillon
