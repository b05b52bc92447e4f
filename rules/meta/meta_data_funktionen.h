// Free functions over the meta interfaces: the failure of a validation run as a
// ValidatorException carrying the data kind, copies of header texts of a data kind, one index
// limit of a field, and the three-valued OR and AND of rule conditions.
// Stateless; safe from any thread. The two combinations answer a reference to an argument
// or to a constant, never to a temporary.
#pragma once

#include <string>

#include "rules/core/valid_type.h"

namespace zelvarrules_52_0 {

class IMetaDataValidierung;
class IMetaDatenartVZApp;

// Throws ValidatorException(Anwendung, AppVersion, Datenart, message).
[[noreturn]] void werfeValidatorException(const std::string& message,
                                          const IMetaDataValidierung& meta);

std::string getAnhaengeNamespace(const IMetaDatenartVZApp& datenart);
std::string getAnhaengeVersion(const IMetaDatenartVZApp& datenart);
std::string getDVLNamespace(const IMetaDatenartVZApp& datenart);
std::string getEXMLRootElementName(const IMetaDatenartVZApp& datenart);
std::string getEXMLSchemaSpecificationVersion(const IMetaDatenartVZApp& datenart);

// Element at the position of the field's "MaxIndices"; std::out_of_range past the end.
long getMaxIndexAnPosition(const std::string& uniqueName, std::size_t position,
                           const IMetaDataValidierung& meta);

// a OR b: WAHR wins over UNBEKANNT, UNBEKANNT over FALSCH. std::invalid_argument
// "Invalid validation result type." for a b that is none of the three.
const ValidType& verknuepfeOder(const ValidType& a, const ValidType& b);
// a AND b: FALSCH wins over UNBEKANNT, UNBEKANNT over WAHR. Same error for b.
const ValidType& verknuepfeUnd(const ValidType& a, const ValidType& b);

}  // namespace zelvarrules_52_0
