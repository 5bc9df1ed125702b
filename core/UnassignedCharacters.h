#pragma once
// Unassigned characters of the basic multilingual plane: the code points of general category
// Cn ("other, not assigned") in Unicode 14.0, noncharacters such as U+FFFE and U+FFFF
// included. Surrogates (U+D800..U+DFFF) are their own category and not unassigned.
//
// Pure function; any thread.

namespace vyk::library {

// True for an unassigned code point of U+0000..U+FFFF; false for every assigned one, for
// surrogates and for everything above U+FFFF.
bool IsUnassignedInBasicPlane(char32_t pCodePoint);

}  // namespace vyk::library
