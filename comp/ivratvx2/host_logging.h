// Access to the host logger for every part of the plug-in, and TraceScope, which brackets an
// operation with an entry and an exit line.
//
// getLogger looks the host's logger factory up once per process and calls it on every use;
// the logger belongs to the host and is never deleted. A host that offers no logger factory,
// or whose factory hands out nothing, gets a logger that discards every line, so callers may
// always log without a test.
// Both may be used from several threads; a TraceScope belongs to the call that made it.
#pragma once

#include "host/host_services.h"

namespace ivra::tvx2 {

plugin2::iface::IHostLogger& getLogger();

// Logs "{{ Einstieg >>" + name + "<<" when made and "}} Ausstieg >>" + name + "<<" when
// destroyed, both at the level, also when the operation is left by an exception. The name is
// borrowed, not copied: pass text that outlives the scope.
class TraceScope {
 public:
  TraceScope(int level, const char* name);
  ~TraceScope();
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;

 private:
  plugin2::iface::IHostLogger& logger_;
  int level_;
  const char* name_;
};

}  // namespace ivra::tvx2
