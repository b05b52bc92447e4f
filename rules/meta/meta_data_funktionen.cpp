/*
 * Reads single values through the meta interfaces and combines rule results in three-valued logic.
 * The header getters share one helper that copies the text out, so their results do not depend on
 * the data kind's lifetime. The two combinations switch on the second operand and end in a common
 * error when it matches no case.
 */
#include "rules/meta/meta_data_funktionen.h"

#include <stdexcept>
#include <vector>

#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_schluessel.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {

namespace {

// These constants have static storage, so the combinations can return references to them.
const ValidType kWahr = WAHR;
const ValidType kUnbekannt = UNBEKANNT;
const ValidType kFalsch = FALSCH;

// Throws boost::bad_any_cast if the key holds no std::string.
std::string textVon(const IMetaDatenartVZApp& datenart, const char* key) {
  return boost::any_cast<std::string>(datenart.getWert(key));
}

[[noreturn]] void ungueltigerTyp() {
  throw std::invalid_argument("Invalid validation result type.");
}

}  // namespace

void werfeValidatorException(const std::string& message, const IMetaDataValidierung& meta) {
  throw ValidatorException(meta.getAnwendung(), meta.getAppVersion(), meta.getDatenart(), message);
}

std::string getAnhaengeNamespace(const IMetaDatenartVZApp& datenart) {
  return textVon(datenart, MetaDatenartSchluessel::KEY_AnhaengeNamespace);
}

std::string getAnhaengeVersion(const IMetaDatenartVZApp& datenart) {
  return textVon(datenart, MetaDatenartSchluessel::KEY_AnhaengeVersion);
}

std::string getDVLNamespace(const IMetaDatenartVZApp& datenart) {
  return textVon(datenart, MetaDatenartSchluessel::KEY_DVLNamespace);
}

std::string getEXMLRootElementName(const IMetaDatenartVZApp& datenart) {
  return textVon(datenart, MetaDatenartSchluessel::KEY_eXMLRootElementName);
}

std::string getEXMLSchemaSpecificationVersion(const IMetaDatenartVZApp& datenart) {
  return textVon(datenart, MetaDatenartSchluessel::KEY_eXMLSchemaSpecificationVersion);
}

long getMaxIndexAnPosition(const std::string& uniqueName, std::size_t position,
                           const IMetaDataValidierung& meta) {
  return meta.getMaxIndices(uniqueName).at(position);
}

// With b FALSCH the result is a itself, unchecked and by reference. A caller that passes a
// temporary must therefore copy the result within the same expression.
const ValidType& verknuepfeOder(const ValidType& a, const ValidType& b) {
  switch (b) {
    case WAHR:
      return kWahr;
    case UNBEKANNT:
      return a == WAHR ? kWahr : kUnbekannt;
    case FALSCH:
      return a;
  }
  ungueltigerTyp();
}

// Mirrors the OR: here WAHR is the neutral value of b that hands back a.
const ValidType& verknuepfeUnd(const ValidType& a, const ValidType& b) {
  switch (b) {
    case WAHR:
      return a;
    case UNBEKANNT:
      return a == FALSCH ? kFalsch : kUnbekannt;
    case FALSCH:
      return kFalsch;
  }
  ungueltigerTyp();
}

}  // namespace zelvarrules_52_0
