/*
 * Looks names up in the environment of the host process.
 */
#include "platform/dos/env.h"

#include <cstdlib>

const char* DosGetEnv(const char* name) {
  return std::getenv(name);
}
