#pragma once
// Number characters of the basic multilingual plane: the code points of the general categories
// Nd (decimal digit), Nl (letter number) and No (other number) in Unicode 14.0, as a UTF-16
// text unit is tested for being numeric. So Arabic-Indic, Devanagari and full-width digits, Roman
// numerals and superscripts are numbers; surrogates and everything above U+FFFF are not.
//
// Pure function; any thread.

namespace vyk::library {

bool IsNumberInBasicPlane(char32_t pCodePoint);

}  // namespace vyk::library
