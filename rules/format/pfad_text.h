// Helpers for texts of the form /A/B/C: the segments after "/" separators of field and
// container paths. Stateless; safe from any thread.
#pragma once

#include <cstddef>
#include <string>

namespace zelvarrules_52_0 {

// The number of "/" characters.
std::size_t countPathSegments(const std::string& text);
// countPathSegments - 1 (so -1 for a text without "/").
long pathDepth(const std::string& text);
// The first n + 1 segments: the text before the (n + 1)-th "/" after the first character;
// the whole text as soon as the separators run out.
std::string pathPrefix(const std::string& path, std::size_t n);

}  // namespace zelvarrules_52_0
