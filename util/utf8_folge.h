// The strict reading of one UTF-8 sequence that the tool's texts and the XML error positions
// share: no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut off.
// Plain functions over the caller's bytes; any thread.
#pragma once

#include <cstddef>

namespace ivra::util {

// The length of the well-formed UTF-8 sequence at position i of the n bytes at p, whose byte
// at i is not ASCII; or 0, with the length of the ill-formed part in kaputt (at least 1, the
// maximal part a decoder replaces with one U+FFFD). The second byte's range depends on the
// first, which excludes overlong forms, surrogates and code points beyond U+10FFFF.
inline std::size_t utf8Folge(const unsigned char* p, std::size_t n, std::size_t i,
                             std::size_t& kaputt) {
  const unsigned char erstes = p[i];
  std::size_t laenge = 0;
  unsigned char von = 0x80;
  unsigned char bis = 0xBF;
  if (erstes >= 0xC2 && erstes <= 0xDF) {
    laenge = 2;
  } else if (erstes >= 0xE0 && erstes <= 0xEF) {
    laenge = 3;
    if (erstes == 0xE0) von = 0xA0;
    if (erstes == 0xED) bis = 0x9F;
  } else if (erstes >= 0xF0 && erstes <= 0xF4) {
    laenge = 4;
    if (erstes == 0xF0) von = 0x90;
    if (erstes == 0xF4) bis = 0x8F;
  }
  kaputt = 1;
  if (laenge == 0) return 0;
  for (std::size_t k = 1; k < laenge; ++k) {
    if (i + k >= n) return 0;
    const unsigned char b = p[i + k];
    if (b < von || b > bis) return 0;
    von = 0x80;
    bis = 0xBF;
    kaputt = k + 1;
  }
  return laenge;
}

}  // namespace ivra::util
