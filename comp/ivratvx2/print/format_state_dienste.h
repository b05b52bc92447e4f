// Looking up the print engine's data-set service in a format state, for the attendants and
// conditions that read the data the engine is printing. A missing service is logged at level 4
// with what the caller skips because of it; nothing is thrown. No state; any thread.
#pragma once

#include <string>

#include "host/print2/components.h"
#include "host/print2/data_set_service.h"

namespace ivra::print2 {

// The service registered under DataSetServiceIVrADataImpl's name. False when the state is null
// or holds none of that type; the line then reads "Kann Service <name> zum Zugriff auf IVrAData
// nicht auffinden - <folge>".
bool findeDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service,
                         const char* folge);

}  // namespace ivra::print2
