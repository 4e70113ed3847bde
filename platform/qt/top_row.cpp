// The strip above a scrolled view: the view's top row around its middle, where the score is.
#include <QScrollBar>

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
    // The columns the view shows, while they hold the middle of the row, where the score line
    // is; else those around the middle.
    const QWidget* client = shown->parentWidget();
    const TScroller* scroller = ScrollerAround(shown);
    const int mid = shown->x() + c->Width() / 2, reach = std::min(Reach, width() / 2);
    int left = scroller ? scroller->horizontalScrollBar()->value() : 0;
    if (mid - reach < left || mid + reach > left + width())
        left = mid - width() / 2;
    left = std::clamp(left, 0, std::max(0, client->width() - width()));
    // Of the canvas only what the client area can show, as below the strip.
    const int from = left - shown->x();
    const QRect part = QRect(from, 0, width(), Row) & QRect(0, 0, c->Width(), c->Height()) &
                       QRect(-shown->x(), 0, client->width(), Row);
    DrawCanvas(p, *c, part, QPoint(part.x() - from, 0), scratch);
}
