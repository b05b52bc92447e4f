/*
 * Fills the variables a print template reads while the form is walked. The start methods are
 * callbacks: those for a form, a sub-area or a block put numbers, names or a first-field flag into
 * the local variable scope, and the one for a data field consumes that flag and adds the field's
 * formatted texts. Formatting goes to a formatter chosen by the field's format, which receives the
 * field, the state, the assessment period and the print data. Two further methods turn legal-form
 * and religion keys into texts. A missing scope or service is logged at level 4 and skipped rather
 * than thrown.
 */
#include "comp/ivratvx2/print/basic_iterator_attendant.h"

#include <cstring>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/print/formatter.h"
#include "util/conversion.h"
#include "util/number_text.h"
#include "util/string_utils.h"
#include "util/utf8_string.h"

namespace ivra::print2 {
namespace {

using businesslogic::formatter::FieldContext;
using businesslogic::formatter::getFormatterRegistry;

const char kKeinLokalerBereich[] =
    "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
// Line distance before the first field of a block when the layout defines none.
const char kAbstandVorgabe[] = "5";
// Fallback text for keys that the tables below do not resolve; the umlaut is written as UTF-8
// bytes.
const char kUnbekannt[] = "Schl\xC3\xBCssel unbekannt";

// Name of the flag that links block start and field output: 1 means the next field is the first of
// its block, 0 means the distance has been handed out.
const std::string& abstandMerker() {
  static const std::string kName = "setzeAbstandVorErstemFeld";
  return kName;
}

const std::string& abstandVariable() {
  static const std::string kName = "layout.pdf.zeilenabstand.erstesFeldImBlock";
  return kName;
}

void log(int level, const std::string& text) { tvx2::getLogger().log(level, text); }

// Legal-form keys are held as numbers and compared as numbers, unlike the religion keys below,
// which are compared as text.
struct Rechtsform {
  int schluessel;
  const char* text;
};

// Some texts are split into two literals on purpose. A hex escape takes in every hex digit that
// follows, so in "\x9F" followed by "er" the e would join the escape; closing the literal first
// ends it. Keep the split when editing a text whose umlaut is followed by a digit or a letter from
// a to f.
constexpr Rechtsform kRechtsformen[] = {
    {11, "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
    {12,
     "Sonstige(r) Einzelgewerbetreibende(r) (au\xC3\x9F"
     "er Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz)"},
    {13, "Land- oder Forstwirt"},
    {14, "Angeh\xC3\xB6rige(r) der freien Berufe"},
    {15, "Sonstige selbstst\xC3\xA4ndig t\xC3\xA4tige Person"},
    {16, "Person mit Beteiligungen an gewerbl. Personengesellschaften"},
    {19, "Sonstige nat\xC3\xBCrliche Person"},
    {20, "Atypische stille Gesellschaft"},
    {21, "Offene Handelsgesellschaft"},
    {22, "Kommanditgesellschaft"},
    {23, "GmbH u. Co. KG"},
    {24, "GmbH u. Co. OHG"},
    {25, "Aktiengesellschaft u. Co. KG"},
    {26, "Aktiengesellschaft u. Co. OHG"},
    {27, "Gesellschaft des b\xC3\xBCrgerlichen Rechts"},
    {28, "Europ\xC3\xA4ische wirtschaftliche Interessenvereinigung"},
    {29,
     "Sonstige Personengesellschaft (z.B. Grundst\xC3\xBC"
     "cksgemeinschaft o.\xC3\x84.)"},
    {31, "Aktiengesellschaft"},
    {32, "Kommanditgesellschaft auf Aktien"},
    {33, "Kolonialgesellschaft"},
    {34, "Bergrechtliche Gewerkschaft"},
    {35, "Gesellschaft mit beschr\xC3\xA4nkter Haftung"},
    {36, "Europ\xC3\xA4ische Aktiengesellschaft"},
    {37, "Unternehmergesellschaft (haftungsbeschr\xC3\xA4nkt)"},
    {39, "Sonstige Kapitalgesellschaft"},
    {41,
     "Kreditgenossenschaft, die Kredite ausschlie\xC3\x9Flich an ihre Mitglieder gew\xC3\xA4hrt"},
    {42,
     "Zentralkasse, die Kredite ausschlie\xC3\x9Flich an ihre Mitglieder gew\xC3\xA4hrt und "
     "sich auf genossenschaftl. Aufgaben beschr\xC3\xA4nkt"},
    {43, "Landwirtschaftl. Nutzungs- oder Verwaltungsgenossenschaft"},
    {44, "Realgemeinde"},
    {45, "SCE Europ\xC3\xA4ische Genossenschaft"},
    {49, "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
    {51, "Versicherungsverein auf Gegenseitigkeit"},
    {59, "Sonstige juristische Person des privaten Rechts"},
    {61, "Nichtrechtsf\xC3\xA4higer Verein, Anstalt, Stiftung oder anderes Zweckverm\xC3\xB6gen"},
    {71, "Staatsbank"},
    {72,
     "\xC3\x96"
     "ffentliche oder unter Staatsaufsicht stehende Sparkasse"},
    {73,
     "Sonstige Kreditanstalt des \xC3\xB6"
     "ffentlichen Rechts"},
    {74,
     "\xC3\x96"
     "ffentl.-rechtl. Versorgungs-, Verkehrs- oder Hafenbetrieb"},
    {79,
     "Sonstiger Betrieb gewerblicher Art von jur. Personen des \xC3\xB6"
     "ffentlichen Rechts"},
    {81, "Gebietsk\xC3\xB6rperschaft"},
    {82,
     "\xC3\x96"
     "ffentl.-rechtl. Religionsgemeinschaft"},
    {83,
     "Sonstige juristische Personen des \xC3\xB6"
     "ffentlichen Rechts"},
    {91, "Ausl\xC3\xA4ndische K\xC3\xB6rperschaft"},
    {92, "Ausl\xC3\xA4ndische Personengesellschaft"},
    {99, "Sonstige ausl\xC3\xA4ndische Rechtsform"},
};

// A religion key: its text before 2012 (null: unknown; only from altAb on) and from 2012 on
// (null: unknown).
struct Religion {
  // Two characters with the leading zero, because the lookup compares text: "1" does not find
  // "01".
  const char* schluessel;
  const char* alt;
  // First year in which the old text applies; 0 sets no lower limit. The old text ends before
  // kNeueTexteAb in any case.
  int altAb;
  const char* neu;
};

// Key "10" has no row because getReligionText answers it from a free-text field before it searches
// here. Each key appears once, so the search can stop at the first match.
constexpr Religion kReligionen[] = {
    {"01", "evangelisch-lutherisch", 0, "Evangelisch-lutherisch"},
    {"02", "evangelisch", 0, "Evangelisch"},
    {"03", "r\xC3\xB6misch-katholisch", 0, "R\xC3\xB6misch-katholisch"},
    {"04", "altkatholisch", 0, "Altkatholisch"},
    {"05", "evangelisch-reformiert", 0, "Evangelisch-reformiert"},
    {"06", "evangelisch-uniert", 0, nullptr},
    {"07", "franz. reformiert", 0, "Franz\xC3\xB6sisch-reformiert"},
    {"08", "israelitisch", 0, nullptr},
    {"09",
     "j\xC3\xBC"
     "disch",
     0, nullptr},
    {"11", "keine Religion", 0, "nicht kirchensteuerpflichtig"},
    {"12", "israelitisch-w\xC3\xBCrttembergisch", 0,
     "Israelitische Religionsgemeinschaft W\xC3\xBCrttemberg"},
    {"13", "freireligi\xC3\xB6s - badisch", 0, "Freireligi\xC3\xB6se Landesgemeinde Baden"},
    {"14", "freireligi\xC3\xB6s - Pfalz", 0, "Freireligi\xC3\xB6se Landesgemeinde Pfalz"},
    {"15", "freireligi\xC3\xB6s - Mainz", 0, "Freireligi\xC3\xB6se Gemeinde Mainz"},
    {"16", "freie Religionsgemeinschaft Alzey", 0, "Freie Religionsgemeinschaft Alzey"},
    {"17", "freireligi\xC3\xB6se Gemeinde Offenbach", 0, "Freireligi\xC3\xB6se Gemeinde Offenbach"},
    {"18", "israelitische Kultussteuer Frankfurt", 0,
     "J\xC3\xBC"
     "dische Gemeinde Frankfurt (Hessen)"},
    {"19", "israelitische Kultussteuer Land Hessen", 0,
     "J\xC3\xBC"
     "dische Gemeinden im Landesverband Hessen"},
    {"20",
     "evangelisch-reformierte Kirche B\xC3\xBC"
     "ckeburg",
     2000,
     "Evangelisch-reformierte Kirche B\xC3\xBC"
     "ckeburg"},
    {"21", "evangelisch-reformierte Kirche Stadthagen", 2000,
     "Evangelisch-reformierte Kirche Stadthagen"},
    {"22", "evangelisch-reformierte Gemeinde G\xC3\xB6ttingen", 2000,
     "Evangelisch-reformierte Gemeinde G\xC3\xB6ttingen"},
    {"23",
     "j\xC3\xBC"
     "dische Gemeinde Hannover",
     2000,
     "J\xC3\xBC"
     "dische Gemeinde Hannover"},
    {"24",
     "j\xC3\xBC"
     "dische Gemeinde Hamburg",
     2006,
     "J\xC3\xBC"
     "dische Gemeinde Hamburg"},
    {"25", nullptr, 0, "Israelitische Religionsgemeinschaft Baden"},
    {"26", nullptr, 0, "Landesverband der israelitischen Kultusgemeinden in Bayern"},
    {"27", nullptr, 0,
     "J\xC3\xBC"
     "dische Kultusgemeinden Bad Kreuznach und Koblenz"},
    {"28", nullptr, 0, "Israelitisch (Saarland)"},
    {"29", nullptr, 0,
     "Nordrhein-Westfalen: Israelitisch (j\xC3\xBC"
     "disch)"},
};

constexpr int kNeueTexteAb = 2012;

// The companion free-text field of a religion field: 20 higher, digit for digit.
std::string begleitfeld(const std::string& kennung) {
  // These two identifiers end in 02 and so lie outside the range 10 to 21 tested below; they need
  // naming one by one.
  const bool einzeln = kennung == "0100402" || kennung == "0101002";
  bool bereich = false;
  if (kennung.size() == 7 &&
      (kennung.compare(0, 5, "01004") == 0 || kennung.compare(0, 5, "01010") == 0)) {
    // A remainder that is no number becomes -1 and falls outside the range.
    const int rest = util::toIntOrDefault(kennung.substr(5), -1);
    bereich = rest >= 10 && rest <= 21;
  }
  // An empty result tells the caller that the field has no companion.
  if (!einzeln && !bereich) return std::string();
  // The leading zero is lost in the conversion to a number, so the sum is padded back to seven
  // digits: "0100402" gives 100422 and then "0100422"; "0101021" gives "0101041".
  return util::utf8str::padLeft(util::toString(util::toIntOrDefault(kennung, 0) + 20), 7, '0');
}

}  // namespace

BasicIteratorAttendant::BasicIteratorAttendant() = default;
BasicIteratorAttendant::~BasicIteratorAttendant() = default;

// True comes only with a usable store in variables, so callers may dereference it without a check
// of their own. A null state, a failed lookup and an empty pointer all end in the same log line
// and false.
bool BasicIteratorAttendant::getScopeVariables(
    FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& variables) const {
  if (state != nullptr && state->getScopedVariables(scope, variables) && variables) return true;
  log(4, "Kann auf den Variablenspeicher mit Gueltigkeitsbereich " + util::toString(scope) +
             " nicht zugreifen - wird ignoriert!");
  return false;
}

// Looks the service up under its registered name and narrows it to the concrete type. On false,
// service must not be used.
bool BasicIteratorAttendant::findDataSetService(
    FormatState* state, BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service) const {
  const std::string& name = DataSetServiceIVrADataImpl::getDataSetServiceName();
  BaseIntrusivePtr<BaseObject> gefunden;
  if (state != nullptr && state->getService(name, gefunden)) {
    // An object of another type registered under this name gives a null pointer here and is
    // treated like a missing service.
    service = dynamicPointerCast<DataSetServiceIVrADataImpl>(gefunden);
    if (service) return true;
  }
  log(4, "Kann Service " + name + " zum Zugriff auf IVrAData nicht auffinden - wird ignoriert");
  return false;
}

// The text starts out empty, so without a local scope the period is "" and formatting continues
// with that.
std::string BasicIteratorAttendant::getVeranlagungszeitraum(FormatState* state) const {
  std::string periode;
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (getScopeVariables(state, kScopeLocal, lokal)) {
    lokal->getStringVariable("export.meta.veranlagungszeitraum", periode);
  }
  return periode;
}

// Shared by block start and MZI area start; startDataField reads the flag and resets it.
void BasicIteratorAttendant::markFirstFieldOfBlock(FormatStateVariables& variables) const {
  variables.setIntVariable(abstandMerker(), 1);
}

// Unlike the methods that use getScopeVariables, this one and startDataField report a missing
// local scope with their own message, then return without touching anything.
void BasicIteratorAttendant::startBlock(FormatState* state) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (state == nullptr || !state->getScopedVariables(kScopeLocal, lokal) || !lokal) {
    log(4, kKeinLokalerBereich);
    return;
  }
  markFirstFieldOfBlock(*lokal);
}

// Publishes one field to the template, in this order: distance before the field, Sachbereich,
// mark, value and Kennzahl. Everything goes into the local scope, so without that scope, or with a
// null field, nothing is written.
void BasicIteratorAttendant::startDataField(FormatState* state,
                                            const FormatTemplateInstanceAbstract*,
                                            DataField* field) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (state == nullptr || !state->getScopedVariables(kScopeLocal, lokal) || !lokal) {
    log(4, kKeinLokalerBereich);
    return;
  }
  if (field == nullptr) return;
  const std::string& kennung = field->getKennung();
  log(1, "Befuellung des Contexts mit Context-ID=" + util::toString(lokal->getContextId()) +
             "mit Werten aus Feld mit Kennung = " + kennung);

  // The start value 0 makes a flag that was never set count as "not the first field".
  int erstes = 0;
  if (lokal->getIntVariable(abstandMerker(), erstes) && erstes == 1) {
    std::string abstand = kAbstandVorgabe;
    // The preset "5" is meant to survive a failed lookup, so this relies on getStringVariable
    // leaving its output alone when it returns false.
    if (!lokal->getStringVariable(abstandVariable(), abstand)) {
      log(1, "Abstandswert nicht als Variable '" + abstandVariable() +
                 "' in der Seitenbeschreibung definiert - ignoriere und benutze Default: " +
                 kAbstandVorgabe);
    }
    lokal->setStringVariable("haru.platzDavor", abstand);
    // The flag lives in the block's store; without one there is nothing to reset.
    BaseIntrusivePtr<FormatStateVariables> block = state->getScopeVariableStore(kScopeLocal);
    // After the reset the next field no longer passes the test for 1 and sets no distance, until
    // another block or MZI area raises the flag again.
    if (block) block->setIntVariable(abstandMerker(), 0);
  }

  // Written for every field that gets this far, whether or not it has a Sachbereich.
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_SBKEY(), "99");
  if (field->hasSachbereich()) {
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_SB(), field->getSachbereich());
    log(1, "\t" + getPrintOutput_VAR_FIELD_SB() + "\t:\t" + field->getSachbereich());
  } else {
    log(1, "Kein Sachbereich fuer Feld mit ID=" + kennung + " gesetzt");
  }

  std::string markierung;
  // The definition is looked up only for a marked field, because the && stops early otherwise. An
  // unmarked field therefore stores an empty mark, which overwrites the one left by the field
  // before it.
  if (field->isRabeMarkiert() && !lokal->getStringVariable("k_rabe_markierung", markierung)) {
    log(4, "Keine Definition fuer \"k_rabe_markierung\" gefunden");
  }
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_RABEMARKIERUNG(), markierung);

  std::string wert;
  std::string kennzahlWert;
  // One call yields both texts. The value is always stored, the Kennzahl text only when the field
  // has a Kennzahl.
  formatFieldValue(state, BaseIntrusivePtr<DataField>(field), wert, kennzahlWert);
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), wert);

  if (field->hasKennzahl()) {
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), field->getKennzahl());
    log(1, "\t" + getPrintOutput_VAR_FIELD_KZ() + "\t:\t" + field->getKennzahl());
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), kennzahlWert);
  } else {
    log(1, "Keine Kennzahl fuer Feld mit ID=" + kennung + " gesetzt");
  }
}

// The field must not be null, since its format selects the formatter. A missing data service does
// not stop the formatting: the formatter then gets a null print data pointer and has to cope with
// it.
void BasicIteratorAttendant::formatFieldValue(FormatState* state, BaseIntrusivePtr<DataField> field,
                                              std::string& value, std::string& kennzahl) {
  const businesslogic::formatter::Formatter* formatter =
      getFormatterRegistry().getFormatter(field->getFeldformat());
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  plugin2::iface::IPrintDaten* printDaten = nullptr;
  if (findDataSetService(state, service)) {
    printDaten = service->getPrintDaten();
  } else {
    log(4, "DataSetService nicht gefunden - wird ignoriert");
  }
  // The context takes the plain pointer; the field parameter keeps hold of the object until the
  // call is over.
  const FieldContext context(field.get(), state, getVeranlagungszeitraum(state), printDaten);
  value = formatter->format(context, &kennzahl);
}

// The fallback is set first, so a value that is no integer and a number without a row end the same
// way. "35" gives the text for a limited liability company; "30" has no row and stays unknown. The
// field must not be null.
void BasicIteratorAttendant::getRechtsformText(std::string& text,
                                               BaseIntrusivePtr<DataField> field) {
  text = kUnbekannt;
  const std::string& wert = field->getWert();
  if (!util::isInteger(wert)) return;
  const int schluessel = util::toIntOrDefault(wert, 0);
  for (const Rechtsform& r : kRechtsformen) {
    if (r.schluessel == schluessel) {
      text = r.text;
      return;
    }
  }
}

// Three outcomes need telling apart: an empty text when the data service is missing, the
// unknown-key text when the key has no wording for the year, and the wording itself. The service
// is required even for keys that are answered from the table alone.
void BasicIteratorAttendant::getReligionText(std::string& text, FormatState* state,
                                             BaseIntrusivePtr<DataField> field,
                                             int veranlagungsjahr) {
  text.clear();
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  if (!findDataSetService(state, service)) return;
  const std::string& wert = field->getWert();
  const std::string& kennung = field->getKennung();
  const std::size_t schraegstrich = kennung.rfind('/');
  // Only the part after the last slash names the field, and begleitfeld expects exactly that:
  // "a/b/0100402" becomes "0100402". Without a slash the identifier is used whole.
  const std::string id =
      schraegstrich == std::string::npos ? kennung : kennung.substr(schraegstrich + 1);
  log(1, "Veranlagerungszeitraum fuer Religion: " + util::toString(veranlagungsjahr));
  const std::string begleiter = begleitfeld(id);
  log(1, "Religionskey wird ersetzt");
  const bool neu = veranlagungsjahr >= kNeueTexteAb;
  if (wert == "10") {
    log(1, "freieReligionField gelesen.");
    BaseIntrusivePtr<DataField> frei;
    // A companion that exists but is empty gives an empty text; the general wording below is for a
    // companion that is undefined or not found.
    if (!begleiter.empty() && service->getDataField(begleiter, frei) && frei) {
      text = frei->getWert();
    } else {
      // The two spellings follow the table, where many wordings from 2012 on start with a capital.
      text = neu ? "Sonstige" : "sonstige";
    }
    return;
  }
  text = kUnbekannt;
  for (const Religion& r : kReligionen) {
    if (wert != r.schluessel) continue;
    // Key "24" shows all the branches: for 2005 the year is below altAb 2006 and the key stays
    // unknown, for 2006 to 2011 the old text applies, from 2012 the new one. Key "06" has no new
    // text, so it is unknown from 2012 on.
    const char* gefunden = neu ? r.neu : (veranlagungsjahr >= r.altAb ? r.alt : nullptr);
    if (gefunden != nullptr) text = gefunden;
    return;
  }
}

// The number is stored as text, like the other counters here. The form's name is set only when an
// instance is given; otherwise that variable is left as it was.
void BasicIteratorAttendant::startVordruck(FormatState* state,
                                           const FormatTemplateInstanceAbstract* instance,
                                           int vordruckNr) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getScopeVariables(state, kScopeLocal, lokal)) return;
  lokal->setStringVariable("vordrucknr", util::toString(vordruckNr));
  if (instance != nullptr) {
    lokal->setStringVariable("vordruck.name", instance->getTemplate().getName());
  }
}

// Without a local scope the sub-area number is dropped; getScopeVariables has already logged the
// reason.
void BasicIteratorAttendant::startUntersachbereich(FormatState* state,
                                                   const FormatTemplateInstanceAbstract*,
                                                   int nummer) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getScopeVariables(state, kScopeLocal, lokal)) return;
  lokal->setStringVariable("untersachbereich.aktuellerUSB", util::toString(nummer));
}

void BasicIteratorAttendant::startMziBereich(FormatState* state,
                                             const FormatTemplateInstanceAbstract*, int nummer) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getScopeVariables(state, kScopeLocal, lokal)) return;
  lokal->setStringVariable("mzibereich.aktuellerMZI", util::toString(nummer));
  // An MZI area also counts as the start of a block, so its first field gets the distance without
  // a separate startBlock call.
  markFirstFieldOfBlock(*lokal);
}

}  // namespace ivra::print2
