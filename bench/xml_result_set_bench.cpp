// Reading a transfer document of many data blocks against the plug-in's request tree.
#include <benchmark/benchmark.h>

#include <string>

#include "util/xml/xml_result_set.h"

namespace {

using ivra::util::xml::XmlQuery;
using ivra::util::xml::XmlResultSet;

// The blocks are identical except for their NutzdatenTicket, which counts from 0, so the document
// grows almost in step with the block count and the runs can be compared by throughput.
std::string transferDocument(int blocks) {
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zelvar><TransferHeader/><DatenTeil>";
  for (int i = 0; i < blocks; ++i) {
    doc +=
        "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>" + std::to_string(i) +
        "</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>P"
        "</ProduktName><ProduktVersion>1</ProduktVersion></Hersteller><DatenLieferant>D"
        "</DatenLieferant><Zusatz><Info>i</Info></Zusatz></NutzdatenHeader><Nutzdaten>"
        "<Anmeldungssteuern art=\"UStVA\" version=\"201801\"><Steuerfall><Umsatzsteuervoranmeldung>"
        "<Jahr>2018</Jahr><Zeitraum>01</Zeitraum><Kz81>1000</Kz81></Umsatzsteuervoranmeldung>"
        "</Steuerfall></Anmeldungssteuern></Nutzdaten></Nutzdatenblock>";
  }
  return doc + "</DatenTeil></Zelvar>";
}

// Two absolute paths hang under a root that has no path of its own. The second names the DatenTeil
// element that encloses the blocks of the first, so the two requests overlap in the document.
XmlQuery transferQuery() {
  XmlQuery header("NutzdatenHeader", -1);
  for (const char* path : {"@version", "NutzdatenTicket[1]", "Empfaenger[1]", "Empfaenger[1]/@id",
                           "Hersteller[1]/ProduktName[1]", "Hersteller[1]/ProduktVersion[1]",
                           "DatenLieferant[1]", "Zusatz/Info"}) {
    header.addChild(XmlQuery(path, -1));
  }
  XmlQuery block("/Zelvar[1]/DatenTeil[1]/Nutzdatenblock", -1);
  block.addChild(header);
  block.addChild(XmlQuery("Nutzdaten", -1));
  XmlQuery root;
  root.addChild(block);
  root.addChild(XmlQuery("/Zelvar[1]/DatenTeil[1]", -1));
  return root;
}

// Document and query are built before the loop, so the measured time covers the reading and the
// release of each result, not the setup.
void BM_ReadTransferDocument(benchmark::State& state) {
  const std::string doc = transferDocument(static_cast<int>(state.range(0)));
  const XmlQuery query = transferQuery();
  for (auto _ : state) {
    XmlResultSet result = XmlResultSet::read(doc.data(), doc.size(), query, "", nullptr, "UTF-8");
    // Using the size keeps the compiler from dropping the read as dead work.
    benchmark::DoNotOptimize(result.getResultSets(0).size());
  }
  // The document size times the iterations gives bytes per second, a rate comparable across 1, 100
  // and 1000 blocks.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ReadTransferDocument)->Arg(1)->Arg(100)->Arg(1000);

}  // namespace
