// The Punycode encoding of RFC 3492 (base 36, the parameters of internationalised domain
// labels) between UTF-8 texts and their ASCII form. The coder works on 32-bit code points; the
// UTF-8 side is read with the utilities' decoder (up to U+FFFF, undecodable bytes as U+FFFF).
// A decoded code point above U+FFFF is written as its four-byte UTF-8 sequence, which the
// utilities' own validity test does not accept; code points beyond U+10FFFF and surrogates are
// refused. No state: safe to call from several threads.
#pragma once

#include <stdexcept>
#include <string>

namespace ivra::util::utf8str {

class PunycodeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The UTF-8 text of the code points the Punycode text stands for; throws PunycodeException.
std::string punycodeDecode(const std::string& text);

// The Punycode text (lower-case ASCII digits) of the UTF-8 text; throws PunycodeException,
// also for a surrogate written as a three-byte sequence.
std::string punycodeEncode(const std::string& text);

}  // namespace ivra::util::utf8str
