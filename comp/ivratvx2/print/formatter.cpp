/*
 * Builds the table from field-format names to shared formatter objects and answers lookups in it.
 * kFormatNamen gives a name its kind, the constructor creates one object per kind and enters it
 * under the names of that kind, and getFormatter falls back to the String object for other names.
 * A new format needs a row in kFormatNamen and, if it is a kind of its own, a value in Art and an
 * instance in the constructor.
 */
#include "comp/ivratvx2/print/formatter.h"

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/print/field_formatters.h"

namespace ivra::print2::businesslogic::formatter {
namespace {

// Which shared instance serves a format name.
enum class Art {
  String,
  Zahl,
  Datum,
  DatumBereich,
  GeldMitCent,
  GeldOhneCent,
  Ja,
  JaNein,
  Vordefiniert,
  Enumeration
};

struct Eintrag {
  const char* name;
  Art art;
};

// Keys are compared byte by byte, so the umlauts are spelled as UTF-8 escapes, independent of the
// source encoding. The last three names print as plain text; their rows keep them from being
// logged as unknown.
constexpr Eintrag kFormatNamen[] = {
    {"String", Art::String},
    {"Zahl", Art::Zahl},
    {"Datum", Art::Datum},
    {"DatumBereich", Art::DatumBereich},
    {"GeldBetragMitCent", Art::GeldMitCent},
    {"GeldBetragOhneCent", Art::GeldOhneCent},
    {"Ja", Art::Ja},
    {"JaNein", Art::JaNein},
    {"EMail", Art::Vordefiniert},
    {"IDNr", Art::Vordefiniert},
    {"EinheitswertAktenzeichen", Art::Vordefiniert},
    {"IBAN", Art::Vordefiniert},
    {"BIC", Art::Vordefiniert},
    {"Steuernummer", Art::Vordefiniert},
    {"Bundesfinanzamtsnummer", Art::Vordefiniert},
    {"L\xC3\xA4nderk\xC3\xBCrzel", Art::Vordefiniert},
    {"Laenderkuerzel", Art::Vordefiniert},
    {"UStIdNr", Art::Vordefiniert},
    {"DATUM_MMJJ", Art::Vordefiniert},
    {"DATUM_TTMMJJ", Art::Vordefiniert},
    {"Enumeration", Art::Enumeration},
    {"NichtAbgeschlosseneEnumeration", Art::String},
    {"Bundessteuernummer", Art::String},
    {"WirtschaftsIdentifikationsnummer", Art::String},
};

}  // namespace

Formatter::~Formatter() = default;

FormatterRegistry::FormatterRegistry() : defaultFormatter_(new StringFormatter) {
  // The String entry reuses defaultFormatter_, so the "String" format and the fallback are the
  // same object.
  const std::map<Art, BaseIntrusivePtr<Formatter>> instanzen = {
      {Art::String, defaultFormatter_},
      {Art::Zahl, BaseIntrusivePtr<Formatter>(new ZahlFormatter)},
      {Art::Datum, BaseIntrusivePtr<Formatter>(new DatumFormatter)},
      {Art::DatumBereich, BaseIntrusivePtr<Formatter>(new DatumBereichFormatter)},
      {Art::GeldMitCent, BaseIntrusivePtr<Formatter>(new GeldMitCentFormatter)},
      {Art::GeldOhneCent, BaseIntrusivePtr<Formatter>(new GeldOhneCentFormatter)},
      {Art::Ja, BaseIntrusivePtr<Formatter>(new JaFormatter)},
      {Art::JaNein, BaseIntrusivePtr<Formatter>(new JaNeinFormatter)},
      {Art::Vordefiniert, BaseIntrusivePtr<Formatter>(new VordefiniertFormatter)},
      {Art::Enumeration, BaseIntrusivePtr<Formatter>(new EnumerationFormatter)},
  };
  // The copied smart pointers keep the formatters alive after instanzen is gone. at() throws
  // std::out_of_range for a kind without an instance.
  for (const Eintrag& e : kFormatNamen) formatters_.emplace(e.name, instanzen.at(e.art));
}

const Formatter* FormatterRegistry::getFormatter(const std::string& name) const {
  const auto gefunden = formatters_.find(name);
  if (gefunden != formatters_.end()) return gefunden->second.get();
  tvx2::getLogger().log(
      4, "Unbekanntes Feldformat: " + name + ". Es wird das Feldformat 'String' verwendet.");
  return defaultFormatter_.get();
}

const FormatterRegistry& getFormatterRegistry() {
  static const FormatterRegistry registry;
  return registry;
}

}  // namespace ivra::print2::businesslogic::formatter
