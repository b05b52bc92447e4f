#include "host/cli/transfer_header_reader.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "util/utf8_folge.h"
#include "util/xml/xml_result_set.h"
#include "util/xml/xml_value_decoding.h"

namespace ivra::plugin2::host::cli {
namespace {

// The four values in the order of GelesenerTransferHeader.
constexpr const char* kWertNamen[] = {"DatenArt", "HerstellerID", "Testmerker", "Vorgang"};
constexpr std::size_t kWerte = sizeof kWertNamen / sizeof kWertNamen[0];

// The raw content of each value's first element; found: the header element was closed.
struct KopfRoh {
  bool gefunden = false;
  bool hat[kWerte] = {};
  const char* wert[kWerte] = {};
  std::size_t laenge[kWerte] = {};
};

// The values decoded as the result set decodes them; a value that cannot be decoded makes the
// whole header count as absent.
GelesenerTransferHeader dekodiere(const KopfRoh& roh) {
  GelesenerTransferHeader result;
  if (!roh.gefunden) return result;
  result.gefunden = true;
  std::string* ziel[kWerte] = {&result.datenart, &result.herstellerId, &result.testmerker,
                               &result.vorgang};
  bool* hat[kWerte] = {&result.hatDatenart, &result.hatHerstellerId, &result.hatTestmerker,
                       &result.hatVorgang};
  try {
    for (std::size_t k = 0; k < kWerte; ++k) {
      *hat[k] = roh.hat[k];
      if (roh.hat[k]) *ziel[k] = util::xml::decodeValue(std::string(roh.wert[k], roh.laenge[k]));
    }
  } catch (const util::xml::XmlResultSet::ParseException&) {
    return GelesenerTransferHeader();
  }
  return result;
}

// The direct read of a document's head: a scanner for the plain form nearly every document
// has, which gives up (false) wherever the XML parser might see the document differently, so
// that the caller reads with the parser instead. It accepts only: an optional XML declaration
// of version 1.0 with one of a few encodings; elements and attributes with ASCII names without
// prefixes (and a default namespace declaration), at most kMaxAttribute attributes a start
// tag; text and attribute values without references or control characters; and it needs the
// start tag of /Zelvar/DatenTeil, where the parser's read stops. Comments, processing
// instructions, CDATA sections, a document type and markup inside one of the four values make
// it give up. The rest of the document must be such that the parser cannot fail to decode it
// before the stop: strict UTF-8 in a UTF-8 document, anything in one of the single-byte
// encodings.
class KopfScanner {
 public:
  explicit KopfScanner(const std::string& xml) : p_(xml.data()), n_(xml.size()) {}

  bool lies(KopfRoh& roh) {
    bool einByteKodierung = false;
    if (!deklaration(einByteKodierung)) return false;
    if (!einByteKodierung && !strengesUtf8()) return false;
    std::size_t tiefe = 0;
    bool headerGesehen = false;
    bool imHeader = false;
    int offenerWert = -1;
    bool wurzelGesehen = false;
    while (i_ < n_) {
      if (p_[i_] != '<') {
        const std::size_t start = i_;
        while (i_ < n_ && p_[i_] != '<') {
          if (!textZeichen(p_[i_])) return false;
          ++i_;
        }
        if (tiefe == 0) {
          for (std::size_t k = start; k < i_; ++k) {
            if (!leer(p_[k])) return false;
          }
        }
        continue;
      }
      if (i_ + 1 >= n_) return false;
      if (p_[i_ + 1] == '/') {
        i_ += 2;
        const std::size_t name = i_;
        if (!nameLesen()) return false;
        const std::string_view endName(p_ + name, i_ - name);
        while (i_ < n_ && leer(p_[i_])) ++i_;
        if (i_ >= n_ || p_[i_] != '>') return false;
        if (offen_.empty() || offen_.back() != endName) return false;
        // The value ends where its end tag starts.
        if (offenerWert >= 0 && tiefe == 3) {
          roh.laenge[offenerWert] = static_cast<std::size_t>(p_ + name - 2 - roh.wert[offenerWert]);
          offenerWert = -1;
        } else if (imHeader && tiefe == 2) {
          imHeader = false;
          roh.gefunden = true;
        }
        offen_.pop_back();
        --tiefe;
        ++i_;
        // After the root's end only the parser can say what the rest is.
        if (tiefe == 0) return false;
        continue;
      }
      if (!nameStart(p_[i_ + 1])) return false;
      ++i_;
      const std::size_t name = i_;
      if (!nameLesen()) return false;
      const std::string_view elementName(p_ + name, i_ - name);
      if (reserviert(elementName)) return false;
      bool leeresElement = false;
      if (!attributeLesen(leeresElement)) return false;
      ++tiefe;
      if (tiefe > kTiefsteEbene) return false;
      if (tiefe == 1) {
        if (wurzelGesehen || elementName != "Zelvar") return false;
        wurzelGesehen = true;
      } else if (tiefe == 2) {
        if (elementName == "DatenTeil") return true;
        if (!headerGesehen && elementName == "TransferHeader") {
          headerGesehen = true;
          imHeader = true;
          if (leeresElement) {
            imHeader = false;
            roh.gefunden = true;
          }
        }
      } else if (tiefe == 3 && imHeader) {
        for (std::size_t k = 0; k < kWerte; ++k) {
          if (roh.hat[k] || elementName != kWertNamen[k]) continue;
          roh.hat[k] = true;
          roh.wert[k] = p_ + i_;
          roh.laenge[k] = 0;
          if (!leeresElement) offenerWert = static_cast<int>(k);
        }
      } else if (tiefe == 4 && offenerWert >= 0) {
        return false;  // markup inside a value
      }
      if (leeresElement) {
        --tiefe;
      } else {
        offen_.push_back(elementName);
      }
    }
    return false;
  }

 private:
  // Far below the nesting bound of the parser's read.
  static constexpr std::size_t kTiefsteEbene = 64;
  // Attributes of one start tag, namespace declarations among them; a head element has one
  // or two. Each name is compared with those before it, so a tag with more is left to the
  // parser rather than checked in quadratic time.
  static constexpr std::size_t kMaxAttribute = 16;

  static bool leer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool nameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  static bool nameZeichen(char c) {
    return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  }
  // White space, printable ASCII and the bytes of other characters (the whole document has
  // been checked to encode only characters XML allows there), without references and without
  // ']' (so no "]]>").
  static bool zeichen(char c) {
    return leer(c) || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  }
  static bool textZeichen(char c) { return zeichen(c) && c != '&' && c != ']'; }

  // Names beginning with "xml" in any case are reserved; how the parser treats them is left
  // to the parser.
  static bool reserviert(std::string_view name) {
    return name.size() >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' &&
           (name[2] | 0x20) == 'l';
  }

  bool nameLesen() {
    if (i_ >= n_ || !nameStart(p_[i_])) return false;
    while (i_ < n_ && nameZeichen(p_[i_])) ++i_;
    return i_ < n_ && p_[i_] != ':';
  }

  bool folgt(const char* text) const {
    const std::size_t laenge = std::strlen(text);
    return n_ - i_ >= laenge && std::memcmp(p_ + i_, text, laenge) == 0;
  }

  // Whether the bytes are strict UTF-8 (no overlong form, no surrogate, nothing above
  // U+10FFFF, no sequence cut off) of code points other than U+FFFE and U+FFFF: text the
  // parser's UTF-8 decoder reads without complaint wherever it reads ahead.
  bool strengesUtf8() const {
    const auto* b = reinterpret_cast<const unsigned char*>(p_);
    std::size_t k = 0;
    while (k < n_) {
      // Plain ASCII, most of a document, eight bytes at a time.
      while (n_ - k >= sizeof(std::uint64_t)) {
        std::uint64_t acht = 0;
        std::memcpy(&acht, b + k, sizeof acht);
        if ((acht & 0x8080808080808080ULL) != 0) break;
        k += sizeof acht;
      }
      if (k >= n_) break;
      const unsigned char c = b[k];
      if (c < 0x80) {
        ++k;
        continue;
      }
      std::size_t kaputt = 0;
      const std::size_t laenge = util::utf8Folge(b, n_, k, kaputt);
      if (laenge == 0) return false;
      // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
      if (c == 0xEF && b[k + 1] == 0xBF && b[k + 2] >= 0xBE) return false;
      k += laenge;
    }
    return true;
  }

  // S? '=' S? and a quoted value without '<', '&' and control characters; value: its text.
  bool wertLesen(std::string_view& value) {
    while (i_ < n_ && leer(p_[i_])) ++i_;
    if (i_ >= n_ || p_[i_] != '=') return false;
    ++i_;
    while (i_ < n_ && leer(p_[i_])) ++i_;
    if (i_ >= n_ || (p_[i_] != '"' && p_[i_] != '\'')) return false;
    const char quote = p_[i_++];
    const std::size_t start = i_;
    while (i_ < n_ && p_[i_] != quote) {
      const char c = p_[i_];
      if (!zeichen(c) || c == '<' || c == '&') return false;
      ++i_;
    }
    if (i_ >= n_) return false;
    value = std::string_view(p_ + start, i_ - start);
    ++i_;
    return true;
  }

  // The attributes of a start tag up to and with its '>' or "/>".
  bool attributeLesen(bool& leeresElement) {
    std::vector<std::string_view>& namen = attributNamen_;
    namen.clear();
    for (;;) {
      const std::size_t vorLeer = i_;
      while (i_ < n_ && leer(p_[i_])) ++i_;
      if (i_ >= n_) return false;
      if (p_[i_] == '>') {
        ++i_;
        return true;
      }
      if (p_[i_] == '/') {
        if (i_ + 1 >= n_ || p_[i_ + 1] != '>') return false;
        i_ += 2;
        leeresElement = true;
        return true;
      }
      if (i_ == vorLeer) return false;  // no white space before the attribute
      const std::size_t name = i_;
      if (!nameLesen()) return false;
      const std::string_view attributName(p_ + name, i_ - name);
      if (reserviert(attributName) && attributName != "xmlns") return false;
      for (const std::string_view& schon : namen) {
        if (schon == attributName) return false;
      }
      if (namen.size() == kMaxAttribute) return false;
      namen.push_back(attributName);
      std::string_view value;
      if (!wertLesen(value)) return false;
      // A default namespace may not be one of the reserved names.
      if (attributName == "xmlns" && value.find("www.w3.org") != std::string_view::npos) {
        return false;
      }
    }
  }

  // The optional XML declaration; einByteKodierung: it names a single-byte encoding.
  bool deklaration(bool& einByteKodierung) {
    if (!folgt("<?xml")) return !folgt("<?") && !folgt("\xEF\xBB\xBF");
    i_ += 5;
    if (i_ >= n_ || !leer(p_[i_])) return false;
    while (i_ < n_ && leer(p_[i_])) ++i_;
    std::string_view value;
    if (!folgt("version")) return false;
    i_ += 7;
    if (!wertLesen(value) || value != "1.0") return false;
    bool leerDavor = false;
    auto weiter = [&] {
      const std::size_t vorher = i_;
      while (i_ < n_ && leer(p_[i_])) ++i_;
      leerDavor = i_ > vorher;
    };
    weiter();
    if (leerDavor && folgt("encoding")) {
      i_ += 8;
      if (!wertLesen(value)) return false;
      if (value == "ISO-8859-1" || value == "iso-8859-1" || value == "ISO-8859-15" ||
          value == "iso-8859-15") {
        einByteKodierung = true;
      } else if (value != "UTF-8" && value != "utf-8") {
        return false;
      }
      weiter();
    }
    if (leerDavor && folgt("standalone")) {
      i_ += 10;
      if (!wertLesen(value) || (value != "yes" && value != "no")) return false;
      weiter();
    }
    if (!folgt("?>")) return false;
    i_ += 2;
    return true;
  }

  const char* p_;
  std::size_t n_;
  std::size_t i_ = 0;
  std::vector<std::string_view> offen_;
  std::vector<std::string_view> attributNamen_;
};

}  // namespace

GelesenerTransferHeader leseTransferHeaderMitParser(const std::string& xml) {
  using util::xml::XmlQuery;
  using util::xml::XmlResultSet;
  XmlQuery header("/Zelvar[1]/TransferHeader[1]", -1);
  const std::size_t datenart = header.addChild(XmlQuery("DatenArt[1]", -1));
  const std::size_t hersteller = header.addChild(XmlQuery("HerstellerID[1]", -1));
  const std::size_t testmerker = header.addChild(XmlQuery("Testmerker[1]", -1));
  const std::size_t vorgang = header.addChild(XmlQuery("Vorgang[1]", -1));
  XmlQuery wurzel;
  const std::size_t spalte = wurzel.addChild(header);
  // Only the head of the document is needed: the read stops where the DatenTeil starts.
  const XmlResultSet ergebnis = XmlResultSet::read(xml.data(), xml.size(), wurzel,
                                                   "/Zelvar/DatenTeil", nullptr, std::string());
  GelesenerTransferHeader result;
  if (ergebnis.hasError() || ergebnis.getCount(spalte) == 0) return result;
  const XmlResultSet werte = ergebnis.getResultSet(spalte);
  result.gefunden = true;
  try {
    result.hatDatenart = werte.getCount(datenart) > 0;
    result.datenart = werte.getString(datenart);
    result.hatHerstellerId = werte.getCount(hersteller) > 0;
    result.herstellerId = werte.getString(hersteller);
    result.hatTestmerker = werte.getCount(testmerker) > 0;
    result.testmerker = werte.getString(testmerker);
    result.hatVorgang = werte.getCount(vorgang) > 0;
    result.vorgang = werte.getString(vorgang);
  } catch (const XmlResultSet::ParseException&) {
    // A value that cannot be decoded counts as absent; the plug-in's read reports the document.
    return GelesenerTransferHeader();
  }
  return result;
}

bool leseTransferHeaderDirekt(const std::string& xml, GelesenerTransferHeader& gelesen) {
  KopfRoh roh;
  if (!KopfScanner(xml).lies(roh)) return false;
  gelesen = dekodiere(roh);
  return true;
}

GelesenerTransferHeader leseTransferHeader(const std::string& xml) {
  GelesenerTransferHeader gelesen;
  if (leseTransferHeaderDirekt(xml, gelesen)) return gelesen;
  return leseTransferHeaderMitParser(xml);
}

void uebernimmTransferHeader(const std::string& xml, TransferHeaderWerte& header) {
  const GelesenerTransferHeader gelesen = leseTransferHeader(xml);
  if (gelesen.hatDatenart) header.datenart = gelesen.datenart;
  if (gelesen.hatHerstellerId) header.herstellerId = gelesen.herstellerId;
  if (gelesen.hatTestmerker) header.testmerker = gelesen.testmerker;
  if (gelesen.hatVorgang) {
    header.versandart = gelesen.vorgang;
    header.signiert =
        !gelesen.vorgang.empty() && gelesen.vorgang.find("NoSig") == std::string::npos;
  }
}

}  // namespace ivra::plugin2::host::cli
