#pragma once
// AllianceBannerConverter: what the two numbers of an alliance's banner mean.
//
// A packed banner (BannerId) holds one byte per layer, byte k being bits 8k..8k+7: foreground
// (byte 0), midground (1), background (2), flag (3). A byte names one piece of art of its
// layer; 0 carries nothing for the layer. 16843009 (art 1 everywhere) is the default banner.
// A packed colour (ColorId) holds red in bits 24-31, green in 16-23 and blue in 8-15; the low
// byte is 255 when the client writes a colour and is ignored when one is read (full alpha).
//
//   updateByte(old, push)   every non-zero byte of push replaces old's byte in its place
//   byteMatches(src, check) every non-zero byte of check equals src's (a check of 0 matches)
//   hasDataInSlot(v, layer) the layer's byte of v is not 0 (false for Color and NUM_ENTRIES)
//   randomColorThatHasHue() red 1..255, then green 1..254, then blue 1..254 (the engine's
//                           random, in this order), low byte 255: no channel is ever 0
//   ColorFromInt / ColorToInt: a packed colour as a float colour and back (channels clamped to
//                           0..1, times 255, truncated)
//
// Pure functions, but randomColorThatHasHue draws from the engine's one generator (main thread).

#include <cstdint>

#include "platform/engine/Color.h"

namespace vyk::quillon {

enum class AllianceBannerComponents : int32_t {
  Foreground = 0,
  Midground = 1,
  Background = 2,
  Flag = 3,
  Color = 4,
  NUM_ENTRIES = 5,
};

struct AllianceBannerConverter {
  static constexpr int32_t CSHARPBITSINABYTE = 8;
  static constexpr int32_t DEFAULT_BANNER = 16843009;

  static int32_t updateByte(int32_t pOld, int32_t pBytesToPush);
  static bool byteMatches(int32_t pSource, int32_t pCheck) { return updateByte(pSource, pCheck) == pSource; }
  static bool hasDataInSlot(int32_t pEncoded, AllianceBannerComponents pLayer);
  static int32_t allDefaultByteVector() { return DEFAULT_BANNER; }
  static int32_t randomColorThatHasHue();

  // Red, green and blue of a packed colour over 255, alpha 1.
  static engine::Color ColorFromInt(int32_t pColor);
  // A colour packed, with the low byte 255.
  static int32_t ColorToInt(engine::Color pColor);
  static uint8_t FloatToByte(float pChannel);
};

}  // namespace vyk::quillon
