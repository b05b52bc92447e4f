// Conversion of the domain part of e-mail addresses between its Unicode form and the ASCII form
// of internationalised domain names: label by label, Punycode behind the prefix "xn--". The
// local part before the last "@" is never changed. No state: safe to call from several threads.
#pragma once

#include <functional>
#include <string>

namespace ivra::util::utf8str {

// The label prefix of Punycode labels, compared case-sensitively.
extern const char kPunycodeLabelPrefix[];

// punycodeDecode of the rest when the label starts with "xn--", else the label unchanged;
// throws PunycodeException.
std::string decodeLabel(const std::string& label);

// "xn--" and the Punycode of the lower-cased label when it holds a code point from U+0080 on,
// else the label unchanged; throws PunycodeException.
std::string encodeLabel(const std::string& label);

// The address up to and including its last "@", then every "."-separated label of the rest
// passed through the function. Without "@" the whole address is the domain.
std::string convertDomainLabels(const std::string& address,
                                const std::function<std::string(const std::string&)>& convert);

// True with the decoded address in out; false with the address itself in out when a label is
// no valid Punycode or the result is no valid UTF-8. Throws nothing of its own.
bool decodeEmailAddress(const std::string& address, std::string& out);

// True with the encoded address in out; false with an empty out when the address is no valid
// UTF-8 or a label cannot be encoded.
bool encodeEmailAddress(const std::string& address, std::string& out);

}  // namespace ivra::util::utf8str
