#pragma once
// The readable spelling of a compiler's type or symbol name ("N3vyk3HudE" -> "vyk::Hud"); a
// name that does not demangle is given back as it is.

#include <string>

namespace vyk {

std::string Demangle(const char* pMangled);

}  // namespace vyk
