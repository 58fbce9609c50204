#pragma once
// ContentDigest: a fingerprint of a content folder — every file under it, by its path and bytes —
// so a replay can name the content it was played on and a replay of other content is refused
// instead of drifting. It tells versions apart; it is no seal against someone forging a file.
#include <filesystem>
#include <string>

namespace engine {

/// 16 hex digits (64-bit FNV-1a over each file's relative path, size and bytes, in path order).
/// Worked out once per folder and process; a folder that cannot be read digests what it could.
std::string ContentDigest(const std::filesystem::path& root);

}  // namespace engine
