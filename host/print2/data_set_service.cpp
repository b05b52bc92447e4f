/*
 * Finds data fields for the print classes and builds them on demand from the plug-in's print data.
 * Added fields sit in a map by their Kennung and are handed out as shared objects, whereas a path
 * found in the print data yields a newly built field on every lookup. The current field is
 * separate state that the engine sets and clears.
 */
#include "host/print2/data_set_service.h"

#include <set>
#include <utility>

namespace ivra::print2 {

namespace {

// The predefined field types: their format name is the type name.
bool istVordefinierterTyp(const std::string& feldtyp) {
  // The match is exact and bytewise, so case counts: "EMail" is found, "email" is not.
  static const std::set<std::string> kTypen = {
      "EMail",    "BIC",           "IBAN",           "DATUM_MMJJ",
      "DATUM_TTMMJJ", "IDNr",      "UStIdNr",        "Steuernummer",
      "EinheitswertAktenzeichen",  "Bundesfinanzamtsnummer",
      "Laenderkuerzel", "L\xC3\xA4nderk\xC3\xBCrzel", "Bundessteuernummer",
      "deutscheUStIdNr", "WirtschaftsIdentifikationsnummer", "StrafAktenzeichen",
      "WirtschaftsIdentifikationsnummerU", "IBANinternational"};
  return kTypen.count(feldtyp) != 0;
}

// The form writes its date patterns with the letters y, M and d ("yyyyMMdd"); the print
// classes read them with J, M and T ("JJJJMMTT"). A pattern of other letters (a time, a number
// pattern, one already in the print classes' letters) is handed on as it is.
std::string druckDatumsmuster(const std::string& muster) {
  // Works on a copy, so that a foreign letter found late still returns the pattern unchanged:
  // "dd.MM.yyyy" becomes "TT.MM.JJJJ", but "dd.MM. HH" comes back as it was, although its d
  // letters were already replaced in the copy.
  std::string ergebnis = muster;
  for (char& c : ergebnis) {
    const bool buchstabe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (buchstabe && c != 'y' && c != 'M' && c != 'd') return muster;
    if (c == 'y') c = 'J';
    if (c == 'd') c = 'T';
  }
  return ergebnis;
}

}  // namespace

DataSetServiceIVrADataImpl::DataSetServiceIVrADataImpl(plugin2::iface::IPrintDaten* printDaten)
    : printDaten_(printDaten) {}

DataSetServiceIVrADataImpl::~DataSetServiceIVrADataImpl() = default;

std::string DataSetServiceIVrADataImpl::dump() const {
  return "DataSetServiceIVrADataImpl (" + std::to_string(extraFelder_.size()) + " extra fields)";
}

const std::string& DataSetServiceIVrADataImpl::getDataSetServiceName() {
  static const std::string kName("ivraprint.service.IVrAData");
  return kName;
}

plugin2::iface::IPrintDaten* DataSetServiceIVrADataImpl::getPrintDaten() const {
  return printDaten_;
}

bool DataSetServiceIVrADataImpl::getDataField(const std::string& pfad,
                                              BaseIntrusivePtr<DataField>& field) const {
  // Added fields come first, so they hide a print-data instance of the same path and are found
  // even when there are no print data.
  auto extra = extraFelder_.find(pfad);
  if (extra != extraFelder_.end()) {
    field = extra->second;
    return true;
  }
  if (printDaten_ == nullptr || pfad.empty()) return false;
  std::shared_ptr<plugin2::iface::IPrintDatenIterator> cursor;
  if (!printDaten_->getFeldIterator(pfad, cursor) || !cursor || !cursor->hasNext()) return false;
  const plugin2::iface::IPrintIdentifier* identifier = cursor->getPrintIdentifier();
  // The cursor is read where it starts, without a step; a name that differs from the path counts
  // as not found.
  if (identifier == nullptr || identifier->getName() != pfad) return false;
  field = makeDataFieldFromPrintDaten(*printDaten_, *cursor);
  return true;
}

bool DataSetServiceIVrADataImpl::getCurrentDataField(BaseIntrusivePtr<DataField>& field) const {
  if (!aktuellesFeld_) return false;
  field = aktuellesFeld_;
  return true;
}

void DataSetServiceIVrADataImpl::addDataField(BaseIntrusivePtr<DataField> field) {
  if (!field) return;
  // The key is copied before the pointer is moved. A field with the same Kennung replaces the
  // earlier one.
  const std::string kennung = field->getKennung();
  extraFelder_[kennung] = std::move(field);
}

// Passing null clears the current field, after which getCurrentDataField answers false.
void DataSetServiceIVrADataImpl::setCurrentDataField(BaseIntrusivePtr<DataField> field) {
  aktuellesFeld_ = std::move(field);
}

BaseIntrusivePtr<DataItemDataField> makeDataFieldFromPrintDaten(
    plugin2::iface::IPrintDaten& printDaten, plugin2::iface::IPrintDatenIterator& cursor) {
  const plugin2::iface::IPrintIdentifier* identifier = cursor.getPrintIdentifier();
  DataFieldInfo info;
  info.wert = cursor.getWert();
  // Without an identifier only the value is set: the Kennung stays empty and the Untersachbereich
  // keeps its default of none.
  if (identifier != nullptr) {
    info.kennung = identifier->getName();
    info.indices = identifier->getIndices();
    info.datensatzIndex = identifier->getDatensatzIndex();
    // The names mislead: getSbKz gives the Sachbereich and getSbKzText the Kennzahl, so these two
    // calls must not be swapped.
    info.sachbereich = printDaten.getSbKz(*identifier);
    info.kennzahl = printDaten.getSbKzText(*identifier);
    info.feldformat = printDaten.getFeldtyp(*identifier);
    info.format = printDaten.getFormat(*identifier);
    info.datumsformat = druckDatumsmuster(info.format);
    info.nachkommastellen = printDaten.getNachkommastellen(*identifier);
    info.sonderdruck = printDaten.getSonderdruck(*identifier);
    info.referenzId = printDaten.getReferenzId(*identifier);
    if (istVordefinierterTyp(info.feldformat)) info.vordefiniertesFormat = info.feldformat;
  }
  return makeDataItemDataField(std::move(info));
}

}  // namespace ivra::print2
