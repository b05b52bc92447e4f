/*
 * Joins and compares text values. Concatenation builds a new value and derives its flags from the
 * operands, while the comparisons look at the text alone.
 */
#include "rules/core/tvx_string.h"

#include <utility>

namespace zelvarrules_52_0 {

const TVXString TVXString::LEER("", true, false);
const TVXString TVXString::FEHLERHAFT("", false, true);

TVXString::TVXString(std::string text, bool leer, bool fehlerhaft)
    : text_(std::move(text)), leer_(leer), fehlerhaft_(fehlerhaft) {}

TVXString operator+(const TVXString& a, const TVXString& b) {
  return TVXString(a.getText() + b.getText(), a.isLeer() && b.isLeer(),
                   a.isFehlerhaft() || b.isFehlerhaft());
}

TVXString operator+(const TVXString& a, const std::string& s) {
  return TVXString(a.getText() + s, a.isLeer() && s.empty(), a.isFehlerhaft());
}

bool operator==(const TVXString& a, const TVXString& b) { return a.getText() == b.getText(); }

// Values that differ only in their flags are equivalent here, so an ordered set keeps just the
// first one inserted.
bool operator<(const TVXString& a, const TVXString& b) {
  // std::string compares as unsigned bytes through char_traits<char>::compare.
  return a.getText() < b.getText();
}

}  // namespace zelvarrules_52_0
