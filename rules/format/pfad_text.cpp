/*
 * Counts and cuts paths by their slashes alone, so a trailing slash counts too.
 */
#include "rules/format/pfad_text.h"

#include <algorithm>

namespace zelvarrules_52_0 {

std::size_t countPathSegments(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
}

long pathDepth(const std::string& text) { return static_cast<long>(countPathSegments(text)) - 1; }

std::string pathPrefix(const std::string& path, std::size_t n) {
  std::size_t position = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    // Searching from position + 1 skips the leading slash: "/A/B/C" with n = 1 finds 2, then 4,
    // giving "/A/B".
    position = path.find('/', position + 1);
    if (position == std::string::npos) return path;
  }
  return path.substr(0, position);
}

}  // namespace zelvarrules_52_0
