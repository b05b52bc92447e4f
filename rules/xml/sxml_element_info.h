// SXMLElementInfo is one row of a form's S-XML element table: the namespaced XPath of an
// element or attribute of the form's schema and its role (root, context, context with a value,
// field, extra data). The S-XML reader and writer walk the same table; the free functions here
// are the path arithmetic both need. A form keeps its table as a read-only constant that its
// readers and writers borrow; rows are plain data and may be shared across threads.
#pragma once

#include <string>
#include <vector>

namespace zelvarrules_52_0 {

struct SXMLElementInfo {
  // Position of the row; orders the elements of a written document.
  int index;
  // Every step "/{" + namespace URI + "}:" + local name, attributes "/{" + URI + "}:@" + name,
  // a sequence group as the pseudo step "/{" + URI + "}:[Sequenz" + digits + "]".
  std::string xpath;
  // 'V' root, 'K' context, 'S' context with a value, 'F' field, 'X' extra data.
  char kind;
  // Local name of the root element; not read.
  std::string name;
  // Plain path of a context ("/Anmeldungssteuern/DatenLieferant").
  std::string contextPath;
  // Plain path of a field: its name in the data.
  std::string fieldPath;
  // Without the per-level index mode the occurrence of this element is the second index.
  bool isMzi;
  // A group of sibling elements that repeats as a whole; it has no element of its own.
  bool isSequence;
};

using SXMLElementTabelle = std::vector<SXMLElementInfo>;

// Index level of a plain path: its number of "/" minus 1.
int sxmlEbene(const std::string& pfad);

// The XPath with every sequence step removed: the XPath its element has in a document.
std::string sxmlOhneSequenzSchritte(const std::string& xpath);

// The XPath without the namespace parts ("/{}:A/{u}:B" shows as "/A/B").
std::string sxmlAnzeigeForm(const std::string& xpath);

// The XPaths of the steps before the last one, outermost first: "/{}:A/{}:B/{}:C" gives
// "/{}:A" and "/{}:A/{}:B". A step ends at the first "/" after its "}", so a "/" inside a
// namespace URI does not end it.
std::vector<std::string> sxmlVorfahrenPfade(const std::string& xpath);

}  // namespace zelvarrules_52_0
