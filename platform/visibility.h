// Export markers. The project builds with hidden visibility by default; only what is marked
// here leaves a shared library: the plug-in's entry points and the stand-in host's interfaces.
#pragma once

#define IVRA_EXPORT __attribute__((visibility("default")))
