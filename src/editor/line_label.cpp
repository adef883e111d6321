/*
 * Draws the wrapped text clipped to the label, and settles at each paint whether a tooltip is
 * needed.
 */
#include "editor/line_label.h"

#include <QPainter>
#include <QStyle>

namespace editor {

void TLineLabel::paintEvent(QPaintEvent* /*event*/) {
    const QRect room = contentsRect();
    const int flags = static_cast<int>(alignment()) | Qt::TextWordWrap;
    // Measured with the flags that drawing uses, so both wrap alike.
    const QRect needs = fontMetrics().boundingRect(room, flags, text());
    const QString tip =
        needs.height() <= room.height() && needs.width() <= room.width() ? QString() : text();
    // setToolTip sends a change event even for an equal text.
    if (toolTip() != tip) setToolTip(tip);
    QPainter painter(this);
    painter.setClipRect(room);
    style()->drawItemText(&painter, room, flags, palette(), isEnabled(), text(), foregroundRole());
}

}  // namespace editor
