#pragma once

// The common controls, the shell's drag and drop and the input methods, which
// need <windows.h> before them.
#include "platform/windows_api.h"
// clang-format off
#include <commctrl.h>
#include <imm.h>
#include <shellapi.h>
// clang-format on
