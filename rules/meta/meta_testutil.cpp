/*
 * Supplies the hand-written tables from which the meta-data tests build a data kind. The
 * constructor fills the header, container and field rows, which point to the constant format, SbKz
 * and annotation records below. A test may then change the rows before baue() copies them, adds
 * the end rows and constructs the data kind. Tests that only read share one instance through
 * standardDatenart().
 */
#include "rules/meta/meta_testutil.h"

#include <stdexcept>
#include <utility>

#include "rules/format/format_definition_ja_nein.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_zahl.h"
#include "rules/meta/meta_feld_zeile_testutil.h"

namespace zelvarrules_52_0 {
namespace metatest {

namespace {

const FormatBeschreibungString kText = {1, 10, 2, 8, "", "", false, false};
const FormatBeschreibungZahl kZahl = {false, true, false, 5, 0, 0, 1, 1, 5, 5, false, "", ""};
const char* const kArtWerte[] = {"A", "BB", "CCC", nullptr};
const char* const kArtAnzeige[] = {"Art A", "Art B", "Art C", nullptr};
const char* const kArtKategorien[] = {"Gruppe", nullptr};
const char* const kArtKategorieWerte[] = {"g1", "g2", "g2", nullptr};
const FormatBeschreibungEnumeration kArtFormat = {
    "", kArtWerte, kArtAnzeige, kArtKategorien, kArtKategorieWerte, ""};
const FormatBeschreibungJaNein kJaNein = {"ja", "nein"};
const FormatBeschreibungJa kJa = {"X"};

// The index 2 in the outermost place means the second Posten; -1 fills the levels not used.
const SbKzZeile kBetragSbKz[] = {{{2, -1, -1, -1, -1}, "11", "Betrag 2"}};
const SbKzZeile kAnteilSbKz[] = {{{2, 1, -1, -1, -1}, "22", "Anteil BB"}};
const std::int32_t kAnteilWiederholung[] = {2};
// Covers both special cases of annotationenAlsMap: the repeated "druck" ends as "kursiv", and the
// null value of "hilfe" becomes "".
const AnnotationEintrag kHinweisAnnotationen[] = {
    {"druck", "fett"}, {"hilfe", nullptr}, {"druck", "kursiv"}, {nullptr, nullptr}};

}  // namespace

TestTabellen::TestTabellen() {
  kopf = {"52.1.0", '.',   "UStVA", 2018, 2018, "2018", "ivra",         "6.0", "",
          true,     false, "UStVA", "",   "",   "1",    "urn:anhaenge", true,  nullptr};
  container = {
      {"/Erklaerung", 1, "", 5, "/Erklaerung/Nummer", nullptr},
      {"/Erklaerung/Posten", 3, "Art,/Erklaerung/Posten/Anteil", -1, "", nullptr},
      {"/Erklaerung/Anhang", 0, "", -1, "", nullptr},
  };
  // Sized first because the rows are assigned by enum position. Each position equals the internal
  // number given to the row, for example kArt and 2.
  felder.resize(kAnzahlFelder);
  // The format record is passed as an untyped pointer, so the type code before it must match the
  // record's real type; the compiler cannot check this.
  felder[kNummer] = feldZeile(0, "Nummer_0", "/Erklaerung/Nummer", 1, &kText);
  felder[kNummer].eingefuegtKennzeichen = "E";
  felder[kNummer].vordruckZeilennummer = "10";
  felder[kBetrag] = feldZeile(1, "Betrag_1", "/Erklaerung/Posten/Betrag", 0, &kZahl);
  // SbKz lists have no end row, so the count must match the array; feldZeile leaves it at 0.
  felder[kBetrag].sbKzAnzahl = 1;
  felder[kBetrag].sbKz = kBetragSbKz;
  felder[kArt] = feldZeile(2, "Art_1", "/Erklaerung/Posten/Art", 7, &kArtFormat);
  felder[kArt].indexField = true;
  felder[kAnteil] = feldZeile(3, "Anteil_1", "/Erklaerung/Posten/Anteil", 0, &kZahl);
  felder[kAnteil].maxZeile = 2;
  felder[kAnteil].indexFieldRequired4SbKzQuery = "Art_1";
  felder[kAnteil].sbKzAnzahl = 1;
  felder[kAnteil].sbKz = kAnteilSbKz;
  felder[kAnteil].sbKzRepetition1Anzahl = 1;
  felder[kAnteil].sbKzRepetition1 = kAnteilWiederholung;
  felder[kHinweis] = feldZeile(4, "Hinweis_0", "/Erklaerung/Hinweis", 5, &kJaNein);
  felder[kHinweis].explicitlyMandatory = true;
  felder[kHinweis].annotationen = kHinweisAnnotationen;
  felder[kZustimmung] = feldZeile(5, "Zustimmung_0", "/Erklaerung/Zustimmung", 4, &kJa);
  felder[kZustimmung].explicitlyMandatory = true;
  felder[kZustimmung].customErrorMessageForRequired = "Bitte zustimmen";
  felder[kDatei] = feldZeile(6, "Datei_0", "/Erklaerung/Anhang/Datei", 1, &kText);
  felder[kDatei].maxZeile = 4;
}

// Works on copies, so container and felder stay without end rows and can be changed and built
// again. The copies are members, so the pointers handed over outlast this call, but a further
// baue() on the same object overwrites the rows behind them.
std::unique_ptr<MetaDatenartVZApp> TestTabellen::baue() {
  containerMitEnde_ = container;
  containerMitEnde_.push_back({nullptr, -1, nullptr, -1, nullptr, nullptr});
  felderMitEnde_ = felder;
  // A value-initialised row has a null path, which marks the end of the table.
  felderMitEnde_.push_back(MetaFeldZeile{});
  // Taken only after the push_back, which may move the rows to new storage.
  feldTabellen_ = {felderMitEnde_.data(), nullptr};
  return std::make_unique<MetaDatenartVZApp>(kopf, feldTabellen_.data(), containerMitEnde_.data(),
                                             nullptr);
}

const MetaDatenartVZApp& standardDatenart() {
  // Declared before the data kind, so it is destroyed after it and the borrowed rows outlive their
  // user.
  static TestTabellen tabellen;
  static const std::unique_ptr<MetaDatenartVZApp> datenart = tabellen.baue();
  return *datenart;
}

// The handlers for invalid_argument and out_of_range are needed beside runtime_error because both
// derive from logic_error. An exception of a type not listed passes through to the caller.
std::string fehlerVon(const std::function<void()>& aufruf) {
  try {
    aufruf();
  } catch (const SchluesselNichtDefiniertException& e) {
    return std::string("Schluessel: ") + e.what();
  } catch (const std::invalid_argument& e) {
    return std::string("invalid_argument: ") + e.what();
  } catch (const std::out_of_range& e) {
    return std::string("out_of_range: ") + e.what();
  } catch (const std::runtime_error& e) {
    return std::string("runtime_error: ") + e.what();
  } catch (const boost::bad_any_cast&) {
    return "bad_any_cast";
  }
  return "(no failure)";
}

// An empty any still gives a list of one element, not an empty list.
std::vector<boost::any> param(boost::any wert) { return std::vector<boost::any>{std::move(wert)}; }

}  // namespace metatest
}  // namespace zelvarrules_52_0
