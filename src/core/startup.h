#pragma once

// The program entry: the host has taken its own options out of argv. Returns the exit status.
int ProgramMain(int argc, char** argv);
