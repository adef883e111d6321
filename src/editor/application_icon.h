#pragma once

#include <QIcon>

namespace editor {

// The editor's icon at every size that the program carries: the same chest
// as the desktop launcher's and the Windows program's.
QIcon ApplicationIcon();

}  // namespace editor
