#pragma once
// A click on the draw sheet as the mouse gives it, for the tests that drive the sheet's cells.
#include "controls/OrvaneDraw.h"

#include <QApplication>
#include <QMouseEvent>

// A left click on the draw sheet's cell of the row, as the mouse gives it; false when no cell shows the row.
inline bool ClickDrawCell(TOrvaneDraw* view, const TMatch* row)
{
    QWidget* port = view->viewport();
    for (int y = 1; y < port->height(); y += 3)
        for (int x = 1; x < port->width(); x += 3)
            if (const TOrvaneTableCell* cell = view->ItemAt(x, y); cell && cell->Data == row) {
                const QPointF at(x, y);
                QMouseEvent press(QEvent::MouseButtonPress, at, port->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(port, &press);
                return true;
            }
    return false;
}
