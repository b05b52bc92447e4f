#include "host/processing_interfaces.h"

namespace ivra::plugin2::iface {

// Out of line, so that the type information of the interfaces lives in the host library only.
INutzdatenblock::~INutzdatenblock() = default;
INutzdaten::~INutzdaten() = default;
IPrintDatenIterator::~IPrintDatenIterator() = default;
IPdfAusgabe::~IPdfAusgabe() = default;
ITransferHeader::~ITransferHeader() = default;
ITransferDaten::~ITransferDaten() = default;
IProcessingRequest::~IProcessingRequest() = default;
IFehlerEintrag::~IFehlerEintrag() = default;
IFehlerliste::~IFehlerliste() = default;
IFormatierung::~IFormatierung() = default;
IPruefziffernverfahren::~IPruefziffernverfahren() = default;
IDefdaten::~IDefdaten() = default;

}  // namespace ivra::plugin2::iface
