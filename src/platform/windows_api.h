#pragma once

// <windows.h> for the Windows branches of the platform layer. Its macros that
// clash with our own names are taken back: FormatMessage would otherwise turn
// platform::FormatMessage into FormatMessageA wherever this is included.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef FormatMessage
#endif
