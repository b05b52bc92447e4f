#include "forms/ustva_2018/regel_rahmen.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace ivra_ustva_2018 {

using zelvarrules_52_0::RtIdentifierTemplate;
using zelvarrules_52_0::RtIdentifierTemplateBuilder;

namespace {

// This form has no repeated data sets.
constexpr int kKeinDatensatz = -2;
constexpr int kErstesVorkommen = 1;

RtIdentifierTemplate vorlage(const std::string& name, int feld, int ebenen) {
  RtIdentifierTemplateBuilder builder;
  builder.setName(name).setFeld(feld).setErsterIndex(kKeinDatensatz);
  for (int ebene = 0; ebene < ebenen; ++ebene) builder.addIndex(kErstesVorkommen);
  return builder.build();
}

}  // namespace

RtIdentifierTemplate feldVorlage(const std::string& name, int ebenen) {
  return vorlage(name, 1, ebenen);
}

RtIdentifierTemplate containerVorlage(const std::string& pfad) {
  return vorlage(pfad, 0, static_cast<int>(std::count(pfad.begin(), pfad.end(), '/')));
}

const std::vector<zelvarrules_52_0::IterationState>& zustaendeDerZeile(const RegelKopf& kopf) {
  thread_local std::unordered_map<const RegelKopf*, std::vector<zelvarrules_52_0::IterationState>>
      gebaut;
  auto it = gebaut.find(&kopf);
  if (it == gebaut.end()) {
    const std::vector<int> indizes = ersteVorkommen(kopf.feldEbenen);
    const zelvarrules_52_0::IterationRange bereich(indizes, indizes);
    std::vector<zelvarrules_52_0::IterationState> zustaende;
    for (zelvarrules_52_0::IterationRangeIterator iterator = bereich.iterator();
         iterator.hasNext();) {
      zustaende.push_back(iterator.next());
    }
    it = gebaut.emplace(&kopf, std::move(zustaende)).first;
  }
  return it->second;
}

std::vector<int> ersteVorkommen(int ebenen) {
  std::vector<int> indizes(static_cast<std::size_t>(ebenen) + 1, kErstesVorkommen);
  indizes[0] = kKeinDatensatz;
  return indizes;
}

}  // namespace ivra_ustva_2018
