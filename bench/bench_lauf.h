// The read and process of one submission as the host library calls them, for the benchmarks
// and the instruction-count driver: a stand-in host that logs at level 2 and above (as a host
// does by default), the sample definition data, the transfer header and data a test
// submission carries, and the sample submission with its block repeated. Header only; the
// sample definition data are read once, the rest keeps no state.
#pragma once

#include <string>

#include "bench/bench_dateien.h"
#include "host/plugin_services.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_defdaten.h"
#include "host/stand_in_host.h"
#include "host/stand_in_request.h"

namespace ivra::bench {

inline plugin2::host::StandInDefdaten& beispielDefdaten() {
  static plugin2::host::StandInDefdaten d = plugin2::host::StandInDefdaten::ausText(
      quellDatei("host/data/beispiel-definitionsdaten.json"), "beispiel-definitionsdaten.json");
  return d;
}

inline plugin2::host::TransferHeaderWerte testHeader() {
  plugin2::host::TransferHeaderWerte h;
  h.herstellerId = "74931";
  h.testmerker = "700000004";
  return h;
}

inline plugin2::host::TransferDatenWerte testDaten() {
  plugin2::host::TransferDatenWerte d;
  d.testfall = true;
  return d;
}

// A host as a filing host runs by default, current for the process while it lives: lines
// below level 2 are not written.
struct LaufHost {
  LaufHost() : current(host) {
    host.logger().setEnabled(0, false);
    host.logger().setEnabled(1, false);
  }
  plugin2::host::StandInHost host;
  plugin2::host::ScopedCurrentHost current;
};

// Read and, when read answers 0, process of the document; the code of the last call.
inline int leseUndPruefe(plugin2::iface::IZelvarDataProcessingService& service,
                         const std::string& xml) {
  plugin2::host::StandInProcessingRequest request(
      xml, plugin2::host::StandInTransferDaten(testDaten(), testHeader()));
  plugin2::host::RecordingFehlerliste fehlerliste;
  const int read = service.read(&request);
  if (read != 0) return read;
  return service.process(&request, &beispielDefdaten(), &fehlerliste);
}

// The sample monthly return with its one block repeated, each with a ticket of its own.
inline std::string mitBloecken(int anzahl) {
  const std::string& doc = monatsBeispiel();
  const std::size_t start = doc.find("<Nutzdatenblock>");
  const std::size_t ende = doc.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
  const std::string block = doc.substr(start, ende - start);
  const std::string ticket = "<NutzdatenTicket>1</NutzdatenTicket>";
  std::string bloecke;
  for (int i = 1; i <= anzahl; ++i) {
    std::string b = block;
    b.replace(b.find(ticket), ticket.size(),
              "<NutzdatenTicket>" + std::to_string(i) + "</NutzdatenTicket>");
    bloecke += b;
  }
  return doc.substr(0, start) + bloecke + doc.substr(ende);
}

}  // namespace ivra::bench
