// The strip above a scrolled view: the view's top row around its middle, where the score is.
#include <algorithm>

#include "platform/qt/peers.h"

TTopRow::TTopRow(TPaintBox* v, QWidget* parent) : QWidget(parent), view(v)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(Height);
}

void TTopRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(0, Row, width(), Height - Row, QColor(96, 96, 96));
    const QWidget* shown = view->Peer() ? view->Peer()->widget.data() : nullptr;
    const TCanvas* c = view->Shown();
    if (!shown || !shown->parentWidget() || !c->HasBitmap())
        return;
    // The client area's columns under the strip: all of them from its left edge when the window
    // is as wide, else those around the middle of the view.
    const QWidget* client = shown->parentWidget();
    const int spare = client->width() - width();
    const int left = spare <= 0 ? 0 : std::clamp(shown->x() + c->Width() / 2 - width() / 2, 0, spare);
    // Of the canvas only what the client area can show, as below the strip.
    const int from = left - shown->x();
    const QRect part = QRect(from, 0, width(), Row) & QRect(0, 0, c->Width(), c->Height()) &
                       QRect(-shown->x(), 0, client->width(), Row);
    DrawCanvas(p, *c, part, QPoint(part.x() - from, 0), scratch);
}
