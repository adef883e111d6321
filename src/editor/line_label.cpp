/*
 * Works out the shortened text and the tooltip anew at each paint, so both follow the label's
 * present width, font and text.
 */
#include "editor/line_label.h"

#include <QPainter>
#include <QStyle>

namespace editor {

void TLineLabel::paintEvent(QPaintEvent* /*event*/) {
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    const QString tip = shown == text() ? QString() : text();
    // Set only on a difference, since setToolTip sends the widget an event.
    if (toolTip() != tip) setToolTip(tip);
    QPainter painter(this);
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace editor
