/*
 * Rewrites the labels of a mail domain between Unicode and Punycode. Both address functions pass
 * their label converter to convertDomainLabels, which splits and rejoins the domain, and turn a
 * PunycodeException into a false result. Encoding checks UTF-8 on its input, decoding on its
 * output, since that is the Unicode side in each case.
 */
#include "util/idn_email_address.h"

#include <vector>

#include "util/punycode.h"
#include "util/string_utils.h"
#include "util/unicode_case.h"
#include "util/utf8_string.h"

namespace ivra::util::utf8str {

const char kPunycodeLabelPrefix[] = "xn--";

namespace {

bool holdsNonAscii(const std::string& text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 on are negative and would fail the comparison without
    // the cast.
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

std::string decodeLabel(const std::string& label) {
  if (!startsWith(label, kPunycodeLabelPrefix)) return label;
  // sizeof counts the terminating null as well; less one, it is the prefix length 4.
  return punycodeDecode(label.substr(sizeof(kPunycodeLabelPrefix) - 1));
}

std::string encodeLabel(const std::string& label) {
  if (!holdsNonAscii(label)) return label;
  // Lower-casing comes after the ASCII check, so "Example" keeps its case while a label with an
  // umlaut loses it.
  return kPunycodeLabelPrefix + punycodeEncode(toLower(label));
}

std::string convertDomainLabels(const std::string& address,
                                const std::function<std::string(const std::string&)>& convert) {
  const std::size_t at = address.rfind('@');
  std::string result = at == std::string::npos ? std::string() : address.substr(0, at + 1);
  const std::string domain = at == std::string::npos ? address : address.substr(at + 1);
  const std::vector<std::string> labels = split(domain, ".");
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i > 0) result += '.';
    result += convert(labels[i]);
  }
  return result;
}

bool decodeEmailAddress(const std::string& address, std::string& out) {
  try {
    out = convertDomainLabels(address, decodeLabel);
  } catch (const PunycodeException&) {
    out = address;
    return false;
  }
  // A label may decode without an exception and still yield bytes that are not UTF-8, so the
  // joined result gets its own check.
  if (!isValidUtf8(out)) {
    out = address;
    return false;
  }
  return true;
}

bool encodeEmailAddress(const std::string& address, std::string& out) {
  // out is emptied before address is read, so the two must not be the same string.
  out.clear();
  if (!isValidUtf8(address)) return false;
  try {
    out = convertDomainLabels(address, encodeLabel);
  } catch (const PunycodeException&) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace ivra::util::utf8str
