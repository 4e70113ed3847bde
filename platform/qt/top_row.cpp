// The strip over the top of a scrolled view: the view's top row around its middle, where the
// score is.
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

#include "platform/qt/peers.h"

TTopRow::TTopRow(TPaintBox* v, TScroller* parent) : QWidget(parent), view(v), scroller(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFixedHeight(Height);
    // The viewport gets its size once the scroller lays it out.
    parent->viewport()->installEventFilter(this);
}

bool TTopRow::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Resize || e->type() == QEvent::Move)
        Follow();
    return QWidget::eventFilter(o, e);
}

int TTopRow::Left() const
{
    const QWidget* shown = view->Peer() ? view->Peer()->widget.data() : nullptr;
    const QWidget* client = shown ? shown->parentWidget() : nullptr;
    if (!client)
        return 0;
    // The columns the view shows, while they hold the middle of the row, where the score line
    // is; else those around the middle.
    const int mid = shown->x() + view->Width() / 2, reach = std::min(Reach, width() / 2);
    int left = scroller->horizontalScrollBar()->value();
    if (mid - reach < left || mid + reach > left + width())
        left = mid - width() / 2;
    return std::clamp(left, 0, std::max(0, client->width() - width()));
}

void TTopRow::Pass(QMouseEvent* e)
{
    QWidget* shown = view->Peer() ? view->Peer()->widget.data() : nullptr;
    if (!shown) {
        e->ignore();
        return;
    }
    // The rule under the row stands for the row above it.
    const QPointF at(Left() - shown->x() + e->position().x(), std::min<qreal>(e->position().y(), Row - 1));
    QMouseEvent passed(e->type(), at, e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                       e->modifiers(), e->pointingDevice());
    QApplication::sendEvent(shown, &passed);
    e->setAccepted(passed.isAccepted());
}

void TTopRow::Follow()
{
    const QRect port = scroller->viewport()->geometry();
    setGeometry(port.x(), port.y(), port.width(), Height);
    // While the view shows the top row where the strip would, the strip would only repeat it.
    const bool repeats = scroller->verticalScrollBar()->value() == 0 && Left() == scroller->horizontalScrollBar()->value();
    setVisible(!repeats);
    if (!repeats) {
        raise();
        update();
    }
}

void TTopRow::Changed(const QRect& r)
{
    const QWidget* shown = view->Peer() ? view->Peer()->widget.data() : nullptr;
    if (!shown)
        return;
    // As the paint below lays the view's row out.
    const QRect part = r.translated(shown->x() - Left(), 0) & QRect(0, 0, width(), Row);
    if (!part.isEmpty())
        update(part);
}

void TTopRow::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(0, Row, width(), Height - Row, QColor(96, 96, 96));
    const QWidget* shown = view->Peer() ? view->Peer()->widget.data() : nullptr;
    const TCanvas* c = view->Shown();
    if (!shown || !shown->parentWidget() || !c->HasBitmap())
        return;
    const QWidget* client = shown->parentWidget();
    const int left = Left();
    // Of the canvas only what the client area can show, as below the strip.
    const int from = left - shown->x();
    const QRect part = QRect(from, 0, width(), Row) & QRect(0, 0, c->Width(), c->Height()) &
                       QRect(-shown->x(), 0, client->width(), Row) & e->rect().translated(from, 0);
    DrawCanvas(p, *c, part, QPoint(part.x() - from, 0), scratch);
}
