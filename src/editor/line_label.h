#pragma once

#include <QLabel>

namespace editor {

// A label of one line that ends in "…" where its text is wider than the
// label, and then shows the whole text when hovered: the facts line of a
// long English name with all its figures does not fit the window's first
// width. text() stays the whole text.
class TLineLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace editor
