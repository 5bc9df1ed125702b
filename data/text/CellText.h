#pragma once
// The text of a map cell on labels and in model keys: "COORD_TEXT" formatted with the cell's x and
// y, each as a decimal of at least three digits, zero-padded after the sign ("D3"):
// 7 -> "007", 1234 -> "1234", -5 -> "-005", 0 -> "000".
//
//   cells::CoordinateText(-5)          // "-005"
//   cells::CellText({7, 45})           // "COORD_TEXT" with "007" and "045"
//
// Main thread only (the text table of GameText).

#include <cstdint>
#include <string>

#include "core/Point2D.h"
#include "core/StringFormat.h"
#include "data/text/GameText.h"

namespace vyk::quillon::cells {

inline constexpr const char* COORD_TEXT = "COORD_TEXT";

inline std::string CoordinateText(int32_t pValue) { return library::StringFormat::Format("{0:D3}", pValue); }

inline std::string CellText(int32_t pX, int32_t pY) {
  return GameText::FormatGet(COORD_TEXT, CoordinateText(pX), CoordinateText(pY));
}

inline std::string CellText(library::Point2D pCell) { return CellText(pCell.x, pCell.y); }

}  // namespace vyk::quillon::cells
