#include "core/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <utf8cpp/utf8.h>

#include "core/FilePaths.h"

namespace vyk::library {

namespace fs = std::filesystem;

namespace {

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

void MakeWritable(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

template <typename Keep>
std::vector<std::string> ListRecursive(std::string_view pBasePath, Keep&& keep) {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(pBasePath))) {
    if (keep(entry)) out.push_back(entry.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void FileSystem::DeleteAtPaths(const std::vector<std::string>* pPaths) {
  if (pPaths == nullptr) return;
  for (const std::string& path : *pPaths) DeleteAtPath(path);
}

void FileSystem::DeleteAtPath(std::string_view pPath) {
  if (pPath.empty()) return;
  const fs::path path(pPath);
  if (fs::is_directory(path)) {
    DeleteFolderAtPathRecursive(pPath, false);
  } else {
    DeleteFile(pPath);
  }
}

void FileSystem::DeleteFolderAtPathRecursive(std::string_view pPath, bool pAlsoDeleteReadonlyFiles) {
  const fs::path path(pPath);
  if (!fs::is_directory(path)) return;
  if (pAlsoDeleteReadonlyFiles) {
    for (const auto& entry : fs::directory_iterator(path)) {
      if (entry.is_regular_file()) MakeWritable(entry.path());
    }
  }
  fs::remove_all(path);
}

void FileSystem::DeleteFile(std::string_view pPath) {
  const fs::path path(pPath);
  if (!fs::is_regular_file(path) && !fs::is_symlink(path)) return;
  if (!fs::is_symlink(path)) MakeWritable(path);
  fs::remove(path);
}

std::optional<std::string> FileSystem::ReadAllBytes(std::string_view pPath) {
  const std::filesystem::path path{std::string(pPath)};
  std::error_code error;
  if (pPath.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return bytes.str();
}

void FileSystem::CreateFile(std::string_view pPath, std::string_view pContent, std::optional<TextEncoding> pEncoding) {
  if (!pEncoding) return;
  std::string bytes;
  switch (*pEncoding) {
    case TextEncoding::UTF8:
      bytes.assign(pContent);
      break;
    case TextEncoding::UTF8WithBOM:
      bytes = "\xEF\xBB\xBF";
      bytes.append(pContent);
      break;
    case TextEncoding::UTF16LE: {
      std::u16string units;
      utf8::utf8to16(pContent.begin(), pContent.end(), std::back_inserter(units));  // throws on invalid UTF-8
      for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
      }
      break;
    }
  }
  std::ofstream out(fs::path(pPath), std::ios::binary | std::ios::trunc);
  if (!out) throw fs::filesystem_error("Cannot create file", fs::path(pPath), std::make_error_code(std::errc::io_error));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw fs::filesystem_error("Cannot write file", fs::path(pPath), std::make_error_code(std::errc::io_error));
}

std::string FileSystem::WildcardToRegex(std::string_view pPathPattern) {
  std::string out;
  for (char c : pPathPattern) {
    if (c == '*') {
      out += ".*";
    } else if (c == '?') {
      out += '.';
    } else if (c == '\\') {
      out += '/';
    } else {
      out += FilePaths::EscapeRegex(std::string_view(&c, 1));
    }
  }
  return out;
}

std::vector<std::string> FileSystem::GetFilesAndFoldersByPattern(std::string_view pPathPattern, bool pIncludeMetaFiles) {
  const std::string_view prefix = pPathPattern.substr(0, std::min(pPathPattern.find('*'), pPathPattern.size()));
  const size_t separator = prefix.find_last_of("/\\");
  const std::string folder = separator == std::string_view::npos ? std::string(".") : std::string(prefix.substr(0, separator));
  const std::string root = folder.empty() ? "/" : folder;

  std::vector<std::string> files;
  std::vector<std::string> folders;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(root))) {
    const std::string path = entry.path().string();
    if (entry.is_directory()) {
      folders.push_back(path);
    } else if (pIncludeMetaFiles || !EndsWithIgnoreCase(path, META_FILE)) {
      files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  files.insert(files.end(), folders.begin(), folders.end());
  return FilePaths::FilterByPattern(files, {WildcardToRegex(pPathPattern)});
}

std::vector<std::string> FileSystem::ListFilesRecursive(std::string_view pBasePath, std::string_view pFileType) {
  return ListRecursive(pBasePath, [&](const fs::directory_entry& entry) {
    return !entry.is_directory() && MatchesWildcard(entry.path().filename().string(), pFileType);
  });
}

std::vector<std::string> FileSystem::ListDirectoriesRecursive(std::string_view pBasePath, std::string_view pDirName) {
  return ListRecursive(pBasePath, [&](const fs::directory_entry& entry) {
    return entry.is_directory() && MatchesWildcard(entry.path().filename().string(), pDirName);
  });
}

std::string FileSystem::GetLastDirectoryOrFileName(std::string_view pPath) {
  const size_t separator = pPath.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? pPath : pPath.substr(separator + 1));
}

void FileSystem::CopyDirectory(std::string_view pSourceDirName, std::string_view pDestDirName, bool pCopySubDirs) {
  const fs::path source(pSourceDirName);
  if (!fs::is_directory(source)) {
    throw DirectoryNotFoundError("Source directory does not exist or could not be found: " + std::string(pSourceDirName));
  }
  const fs::path destination(pDestDirName);
  fs::create_directories(destination);
  std::vector<fs::path> subfolders;
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.is_directory()) {
      subfolders.push_back(entry.path());
    } else {
      fs::copy_file(entry.path(), destination / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  if (!pCopySubDirs) return;
  for (const fs::path& subfolder : subfolders) {
    CopyDirectory(subfolder.string(), (destination / subfolder.filename()).string(), true);
  }
}

bool FileSystem::MatchesWildcard(std::string_view pName, std::string_view pWildcard) {
  // Iterative match with one backtrack point for the last "*".
  size_t n = 0, w = 0, star = std::string_view::npos, mark = 0;
  while (n < pName.size()) {
    if (w < pWildcard.size() && (pWildcard[w] == '?' || pWildcard[w] == pName[n])) {
      ++n;
      ++w;
    } else if (w < pWildcard.size() && pWildcard[w] == '*') {
      star = w++;
      mark = n;
    } else if (star != std::string_view::npos) {
      w = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (w < pWildcard.size() && pWildcard[w] == '*') ++w;
  return w == pWildcard.size();
}

}  // namespace vyk::library
