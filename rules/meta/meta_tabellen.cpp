/*
 * Turns annotation lists into maps and cuts "/"-separated paths at their first or last slash,
 * without shared state.
 */
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

std::map<std::string, std::string> annotationenAlsMap(const AnnotationEintrag* eintraege) {
  std::map<std::string, std::string> annotationen;
  for (const AnnotationEintrag* e = eintraege; e != nullptr && e->key != nullptr; ++e) {
    // Assigning, unlike insert, lets a later row replace an earlier one with the same key.
    annotationen[e->key] = zeilenText(e->value);
  }
  return annotationen;
}

std::string letztesPfadsegment(const std::string& pfad) {
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string::npos ? pfad : pfad.substr(slash + 1);
}

std::string parentPath(const std::string& pfad) {
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string::npos ? std::string() : pfad.substr(0, slash);
}

std::string getErstesPfadsegment(const std::string& pfad) {
  const std::size_t start = (!pfad.empty() && pfad[0] == '/') ? 1 : 0;
  const std::size_t ende = pfad.find('/', start);
  // For "/Erklaerung/Posten" start is 1 and ende 11, so ten characters remain: "Erklaerung".
  return pfad.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
}

}  // namespace zelvarrules_52_0
