// A JSON string literal of a text: quotes, backslash and control characters escaped, UTF-8
// copied as it is. Every byte that does not belong to a well-formed UTF-8 sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF) becomes
// U+FFFD, one for each maximal ill-formed part, so that the literal is always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ivra::plugin2::host::cli {

std::string jsonText(std::string_view text);

}  // namespace ivra::plugin2::host::cli
