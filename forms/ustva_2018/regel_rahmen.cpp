#include "forms/ustva_2018/regel_rahmen.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/core/semantic_index_template.h"

namespace ivra_ustva_2018 {

using zelvarrules_52_0::LayerSpec;
using zelvarrules_52_0::RtIdentifierTemplate;
using zelvarrules_52_0::SemanticIndexTemplate;

namespace {

// This form has no repeated data sets.
constexpr int kKeinDatensatz = -2;
constexpr int kErstesVorkommen = 1;

// Made directly rather than through a builder: the name is moved in and the layers are
// reserved once, so a template costs no intermediate copies.
RtIdentifierTemplate vorlage(std::string name, int feld, int ebenen) {
  static const SemanticIndexTemplate kOhneSemantischenIndex;
  std::vector<LayerSpec> indizes(static_cast<std::size_t>(std::max(ebenen, 0)),
                                 LayerSpec{kErstesVorkommen, kErstesVorkommen});
  return RtIdentifierTemplate(std::move(name), LayerSpec{kKeinDatensatz, kKeinDatensatz},
                              std::move(indizes), kOhneSemantischenIndex, std::string(), nullptr,
                              feld == 1 ? 1 : 2, false);
}

}  // namespace

RtIdentifierTemplate feldVorlage(std::string name, int ebenen) {
  return vorlage(std::move(name), 1, ebenen);
}

RtIdentifierTemplate containerVorlage(std::string pfad) {
  const int ebenen = static_cast<int>(std::count(pfad.begin(), pfad.end(), '/'));
  return vorlage(std::move(pfad), 0, ebenen);
}

const std::vector<zelvarrules_52_0::IterationState>& zustaendeDerZeile(const RegelKopf& kopf) {
  // The states depend on the depth alone, and the rows share a few depths: kept per depth.
  thread_local std::unordered_map<int, std::vector<zelvarrules_52_0::IterationState>> gebaut;
  auto it = gebaut.find(kopf.feldEbenen);
  if (it == gebaut.end()) {
    const std::vector<int> indizes = ersteVorkommen(kopf.feldEbenen);
    const zelvarrules_52_0::IterationRange bereich(indizes, indizes);
    std::vector<zelvarrules_52_0::IterationState> zustaende;
    for (zelvarrules_52_0::IterationRangeIterator iterator = bereich.iterator();
         iterator.hasNext();) {
      zustaende.push_back(iterator.next());
    }
    it = gebaut.emplace(kopf.feldEbenen, std::move(zustaende)).first;
  }
  return it->second;
}

std::vector<int> ersteVorkommen(int ebenen) {
  std::vector<int> indizes(static_cast<std::size_t>(ebenen) + 1, kErstesVorkommen);
  indizes[0] = kKeinDatensatz;
  return indizes;
}

}  // namespace ivra_ustva_2018
