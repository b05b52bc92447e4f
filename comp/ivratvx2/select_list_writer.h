// SelectListWriter gathers the select lists of one request, by field id, and writes them as
// the select-list document onto the caller's output text:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <IvraGetAuswahlListen xmlns="...">
//   	<AuswahlListe>
//   		<Feldkennung>id</Feldkennung>
//   		<ListenElement>value</ListenElement>
//   	</AuswahlListe>
//   </IvraGetAuswahlListen>
//
// lines separated by CR LF and indented by TABs, lists in ascending byte order of their ids,
// values in the order given, texts escaped, an empty value as an empty-element tag. Without
// any list, nothing at all is written. The writer only appends to the output, which must
// outlive it. A writer belongs to one call; it is not for several threads.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ivra::tvx2 {

// The namespace of the select-list document the host reads.
inline constexpr char kSelectListNamespace[] = "http://schema.zelvar.example/ivra/auswahllisten/v1";

class SelectListWriter {
 public:
  explicit SelectListWriter(std::string& output);
  SelectListWriter(const SelectListWriter&) = delete;
  SelectListWriter& operator=(const SelectListWriter&) = delete;

  // Enters the list under the id; an id entered before keeps its first list.
  void add(const std::string& feldId, const std::vector<std::string>& werte);
  // Appends the document (nothing without a list). Called once, when gathering is done.
  void write();

 private:
  std::string& output_;
  std::map<std::string, std::vector<std::string>> listen_;
};

}  // namespace ivra::tvx2
