/*
 * Packs and unpacks banner and colour numbers one byte at a time. Each number is first viewed as
 * unsigned bits, so the top byte (flag or red) shifts and masks without sign trouble, and is cast
 * back at the end. byteMatches in the header is built on updateByte, so a change to how zero bytes
 * are treated changes the matching too.
 */
#include "social/alliance/AllianceBannerConverter.h"

#include <bit>

#include "platform/engine/Random.h"

namespace vyk::quillon {

// Pushing 0x00000300 onto 0x01010101 gives 0x01010301: zero bytes leave their places alone, so no
// layer can be cleared this way.
int32_t AllianceBannerConverter::updateByte(int32_t pOld, int32_t pBytesToPush) {
  auto result = std::bit_cast<uint32_t>(pOld);
  const auto push = std::bit_cast<uint32_t>(pBytesToPush);
  for (int32_t k = 0; k < 4; ++k) {
    const uint32_t shift = static_cast<uint32_t>(k * CSHARPBITSINABYTE);
    const uint32_t mask = 0xFFu << shift;
    if ((push & mask) != 0) result = (result & ~mask) | (push & mask);
  }
  return std::bit_cast<int32_t>(result);
}

bool AllianceBannerConverter::hasDataInSlot(int32_t pEncoded, AllianceBannerComponents pLayer) {
  const auto layer = static_cast<int32_t>(pLayer);
  // Layer 4 would shift a 32-bit value by 32, which C++ leaves undefined, so the range is checked
  // first.
  if (layer < 0 || layer > static_cast<int32_t>(AllianceBannerComponents::Flag)) return false;
  return ((std::bit_cast<uint32_t>(pEncoded) >> (layer * CSHARPBITSINABYTE)) & 0xFFu) != 0;
}

int32_t AllianceBannerConverter::randomColorThatHasHue() {
  const auto red = static_cast<uint32_t>(engine::Random::Range(1, 256));
  const auto green = static_cast<uint32_t>(engine::Random::Range(1, 255));
  const auto blue = static_cast<uint32_t>(engine::Random::Range(1, 255));
  return std::bit_cast<int32_t>((red << 24) | (green << 16) | (blue << 8) | 0xFFu);
}

engine::Color AllianceBannerConverter::ColorFromInt(int32_t pColor) {
  const auto bits = std::bit_cast<uint32_t>(pColor);
  return {static_cast<float>((bits >> 24) & 0xFFu) / 255.0f, static_cast<float>((bits >> 16) & 0xFFu) / 255.0f,
          static_cast<float>((bits >> 8) & 0xFFu) / 255.0f, 1.0f};
}

uint8_t AllianceBannerConverter::FloatToByte(float pChannel) {
  const float clamped = !(pChannel > 0) ? 0 : (pChannel > 1 ? 1 : pChannel);  // NaN: 0
  // Truncates: 0.5 times 255 is 127.5 and becomes 127.
  return static_cast<uint8_t>(clamped * 255.0f);
}

int32_t AllianceBannerConverter::ColorToInt(engine::Color pColor) {
  const uint32_t bits = (static_cast<uint32_t>(FloatToByte(pColor.r)) << 24) |
                        (static_cast<uint32_t>(FloatToByte(pColor.g)) << 16) |
                        (static_cast<uint32_t>(FloatToByte(pColor.b)) << 8) | 0xFFu;
  return std::bit_cast<int32_t>(bits);
}

}  // namespace vyk::quillon
