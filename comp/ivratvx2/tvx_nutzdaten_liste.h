// TVXNutzdatenListe owns the data blocks of one submission in document order. The read hands
// it to the host request, which owns it from then on; the processing steps and the print loop
// take it back from the request as INutzdaten and refuse any other list type.
// Belongs to one request; nothing here is locked.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "comp/ivratvx2/tvx_daten.h"
#include "host/processing_interfaces.h"

namespace ivra::tvx2 {

class TVXNutzdatenListe : public plugin2::iface::INutzdaten {
 public:
  TVXNutzdatenListe() = default;
  ~TVXNutzdatenListe() override;
  TVXNutzdatenListe(const TVXNutzdatenListe&) = delete;
  TVXNutzdatenListe& operator=(const TVXNutzdatenListe&) = delete;

  // Writes the count at level 2, and each block at level 1.
  void dump() const override;
  std::size_t getAnzahl() const override { return size(); }
  const plugin2::iface::INutzdatenblock& getNutzdatenblock(std::size_t index) const override {
    return at(index);
  }

  void add(std::unique_ptr<TVXDaten> daten);
  std::size_t size() const { return bloecke_.size(); }
  // std::out_of_range for an index not below the size.
  const TVXDaten& at(std::size_t index) const;
  TVXDaten& at(std::size_t index);

 private:
  std::vector<std::unique_ptr<TVXDaten>> bloecke_;
};

}  // namespace ivra::tvx2
