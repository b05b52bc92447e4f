// A JSON string literal of a UTF-8 text: quotes, backslash and control characters escaped;
// other bytes copied as they are.
#pragma once

#include <string>

namespace ivra::plugin2::host::cli {

std::string jsonText(const std::string& text);

}  // namespace ivra::plugin2::host::cli
