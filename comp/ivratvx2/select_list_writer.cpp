/*
 * Gathers lists in a map keyed by field id and streams them out in one pass, so the sorted order
 * comes from the container and not from the callers.
 */
#include "comp/ivratvx2/select_list_writer.h"

#include "util/xml/xml_stream_writer.h"

namespace ivra::tvx2 {

SelectListWriter::SelectListWriter(std::string& output) : output_(output) {}

void SelectListWriter::add(const std::string& feldId, const std::vector<std::string>& werte) {
  // emplace leaves an existing key alone; assigning through operator[] would let the last list
  // win.
  listen_.emplace(feldId, werte);
}

void SelectListWriter::write() {
  if (listen_.empty()) return;
  util::xml::XmlStreamWriter xml(output_, "UTF-8", true);
  xml.setDefaultNamespace(kSelectListNamespace);
  xml.writeStartDocument();
  xml.writeStartElement("IvraGetAuswahlListen");
  for (const auto& [feldId, werte] : listen_) {
    xml.writeStartElement("AuswahlListe");
    xml.writeTextElement("Feldkennung", feldId);
    for (const std::string& wert : werte) xml.writeTextElement("ListenElement", wert);
    xml.writeEndElement();
  }
  xml.writeEndDocument();
}

}  // namespace ivra::tvx2
