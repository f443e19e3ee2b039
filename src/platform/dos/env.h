#pragma once

// The environment, as DOS passes it to the program.
const char* DosGetEnv(const char* name);  // nullptr when not set
