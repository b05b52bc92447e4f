#include "host/print2/print_daten.h"

#include "host/print2/pdf_erstellung.h"

namespace ivra::plugin2::iface {

// Out of line, so that the type information lives in the host library only.
IPrintDaten::~IPrintDaten() = default;

}  // namespace ivra::plugin2::iface

namespace ivra::print2 {

IPdfErstellung::~IPdfErstellung() = default;

}  // namespace ivra::print2
