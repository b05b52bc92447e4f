// The XML library must be initialised once per process before any parser, transcoder or DOM
// object is made. ensureXercesInitialized does that on its first call and nothing on later
// ones; it is safe to call from several threads at once and from every layer that uses the
// library. The library stays initialised until the process ends: objects of it may be held in
// static caches whose destruction order is unknown, so it is never torn down behind their back.
#pragma once

namespace ivra::platform {

// Throws the library's XMLException when initialisation fails; a later call tries again.
void ensureXercesInitialized();

}  // namespace ivra::platform
