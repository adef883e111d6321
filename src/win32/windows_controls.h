#pragma once

// The common controls and the shell's drag and drop, which need <windows.h>
// before them.
#include "platform/windows_api.h"
// clang-format off
#include <commctrl.h>
#include <shellapi.h>
// clang-format on
