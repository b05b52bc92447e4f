// SXMLReader reads S-XML, the payload dialect that follows a form's XML schema, through the
// form's element table: every element and attribute is found by its namespaced XPath, field
// values are stored under the field names of the table, and their indices come from the
// occurrence numbers of the enclosing levels. The meta data decides the index mode ("K47DV":
// one index per level; otherwise the root's and one repeated element's occurrence).
// The meta data and the table are borrowed and must outlive the reader. The reader keeps no
// per-call state, so one reader may serve several threads at once.
#pragma once

#include <string>
#include <vector>

#include "rules/meta/meta_interfaces.h"
#include "rules/xml/sxml_element_info.h"
#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {

class SXMLReader : public IXMLReader {
 public:
  SXMLReader(const IMetaDatenartVZApp& meta, const SXMLElementTabelle& tabelle);
  ~SXMLReader() override;

  // Daten of the targets must be set (std::invalid_argument otherwise); SteuerungsInformation
  // (the root's "version") and Zusatzdaten (values of the extra-data rows) are optional.
  // XML that cannot be parsed raises XMLException "Fehler beim Parsen des S-XMLs: " + parser
  // message, carrying the data kind of the meta data; values stored before it stay.
  void read(const std::string& xml, XMLReaderErgebnis& ergebnis, ILogger* logger,
            std::vector<Einlesefehler>& fehler) const override;

 private:
  const IMetaDatenartVZApp& meta_;
  const SXMLElementTabelle& tabelle_;
};

}  // namespace zelvarrules_52_0
