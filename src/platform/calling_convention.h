#pragma once
// The calling convention of the logbook program's library: its entry points are WINAPI (stdcall)
// on 32-bit Windows, where a caller declaring them otherwise would leave the stack wrong after
// every call. Elsewhere there is one convention, and the macro is empty.
#if defined(_WIN32) && !defined(_WIN64)
#define TARNWICK_WINAPI __stdcall
#else
#define TARNWICK_WINAPI
#endif
