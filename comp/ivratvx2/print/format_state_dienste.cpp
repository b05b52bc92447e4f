/*
 * Fetches the data-set service by its registered name, checks its type by a dynamic cast and logs
 * one line when either step fails.
 */
#include "comp/ivratvx2/print/format_state_dienste.h"

#include "comp/ivratvx2/host_logging.h"

namespace ivra::print2 {

bool findeDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service,
                         const char* folge) {
  const std::string& name = DataSetServiceIVrADataImpl::getDataSetServiceName();
  BaseIntrusivePtr<BaseObject> gefunden;
  if (state != nullptr && state->getService(name, gefunden)) {
    // A service of another type sets the caller's pointer to null; a failed lookup leaves it
    // untouched.
    service = dynamicPointerCast<DataSetServiceIVrADataImpl>(gefunden);
    if (service) return true;
  }
  tvx2::getLogger().log(
      4, "Kann Service " + name + " zum Zugriff auf IVrAData nicht auffinden - " + folge);
  return false;
}

}  // namespace ivra::print2
