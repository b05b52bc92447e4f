/*
 * Loads tax office and Land definitions from JSON text and answers lookups on them from memory.
 * ausDatei reads the file and passes its text to ausText, which checks the nesting, parses the
 * text into a property tree and copies the values into the object's containers, throwing
 * DefdatenFehler at the first fault. The queries are const and read only those containers. Formats
 * and check-digit procedures are handed out as new objects holding their own copies. An unknown
 * number is answered, depending on the query, with a return code, an empty result, false or an
 * exception.
 */
#include "host/stand_in_defdaten.h"

#include <cctype>
#include <sstream>

// The JSON reader pulls in Boost.Bind; keep its placeholders where they were without the
// deprecation note.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "host/eingabe_datei.h"

namespace ivra::plugin2::host {
namespace {

namespace pt = boost::property_tree;

// Holds the values by copy, so an object handed out stays usable after the StandInDefdaten it came
// from is gone.
class Formatierung : public iface::IFormatierung {
 public:
  explicit Formatierung(const FormatierungWerte& w) : w_(w) {}
  int getStellenBezirk() const override { return w_.stellenBezirk; }
  int getStellenFinanzamt() const override { return w_.stellenFinanzamt; }
  int getStellenWeitere() const override { return w_.stellenWeitere; }
  int getStellenUnterscheidungsnummer() const override { return w_.stellenUnterscheidungsnummer; }
  std::string getPraefix() const override { return w_.praefix; }
  std::string getTrennerNachFinanzamt() const override { return w_.trennerNachFinanzamt; }
  std::string getTrennerNachBezirk() const override { return w_.trennerNachBezirk; }
  std::string getTrennerVorPruefziffer() const override { return w_.trennerVorPruefziffer; }

 private:
  FormatierungWerte w_;
};

// Like Formatierung, it owns a copy of its values.
class Pruefziffernverfahren : public iface::IPruefziffernverfahren {
 public:
  explicit Pruefziffernverfahren(const PruefziffernverfahrenWerte& w) : w_(w) {}
  std::string getName() const override { return w_.name; }
  std::vector<int> getFaktoren() const override { return w_.faktoren; }
  std::vector<int> getSummanden() const override { return w_.summanden; }

 private:
  PruefziffernverfahrenWerte w_;
};

// Reads one JSON value as the wanted type, with the path in the message when it fails.
template <typename T>
T lies(const pt::ptree& knoten, const std::string& pfad, const std::string& quelle) {
  // get_optional is empty both when the path is missing and when the value does not convert to T,
  // hence the one message for both. An empty path names the node itself, which is how the elements
  // of a JSON array are read.
  const auto wert = knoten.get_optional<T>(pfad);
  if (!wert) {
    throw DefdatenFehler("Definitionsdaten " + quelle + ": \"" + pfad +
                         "\" fehlt oder hat nicht die erwartete Form");
  }
  return *wert;
}

template <typename T>
T liesOder(const pt::ptree& knoten, const std::string& pfad, const T& vorgabe,
           const std::string& quelle) {
  // The default stands in for an absent key only. A key that is there with an unfitting value
  // still throws: "stellenBezirk": "x" is an error, not 0.
  if (!knoten.get_child_optional(pfad)) return vorgabe;
  return lies<T>(knoten, pfad, quelle);
}

// A missing list gives an empty one, so a caller that needs entries has to check the size itself.
// Array elements are child nodes with empty keys, so each number is read from the element's own
// node.
std::vector<int> zahlenliste(const pt::ptree& knoten, const std::string& pfad,
                             const std::string& quelle) {
  std::vector<int> result;
  const auto liste = knoten.get_child_optional(pfad);
  if (!liste) return result;
  for (const auto& element : *liste) result.push_back(lies<int>(element.second, "", quelle));
  return result;
}

// One static empty tree, so that kinder can return a reference that stays valid when there is
// nothing to refer to.
const pt::ptree& leer() {
  static const pt::ptree kLeer;
  return kLeer;
}

// Lets the loops in ausText run over a list that may be absent: they then simply make no pass. The
// result refers into the given tree, which must outlive its use.
const pt::ptree& kinder(const pt::ptree& knoten, const std::string& pfad) {
  const auto liste = knoten.get_child_optional(pfad);
  return liste ? *liste : leer();
}

// The JSON reader descends once per nesting level, so text nested far deeper than the format
// needs (six levels: the file, the Laender, a Land, its procedures, a procedure, its factors)
// could exhaust the stack while it is read. Such text is refused before it is read, by counting
// the open brackets and braces outside of strings.
constexpr int kMaxTiefe = 16;

bool istLeerraum(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void pruefeAufbau(const std::string& json, const std::string& quelle) {
  // A UTF-8 byte order mark, three bytes, may precede the text and is stepped over.
  std::size_t i = json.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < json.size() && istLeerraum(json[i])) ++i;
  // Empty text is left to the reader, which names it.
  if (i < json.size() && json[i] != '{') {
    throw DefdatenFehler("Definitionsdaten " + quelle + ": der oberste Wert ist kein JSON-Objekt");
  }
  int tiefe = 0;
  int zeile = 1;
  bool imText = false;
  for (; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '\n') ++zeile;
    if (imText) {
      // In the text "a\"{" the quote after the backslash does not end the string, so the brace
      // behind it is not counted.
      if (c == '\\' && i + 1 < json.size()) {
        // The escaped character, a quote or a backslash too, neither ends nor escapes.
        ++i;
        if (json[i] == '\n') ++zeile;
      } else if (c == '"') {
        imText = false;
      }
    } else if (c == '"') {
      imText = true;
    } else if (c == '{' || c == '[') {
      // The sixteenth open level still passes, the seventeenth throws.
      if (++tiefe > kMaxTiefe) {
        throw DefdatenFehler("Definitionsdaten " + quelle + ": tiefer als " +
                             std::to_string(kMaxTiefe) + " Ebenen verschachtelt (Zeile " +
                             std::to_string(zeile) + ")");
      }
    } else if (c == '}' || c == ']') {
      // Only the depth is tracked here, not whether brackets match; mismatched or surplus closing
      // ones are left for the reader to reject.
      --tiefe;
    }
  }
}

std::string landText(int landNummer, const std::string& quelle) {
  return "Definitionsdaten " + quelle + ": das Land " + std::to_string(landNummer);
}

// The names of the check-digit procedures the tax-number check computes; any other name would
// make every tax number of the Land invalid.
constexpr const char* kVerfahrensnamen[] = {"11er-Verfahren", "11er-Verfahren-NRW",
                                            "modifiziertes 11er-Verfahren", "2er-Verfahren"};

// The name must match one of the list exactly, upper and lower case included.
void pruefeVerfahrensname(const std::string& name, int landNummer, const std::string& quelle) {
  for (const char* bekannt : kVerfahrensnamen) {
    if (name == bekannt) return;
  }
  std::string liste;
  for (const char* bekannt : kVerfahrensnamen) {
    liste += std::string(liste.empty() ? "" : ", ") + "\"" + bekannt + "\"";
  }
  throw DefdatenFehler(landText(landNummer, quelle) +
                       " nennt das unbekannte Pruefziffernverfahren \"" + name +
                       "\" (bekannt sind " + liste + ")");
}

// District and distinguishing number fill the digits 6 to 12 of the internal form, so their
// lengths are not negative and add up to seven; any other split misreads every tax number.
void pruefeStellen(const FormatierungWerte& f, int landNummer, const std::string& quelle) {
  const int b = f.stellenBezirk;
  const int u = f.stellenUnterscheidungsnummer;
  // The sum is formed in long long because two large int values from the file could overflow an
  // int. 3 and 4 pass; 0 and 0, the defaults when the keys are absent, do not, so each Land has to
  // state its split.
  if (b >= 0 && u >= 0 && static_cast<long long>(b) + u == 7) return;
  throw DefdatenFehler(landText(landNummer, quelle) + " hat \"stellenBezirk\" " +
                       std::to_string(b) + " und \"stellenUnterscheidungsnummer\" " +
                       std::to_string(u) +
                       " (erwartet sind zwei nicht negative Zahlen mit der Summe 7)");
}

// Every procedure weighs the first twelve digits, one factor each; the summands of the
// "2er-Verfahren" may be fewer (digits without one count nothing) or more (the rest is unused).
constexpr std::size_t kFaktoren = 12;

void pruefeFaktoren(const PruefziffernverfahrenWerte& v, int landNummer,
                    const std::string& quelle) {
  // An absent "faktoren" list arrives here as an empty one and is refused with a count of 0.
  if (v.faktoren.size() == kFaktoren) return;
  throw DefdatenFehler(landText(landNummer, quelle) + " nennt fuer das Pruefziffernverfahren \"" +
                       v.name + "\" " + std::to_string(v.faktoren.size()) + " statt " +
                       std::to_string(kFaktoren) + " Faktoren");
}

bool nurZiffern(const std::string& text) {
  // Refusing empty text here means std::stoi is never called with it after this check.
  if (text.empty()) return false;
  for (const char c : text) {
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

DefdatenFehler::~DefdatenFehler() = default;

StandInDefdaten::~StandInDefdaten() = default;

// The path also serves as the source name in later messages.
StandInDefdaten StandInDefdaten::ausDatei(const std::string& pfad) {
  std::string text;
  std::string grund;
  if (!leseDatei(pfad, text, grund)) {
    throw DefdatenFehler("Definitionsdaten " + pfad + " koennen nicht gelesen werden: " + grund);
  }
  return ausText(text, pfad);
}

// Builds the object in a local variable and returns it only when everything has been read, so an
// exception leaves no half-filled definitions behind. Keys that are not asked for are ignored.
StandInDefdaten StandInDefdaten::ausText(const std::string& json, const std::string& quelle) {
  // Has to run before read_json, since its purpose is to keep deeply nested text away from the
  // recursive reader.
  pruefeAufbau(json, quelle);
  pt::ptree wurzel;
  try {
    std::istringstream in(json);
    pt::read_json(in, wurzel);
  } catch (const pt::json_parser_error& e) {
    throw DefdatenFehler("Definitionsdaten " + quelle + ": kein gueltiges JSON (Zeile " +
                         std::to_string(e.line()) + ": " + e.message() + ")");
  }
  StandInDefdaten d;
  d.quelle_ = quelle;
  d.hinweis_ = liesOder<std::string>(wurzel, "hinweis", "", quelle);
  for (const auto& eintrag : kinder(wurzel, "finanzaemter")) {
    const pt::ptree& fa = eintrag.second;
    FinanzamtWerte w;
    w.name = lies<std::string>(fa, "name", quelle);
    w.name2 = liesOder<std::string>(fa, "name2", "", quelle);
    w.strasse = liesOder<std::string>(fa, "strasse", "", quelle);
    w.plz = liesOder<std::string>(fa, "plz", "", quelle);
    w.ort = liesOder<std::string>(fa, "ort", "", quelle);
    // Keyed by the number as an int, so leading zeros play no part; a later entry with the same
    // number replaces the earlier one.
    d.finanzaemter_[lies<int>(fa, "nummer", quelle)] = w;
  }
  for (const auto& eintrag : kinder(wurzel, "laender")) {
    const pt::ptree& l = eintrag.second;
    const int landNummer = lies<int>(l, "nummer", quelle);
    LandWerte w;
    w.kuerzel = lies<std::string>(l, "kuerzel", quelle);
    // An empty abbreviation would make istLaenderkuerzelBekannt accept the empty string, which
    // getLaenderkuerzel gives for an unknown Land.
    if (w.kuerzel.empty()) {
      throw DefdatenFehler(landText(landNummer, quelle) + " hat ein leeres \"kuerzel\"");
    }
    // Without a "formatierung" object all the values take their defaults, and pruefeStellen then
    // rejects the Land.
    const pt::ptree& f = kinder(l, "formatierung");
    w.formatierung.stellenBezirk = liesOder<int>(f, "stellenBezirk", 0, quelle);
    w.formatierung.stellenFinanzamt = liesOder<int>(f, "stellenFinanzamt", 0, quelle);
    w.formatierung.stellenWeitere = liesOder<int>(f, "stellenWeitere", 0, quelle);
    w.formatierung.stellenUnterscheidungsnummer =
        liesOder<int>(f, "stellenUnterscheidungsnummer", 0, quelle);
    w.formatierung.praefix = liesOder<std::string>(f, "praefix", "", quelle);
    w.formatierung.trennerNachFinanzamt =
        liesOder<std::string>(f, "trennerNachFinanzamt", "", quelle);
    w.formatierung.trennerNachBezirk = liesOder<std::string>(f, "trennerNachBezirk", "", quelle);
    w.formatierung.trennerVorPruefziffer =
        liesOder<std::string>(f, "trennerVorPruefziffer", "", quelle);
    pruefeStellen(w.formatierung, landNummer, quelle);
    for (const auto& muster : kinder(l, "negativmuster")) {
      w.negativmuster.emplace_back(
          lies<std::string>(muster.second, "muster", quelle),
          liesOder<std::string>(muster.second, "beschreibung", "", quelle));
    }
    // The order in the file is kept, because getPruefziffernverfahren takes the first procedure
    // that fits.
    for (const auto& v : kinder(l, "pruefziffernverfahren")) {
      PruefziffernverfahrenWerte pv;
      // Without a "finanzaemter" list the set stays empty, which getPruefziffernverfahren takes as
      // valid for every office.
      for (const int fa : zahlenliste(v.second, "finanzaemter", quelle)) pv.finanzaemter.insert(fa);
      pv.name = lies<std::string>(v.second, "name", quelle);
      pruefeVerfahrensname(pv.name, landNummer, quelle);
      pv.faktoren = zahlenliste(v.second, "faktoren", quelle);
      pruefeFaktoren(pv, landNummer, quelle);
      pv.summanden = zahlenliste(v.second, "summanden", quelle);
      w.verfahren.push_back(std::move(pv));
    }
    d.laender_[landNummer] = std::move(w);
  }
  for (const auto& k : kinder(wurzel, "laenderkennzeichen")) {
    d.kennzeichen_.insert(lies<std::string>(k.second, "", quelle));
  }
  for (const auto& paar : kinder(wurzel, "zahlenpaare")) {
    // Each entry is itself an array, so the empty path reads its own elements.
    const std::vector<int> zahlen = zahlenliste(paar.second, "", quelle);
    if (zahlen.size() != 2) {
      throw DefdatenFehler("Definitionsdaten " + quelle +
                           ": ein Eintrag in \"zahlenpaare\" hat nicht genau zwei Zahlen");
    }
    d.zahlenpaare_.emplace(zahlen[0], zahlen[1]);
  }
  return d;
}

// The reference points into this object's map and lives no longer than it does. An unknown Land
// throws, unlike in the queries that search laender_ themselves.
const LandWerte& StandInDefdaten::land(int landNummer) const {
  const auto found = laender_.find(landNummer);
  if (found == laender_.end()) {
    throw std::runtime_error("Die Definitionsdaten " + quelle_ + " kennen das Land " +
                             std::to_string(landNummer) + " nicht");
  }
  return found->second;
}

// Returns 0 when the office is found and 1 otherwise, leaving the outputs untouched in that case.
// Without mitAdresse the three address outputs also keep what the caller had in them.
int StandInDefdaten::getFinanzamt(const std::string& bufaNummer, std::string& name1,
                                  std::string& name2, std::string& strasse, std::string& plz,
                                  std::string& ort, bool mitAdresse) const {
  // At most four digits, so std::stoi cannot overflow. "0101" and "101" both find office 101.
  if (!nurZiffern(bufaNummer) || bufaNummer.size() > 4) return 1;
  const auto found = finanzaemter_.find(std::stoi(bufaNummer));
  if (found == finanzaemter_.end()) return 1;
  name1 = found->second.name;
  name2 = found->second.name2;
  if (mitAdresse) {
    strasse = found->second.strasse;
    plz = found->second.plz;
    ort = found->second.ort;
  }
  return 0;
}

int StandInDefdaten::konvertiereSteuernummer(const std::string& steuernummer,
                                             std::string& anzeige) const {
  // The thirteen digits: office (4), 0, district, distinguishing number, check digit.
  if (steuernummer.size() != 13 || !nurZiffern(steuernummer)) return 1;
  // The first two of the office's four digits are the number of the Land.
  const auto found = laender_.find(std::stoi(steuernummer.substr(0, 2)));
  if (found == laender_.end()) return 1;
  const FormatierungWerte& f = found->second.formatierung;
  const int o = f.stellenFinanzamt;
  const int b = f.stellenBezirk;
  const int u = f.stellenUnterscheidungsnummer;
  // Keeps every substr below within the thirteen digits and leaves at least one for the end.
  // Loading has already fixed b + u at 7, but stellenFinanzamt is checked only here.
  if (o < 0 || o > 4 || b < 0 || u < 0 || 5 + b + u >= 13) return 1;
  // The office part keeps its last o digits and the 0 at index 4 is dropped. With o = 3, b = 3, u
  // = 4, "/" after office and district and the other texts empty, "1234056789012" becomes "234" /
  // "567" / "8901" and "2", shown as "234/567/89012".
  anzeige = f.praefix + steuernummer.substr(static_cast<std::size_t>(4 - o), o) +
            f.trennerNachFinanzamt + steuernummer.substr(5, b) + f.trennerNachBezirk +
            steuernummer.substr(static_cast<std::size_t>(5 + b), u) + f.trennerVorPruefziffer +
            steuernummer.substr(static_cast<std::size_t>(5 + b + u));
  return 0;
}

int StandInDefdaten::convertToBescheidEWAz(const std::string& /*aktenzeichen*/,
                                           std::string& /*bescheidForm*/) const {
  // The file carries no Einheitswert data: no conversion is known.
  return 1;
}

// Returns a new object that the caller must delete; an unknown Land throws.
iface::IFormatierung* StandInDefdaten::getFormatierung(int landNummer) const {
  return new Formatierung(land(landNummer).formatierung);
}

iface::IPruefziffernverfahren* StandInDefdaten::getPruefziffernverfahren(
    int landNummer, int bufaNummer, int /*bezirksNummer*/) const {
  const LandWerte& l = land(landNummer);
  for (const PruefziffernverfahrenWerte& v : l.verfahren) {
    // The first fit wins, so a procedure without offices hides all that follow it. One listed for
    // office 101 has to stand before the general one, or 101 gets the general one.
    if (v.finanzaemter.empty() || v.finanzaemter.count(bufaNummer) > 0) {
      return new Pruefziffernverfahren(v);
    }
  }
  throw std::runtime_error(
      "Die Definitionsdaten " + quelle_ + " nennen kein Pruefziffernverfahren fuer das Finanzamt " +
      std::to_string(bufaNummer) + " des Landes " + std::to_string(landNummer));
}

// An unknown Land empties the output rather than leaving the old text in it.
void StandInDefdaten::getLaenderkuerzel(std::string& kuerzel, int landNummer) const {
  const auto found = laender_.find(landNummer);
  kuerzel = found == laender_.end() ? std::string() : found->second.kuerzel;
}

void StandInDefdaten::getNegativmuster(iface::Negativmuster& muster, int landNummer) const {
  const auto found = laender_.find(landNummer);
  // Replaces the caller's whole list; nothing is appended to what it held.
  muster = found == laender_.end() ? iface::Negativmuster() : found->second.negativmuster;
}

bool StandInDefdaten::istBufaNrBekannt(int bufaNummer) const {
  return finanzaemter_.count(bufaNummer) > 0;
}

// Accepts the separately listed codes from "laenderkennzeichen" as well as the abbreviation of any
// loaded Land, in exact spelling.
bool StandInDefdaten::istLaenderkuerzelBekannt(const std::string& kuerzel) const {
  if (kennzeichen_.count(kuerzel) > 0) return true;
  for (const auto& l : laender_) {
    if (l.second.kuerzel == kuerzel) return true;
  }
  return false;
}

bool StandInDefdaten::pruefeZahlenpaar(int erste, int zweite) const {
  // The order counts: a file entry [1, 2] does not make the pair 2, 1 known.
  return zahlenpaare_.count({erste, zweite}) > 0;
}

}  // namespace ivra::plugin2::host
