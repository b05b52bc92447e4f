#include "rules/xml/exml_schlichtleser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {
namespace {

// Attributes of one start tag; a payload element has two or three.
constexpr std::size_t kMaxAttribute = 16;

// What a byte may be in a plain payload. The NUL byte has no class: it is never plain, and
// the one that ends every std::string stops each loop at the end of the text.
enum Klasse : unsigned char {
  kLeer = 1,       // white space between markup
  kNameStart = 2,  // first byte of a name
  kName = 4,       // further bytes of a name
  // Text: printable ASCII, tab, line feed and the bytes of other characters (which
  // schlichteZeichen checks), without '<', references and ']' (so no "]]>"). The parser
  // would turn a carriage return into a line feed.
  kText = 8,
  // Attribute values: the same without tab and line feed, which the parser turns into
  // blanks; the quote that ends a value is checked on its own.
  kWert = 16,
};

struct Klassen {
  unsigned char von[256] = {};
  constexpr Klassen() {
    for (int c = 0x20; c < 0x7f; ++c) {
      if (c != '<' && c != '&' && c != ']') von[c] |= kText;
      if (c != '<' && c != '&') von[c] |= kWert;
    }
    for (int c = 0x80; c < 0x100; ++c) von[c] |= kText | kWert;
    von[static_cast<unsigned char>('\t')] |= kText | kLeer;
    von[static_cast<unsigned char>('\n')] |= kText | kLeer;
    von[static_cast<unsigned char>('\r')] |= kLeer;
    von[static_cast<unsigned char>(' ')] |= kLeer;
    for (int c = 'A'; c <= 'Z'; ++c) von[c] |= kNameStart | kName;
    for (int c = 'a'; c <= 'z'; ++c) von[c] |= kNameStart | kName;
    for (int c = '0'; c <= '9'; ++c) von[c] |= kName;
    von[static_cast<unsigned char>('_')] |= kNameStart | kName;
    von[static_cast<unsigned char>('-')] |= kName;
    von[static_cast<unsigned char>('.')] |= kName;
  }
};
constexpr Klassen kKlassen;

bool ist(unsigned char c, Klasse klasse) { return (kKlassen.von[c] & klasse) != 0; }

// Names beginning with "xml" in any case are reserved; how the parser treats them is left to
// the parser.
bool reserviert(std::string_view name) {
  return name.size() >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' &&
         (name[2] | 0x20) == 'l';
}

// Whether the bytes are strict UTF-8 (shortest forms, no surrogates) of characters below
// U+10000 other than C1 controls, U+2028, U+2029, U+FFFE and U+FFFF: text the parser decodes
// to exactly these characters and takes as they are.
bool schlichteZeichen(const unsigned char* b, std::size_t n) {
  std::size_t k = 0;
  while (k < n) {
    // Plain ASCII, most of a payload, eight bytes at a time.
    while (n - k >= sizeof(std::uint64_t)) {
      std::uint64_t acht = 0;
      std::memcpy(&acht, b + k, sizeof acht);
      if ((acht & 0x8080808080808080ULL) != 0) break;
      k += sizeof acht;
    }
    if (k >= n) break;
    const unsigned char c = b[k];
    if (c < 0x80) {
      ++k;
      continue;
    }
    const auto folge = [&](std::size_t i) { return k + i < n && (b[k + i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) {
      if (!folge(1) || (c == 0xC2 && b[k + 1] < 0xA0)) return false;
      k += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (!folge(1) || !folge(2)) return false;
      const unsigned char zweites = b[k + 1];
      const unsigned char drittes = b[k + 2];
      if (c == 0xE0 && zweites < 0xA0) return false;
      if (c == 0xED && zweites > 0x9F) return false;
      if (c == 0xE2 && zweites == 0x80 && (drittes == 0xA8 || drittes == 0xA9)) return false;
      if (c == 0xEF && zweites == 0xBF && drittes >= 0xBE) return false;
      k += 3;
    } else {
      return false;
    }
  }
  return true;
}

// The receivers of the scanner's events: none while it decides, the handler once it reads.
struct OhneZiel {
  void beginne(std::string_view, const EXMLAttribut*, std::size_t) {}
  void zeichen(std::string_view) {}
  void beende(std::string_view) {}
};

struct HandlerZiel {
  EXMLNutzdatenHandler& handler;
  void beginne(std::string_view name, const EXMLAttribut* attribute, std::size_t anzahl) {
    handler.beginneElement(name, attribute, anzahl);
  }
  void zeichen(std::string_view text) { handler.zeichen(text); }
  void beende(std::string_view name) { handler.beendeElement(name); }
};

// Walks the structure of a payload whose characters schlichteZeichen accepted and hands every
// tag and text to the target; false at the first thing that is not plain. With the handler as
// target it is run only over payloads it has accepted before, so it never stops half-way.
// Reads up to the NUL after the text's last byte, and no further.
template <class Ziel>
class Scanner {
 public:
  Scanner(const std::string& xml, Ziel ziel)
      : p_(reinterpret_cast<const unsigned char*>(xml.c_str())), n_(xml.size()), ziel_(ziel) {}

  bool lies() {
    std::size_t i = ueberLeer(0);
    if (p_[i] != '<') return false;
    std::size_t tiefe = 0;
    for (;;) {
      // At a '<'.
      if (p_[i + 1] == '/') {
        i += 2;
        // Only the name of the innermost open element may follow.
        if (tiefe == 0) return false;
        const std::string_view name = offen_[tiefe - 1];
        if (n_ - i < name.size() || std::memcmp(p_ + i, name.data(), name.size()) != 0) {
          return false;
        }
        i += name.size();
        if (ist(p_[i], kName)) return false;
        i = ueberLeer(i);
        if (p_[i] != '>') return false;
        ++i;
        --tiefe;
        ziel_.beende(name);
      } else {
        ++i;
        std::string_view name;
        if (!nameLesen(i, name) || reserviert(name)) return false;
        std::size_t anzahl = 0;
        bool leeresElement = false;
        if (!attributeLesen(i, anzahl, leeresElement)) return false;
        // The handler ends the parse at the first element beyond its bound.
        if (tiefe >= kMaxVerschachtelungstiefe) return false;
        ziel_.beginne(name, attribute_.data(), anzahl);
        if (leeresElement) {
          ziel_.beende(name);
        } else {
          offen_[tiefe++] = name;
        }
      }
      if (tiefe == 0) break;
      const std::size_t start = i;
      while (ist(p_[i], kText)) ++i;
      if (p_[i] != '<') return false;
      if (i > start) ziel_.zeichen(text(start, i));
    }
    return ueberLeer(i) == n_;
  }

 private:
  std::size_t ueberLeer(std::size_t i) const {
    while (ist(p_[i], kLeer)) ++i;
    return i;
  }

  std::string_view text(std::size_t von, std::size_t bis) const {
    return std::string_view(reinterpret_cast<const char*>(p_) + von, bis - von);
  }

  // A name; what follows it (a ':' of a prefix among others) is left to the caller.
  bool nameLesen(std::size_t& i, std::string_view& name) const {
    const std::size_t start = i;
    if (!ist(p_[i], kNameStart)) return false;
    while (ist(p_[i], kName)) ++i;
    name = text(start, i);
    return true;
  }

  // The attributes of a start tag up to and with its '>' or "/>", into attribute_; a default
  // namespace declaration is checked and left out, as the parser leaves it out.
  bool attributeLesen(std::size_t& i, std::size_t& anzahl, bool& leeresElement) {
    bool namensraum = false;
    for (;;) {
      const std::size_t vorLeer = i;
      i = ueberLeer(i);
      if (p_[i] == '>') {
        ++i;
        return true;
      }
      if (p_[i] == '/') {
        if (p_[i + 1] != '>') return false;
        i += 2;
        leeresElement = true;
        return true;
      }
      if (i == vorLeer) return false;  // no white space before the attribute
      std::string_view name;
      if (!nameLesen(i, name)) return false;
      i = ueberLeer(i);
      if (p_[i] != '=') return false;
      i = ueberLeer(i + 1);
      const unsigned char quote = p_[i];
      if (quote != '"' && quote != '\'') return false;
      const std::size_t start = ++i;
      while (ist(p_[i], kWert) && p_[i] != quote) ++i;
      if (p_[i] != quote) return false;
      const std::string_view wert = text(start, i);
      ++i;
      const bool deklaration = name == "xmlns";
      if (reserviert(name) && !deklaration) return false;
      if (deklaration) {
        // Once, and not binding a reserved namespace; the parser says what else happens.
        if (namensraum || wert.empty() || wert.find("www.w3.org") != std::string_view::npos) {
          return false;
        }
        namensraum = true;
        continue;
      }
      for (std::size_t k = 0; k < anzahl; ++k) {
        if (attribute_[k].name == name) return false;
      }
      if (anzahl == kMaxAttribute) return false;
      attribute_[anzahl++] = EXMLAttribut{name, wert, false};
    }
  }

  const unsigned char* p_;
  std::size_t n_;
  Ziel ziel_;
  std::array<std::string_view, kMaxVerschachtelungstiefe> offen_;
  std::array<EXMLAttribut, kMaxAttribute> attribute_;
};

}  // namespace

bool istSchlicht(const std::string& xml) {
  return schlichteZeichen(reinterpret_cast<const unsigned char*>(xml.data()), xml.size()) &&
         Scanner<OhneZiel>(xml, OhneZiel()).lies();
}

void leseSchlicht(const std::string& xml, EXMLNutzdatenHandler& handler) {
  Scanner<HandlerZiel>(xml, HandlerZiel{handler}).lies();
}

}  // namespace zelvarrules_52_0
