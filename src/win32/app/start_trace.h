#pragma once

// A trace of the program's start for measuring it: when the environment variable
// CG_START_TRACE names a file, each step appends a line "<performance counter> <step>"
// to it, the counter being QueryPerformanceCounter's, which all processes share (the
// launcher's start benchmark reads the file). Without the variable a step costs a test of
// one flag. User-interface thread only.
void TraceStartStep(const char* step);
