// Relic city bodies (binary message type 3); the properties are in fuzz/DocumentFuzzing.h.

#include "fuzz/DocumentFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  return vyk::fuzz::FuzzBinaryDocument(vyk::codec::kRelicCitiesMessageType, pData, pSize);
}
