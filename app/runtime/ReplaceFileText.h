#pragma once
// ReplaceFileText: writes a whole text file so that a reader sees either the old content or the
// new one, never a part: the text goes to "<path>.tmp" beside the target and is renamed over it
// (engine::StoredFile::Replace).
//
// Returns false (with the reason in pError when given) when the folder is missing or the
// write or rename fails; the old file is then untouched and no temporary file is left.

#include <filesystem>
#include <string>
#include <string_view>

namespace vyk::quillon {

bool ReplaceFileText(const std::filesystem::path& pPath, std::string_view pText, std::string* pError = nullptr);

}  // namespace vyk::quillon
