// SXMLWriter writes the field values of one data set, plus extra data keyed by pseudo-XPath,
// as an S-XML fragment that follows the form's element table: fields in table order, missing
// occurrences as empty elements, sequence groups without an element of their own. It builds a
// tree of InstanceNode objects first, then a DOM fragment that the Xerces serialiser writes
// pretty printed, in UTF-8 and without XML declaration.
// The meta data and the table are borrowed and must outlive the writer. All state of a write
// belongs to that call, so one writer may serve several threads at once.
#pragma once

#include <map>
#include <string>

#include "rules/meta/meta_interfaces.h"
#include "rules/xml/instance_node.h"
#include "rules/xml/sxml_element_info.h"
#include "rules/xml/xml_writer.h"

namespace zelvarrules_52_0 {

class SXMLWriter : public IXMLWriter {
 public:
  SXMLWriter(const IMetaDatenartVZApp& meta, const SXMLElementTabelle& tabelle);
  ~SXMLWriter() override;

  // The fragment of the data and the extra data. The mode must have an empty Vorsatz and
  // ErsetzeXMLSonderzeichen set; control information and logger are not read. A field the
  // meta data or the table does not know, a Datensatz index other than -2 and an extra-data key
  // that names no row or several rows raise std::invalid_argument; a failure of the DOM or the
  // serialiser raises std::runtime_error. No partial text is returned.
  std::string write(const IDaten& daten, const std::map<std::string, std::string>& zusatzdaten,
                    const ISteuerungsInformation* steuerungsInformation,
                    const XMLWriterModus& modus, ILogger* logger) const override;

  // The fragment of the children of the root node.
  static std::string serialize(const InstanceNode& wurzel);

 private:
  const IMetaDatenartVZApp& meta_;
  const SXMLElementTabelle& tabelle_;
};

}  // namespace zelvarrules_52_0
