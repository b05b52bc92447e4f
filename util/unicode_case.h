// Lower- and upper-casing of UTF-8 texts through the utilities' character table: only letters
// of the table's repertoire with a case partner change, everything else is copied. Bytes that
// do not start a decodable sequence are copied unchanged. Safe from several threads.
#pragma once

#include <string>

namespace ivra::util::utf8str {

// Upper-case letters become their partners; "j" followed by U+030C becomes U+01F0.
std::string toLower(const std::string& text);

// Lower-case letters become their partners; U+01F0 becomes "J" followed by U+030C.
std::string toUpper(const std::string& text);

}  // namespace ivra::util::utf8str
