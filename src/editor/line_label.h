#pragma once

#include <QLabel>

namespace editor {

// The facts line: a label that breaks its text onto as many lines as its
// height holds (two in the window's layout), between words and between CJK
// characters, rather than cutting it; a text that needs more lines still
// shows whole when hovered. text() stays the whole text.
class TLineLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace editor
