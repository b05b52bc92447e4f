// Punycode and e-mail addresses: decoding and encoding of Punycode texts and single domain
// labels, the conversion of whole addresses in both directions with the round trip of what
// encodes, and the e-mail field type. PunycodeException is the answer to text that cannot be
// coded; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "rules/feldtyp/email_verifier.h"
#include "util/idn_email_address.h"
#include "util/punycode.h"

namespace {

using namespace ivra::util::utf8str;

std::size_t kodiere(const std::string& text) {
  std::size_t summe = 0;
  try {
    summe += punycodeDecode(text).size();
  } catch (const PunycodeException&) {
  }
  try {
    summe += punycodeEncode(text).size();
  } catch (const PunycodeException&) {
  }
  try {
    summe += decodeLabel(text).size();
  } catch (const PunycodeException&) {
  }
  try {
    summe += encodeLabel(text).size();
  } catch (const PunycodeException&) {
  }
  return summe;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t summe = kodiere(text);
  std::string decodiert;
  summe += decodeEmailAddress(text, decodiert) ? decodiert.size() : 0;
  std::string codiert;
  if (encodeEmailAddress(text, codiert) && text.find(kPunycodeLabelPrefix) == std::string::npos) {
    // What encodes must decode again (labels already in ASCII form are passed as they are).
    std::string zurueck;
    if (!decodeEmailAddress(codiert, zurueck)) std::abort();
    summe += zurueck.size();
  }
  summe +=
      static_cast<std::size_t>(zelvarrules_52_0::EMailVerifier::instanz().pruefe(text, nullptr));
  ivra::fuzz::behalte(summe);
  return 0;
}
