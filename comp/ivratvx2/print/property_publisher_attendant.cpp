/*
 * Turns the properties of a data item into variables of the local print scope. startIteration
 * fixes the export mode from the component parameters, so it has to run after these are set and
 * before the fields it shall apply to. For each field startDataField then walks the item's
 * properties, asks publishProperty for the variable name and stores the value under the type its
 * tag names. A property that cannot be placed is passed over without stopping the others.
 */
#include "comp/ivratvx2/print/property_publisher_attendant.h"

#include <map>

#include "comp/ivratvx2/host_logging.h"
#include "host/print2/data_field.h"
#include "host/print2/variables.h"
#include "util/conversion.h"
#include "util/unicode_case.h"

namespace ivra::print2 {
namespace {

// Marks properties held back on purpose. They are skipped silently, whereas a property missing
// from the table is logged as an error.
const char kNichtExportiert[] = "wird.nicht.exportiert";

void log(int level, const std::string& text) { tvx2::getLogger().log(level, text); }

const std::map<std::string, std::string>& getPropertyMapping() {
  static const std::map<std::string, std::string> kMapping = [] {
    using D = DataItemSetIVrAData2;
    const std::string feld = "feld.";
    // The index entry is a prefix, not a complete name: its value ends in a dot and
    // publishProperty appends the level. The other entries are exact names.
    return std::map<std::string, std::string>{
        {D::getPropertyFeldkennung(), feld + "kennung"},
        {D::getPropertyKennzahl(), feld + "kennzahl"},
        {D::getPropertyKennzahl_ignoriert(), feld + "kennzahlIgnoriert"},
        {D::getPropertyLfdnr_vordruck(), feld + "lfdnrvordruck"},
        {D::getPropertyMzi(), feld + "mzi"},
        {D::getPropertySachbereich(), feld + "sachbereich"},
        {D::getPropertySonderdruck(), feld + "sonderdruck"},
        {D::getPropertyUntersachbereich(), feld + "untersachbereich"},
        {D::getPropertyWert(), feld + "wert"},
        {D::getPropertyWertlaenge(), feld + "wert.laenge"},
        {D::getPropertyFormat(), feld + "format"},
        {D::getPropertyAnzahlnachkommastellen(), feld + "anzahlNachkommastellen"},
        {D::getPropertyIndex(), feld + "index."},
        {D::getPropertyFeldformat(), kNichtExportiert},
        {D::getPropertyReferenzId(), kNichtExportiert},
    };
  }();
  return kMapping;
}

}  // namespace

PropertyPublisherAttendant::PropertyPublisherAttendant() = default;
PropertyPublisherAttendant::~PropertyPublisherAttendant() = default;

void PropertyPublisherAttendant::startIteration(FormatState*) {
  std::string modus;
  const bool gesetzt = getParameters().getStringVariable("exportModus", modus);
  // The text is not trimmed: "mapping" selects the table, but "MAPPING " with a trailing blank, an
  // empty text or an unset variable gives pass-through.
  exportModus_ = gesetzt && util::utf8str::toUpper(modus) == "MAPPING" ? kMapping : kDurchreichen;
}

// In mapping mode true can also come with the marker kNichtExportiert as the name, so a caller
// must compare with it before storing.
bool PropertyPublisherAttendant::publishProperty(const std::string& property,
                                                 std::string& variable) const {
  if (exportModus_ == kDurchreichen) {
    variable = property;
    return true;
  }
  if (exportModus_ != kMapping) {
    log(4, "Unbekannter Exportmodus: " + util::toString(exportModus_));
    return false;
  }
  const std::map<std::string, std::string>& mapping = getPropertyMapping();
  const std::string& index = DataItemSetIVrAData2::getPropertyIndex();
  // Has to come before the exact lookup, which would miss a name that carries a level. The index
  // prefix followed by "2" becomes "feld.index.2".
  if (property.compare(0, index.size(), index) == 0) {
    variable = mapping.at(index) + property.substr(index.size());
    return true;
  }
  const auto gefunden = mapping.find(property);
  if (gefunden == mapping.end() || gefunden->second.empty()) return false;
  variable = gefunden->second;
  return true;
}

void PropertyPublisherAttendant::startDataField(FormatState* state,
                                                const FormatTemplateInstanceAbstract*,
                                                DataField* field) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  // Without a local store there is nowhere to publish to.
  if (state == nullptr || !state->getScopedVariables(kScopeLocal, lokal) || !lokal) {
    log(4, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch");
    return;
  }
  // A null field, a field of another class and a field with an empty item all end in the same
  // message below.
  const auto* itemFeld = dynamic_cast<const DataItemDataField*>(field);
  const BaseIntrusivePtr<AbstractDataItem> item =
      itemFeld == nullptr ? BaseIntrusivePtr<AbstractDataItem>() : itemFeld->getDataItem();
  if (!item) {
    log(4,
        "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem "
        "neuen Data API benutzt werden!");
    return;
  }
  for (DataItemPropertyIterator it = item->getPropertyIterator(); it.hasNext();) {
    const DataItemProperty& property = it.next();
    std::string variable;
    if (!publishProperty(property.name, variable)) {
      log(4, "Fehlende Information, worunter die Property [" + property.name +
                 "] veroeffentlicht werden soll - wird ignoriert");
      continue;
    }
    // Must stay ahead of the switch, or the marker itself would turn up as a variable name in the
    // template's scope.
    if (variable == kNichtExportiert) continue;
    // The tag decides which value member is read and which type the variable gets, so a wrong tag
    // would publish the wrong member.
    switch (property.typ) {
      case kPropertyTypeString:
        lokal->setStringVariable(variable, property.stringValue);
        break;
      case kPropertyTypeInt:
        lokal->setIntVariable(variable, property.intValue);
        break;
      case kPropertyTypeUnsigned:
        lokal->setUnsignedVariable(variable, property.unsignedValue);
        break;
      default:
        log(3, "Unerwartete Typinformation, Property nicht exportiert: " + property.name);
        break;
    }
  }
}

}  // namespace ivra::print2
