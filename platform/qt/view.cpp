#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QEvent>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/qt/peers.h"

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner)
{
    peer = std::make_unique<TControlPeer>(new TViewWidget(this, ClientOf(owner)));
    // Only the part written is repainted and sent to the screen.
    canvas.OnChange = [this](const TRect& r) {
        if (peer && peer->widget)
            static_cast<TViewWidget*>(peer->widget.data())->Changed(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    };
}

void TPaintBox::ShowTexts(int phase, std::span<const TRect> written)
{
    if (peer && peer->widget)
        static_cast<TViewWidget*>(peer->widget.data())->ShowTexts(phase, written);
}

void TPaintBox::ShowPlaces(std::span<const TRect> places)
{
    if (peer && peer->widget)
        static_cast<TViewWidget*>(peer->widget.data())->ShowPlaces(places);
}

void TPaintBox::MoveCursor(int dx, int dy)
{
    if (peer && peer->widget)
        static_cast<TViewWidget*>(peer->widget.data())->MoveCursor(dx, dy);
}

bool TPaintBox::KeyHeld(int key) const
{
    const QWidget* shown = peer ? peer->widget.data() : nullptr;
    const auto* w = shown ? dynamic_cast<const TFormWindow*>(shown->window()) : nullptr;
    return w && std::find(w->held.begin(), w->held.end(), key) != w->held.end();
}

bool TPaintBox::CursorShown() const
{
    return peer && peer->widget && static_cast<const TViewWidget*>(peer->widget.data())->CursorShown();
}

int TPaintBox::CursorX() const
{
    return peer && peer->widget ? static_cast<const TViewWidget*>(peer->widget.data())->CursorAt().x() : 0;
}

int TPaintBox::CursorY() const
{
    return peer && peer->widget ? static_cast<const TViewWidget*>(peer->widget.data())->CursorAt().y() : 0;
}

TCanvas* TPaintBox::Canvas()
{
    const int w = std::max(width, 0), h = std::max(height, 0);
    if (!canvas.HasBitmap() && w > 0 && h > 0)
        canvas.SetSize(w, h);
    return &canvas;
}

void TPaintBox::BoundsChanged()
{
    const int w = std::max(width, 0), h = std::max(height, 0);
    if (canvas.HasBitmap() && (canvas.Width() != w || canvas.Height() != h))
        canvas.SetSize(w, h);
    if (peer && peer->widget)
        peer->widget->update();
}

TViewWidget::TViewWidget(TPaintBox* b, QWidget* parent) : QWidget(parent), box(b)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held are reported too.
    setMouseTracking(true);
    seen.reserve(8);
}

void TViewWidget::Changed(const QRect& r)
{
    if (!formFound) {
        form = dynamic_cast<TFormWindow*>(window());
        formFound = true;
    }
    // The strip shows the top row also while the view's own is out of sight.
    if (r.top() < TTopRow::Row && form && form->strip && form->strip->isVisible())
        form->strip->Changed(r);
    if (form && form->scroller) {
        // Of a view larger than the window only what is in sight is repainted: a scroll paints
        // the rest as it comes into sight.
        const QWidget* port = form->scroller->viewport();
        if (port->isAncestorOf(this) && !r.intersects(QRect(mapFrom(port, QPoint(0, 0)), port->size())))
            return;
    }
    update(r);
}

// Shows the last picture copied onto the box, also when the window is exposed again.
void TViewWidget::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const TCanvas* c = box->Shown();
    if (!c->HasBitmap()) {
        p.fillRect(e->rect(), Qt::black);
        return;
    }
    // Only what is exposed is read out of the canvas, each rectangle of the region on its own
    // (two cells far apart are not one large repaint).
    const QRect whole(0, 0, c->Width(), c->Height());
    const QRegion& region = e->region();
    for (const QRect& part : region) {
        const QRect r = part & whole;
        // Under a clip of one rectangle Qt copies an image's rows straight in; under a region
        // of several it goes span by span, several times slower.
        if (region.rectCount() > 1)
            p.setClipRect(r);
        DrawCanvas(p, *c, r, r.topLeft(), scratch);
    }
}

void DrawCanvas(QPainter& p, const TCanvas& c, const QRect& r, QPoint at, std::vector<TPixel>& scratch)
{
    if (r.isEmpty())
        return;
    const std::size_t n = static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
    if (scratch.size() < n)
        scratch.resize(n);
    c.Read(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), scratch.data(), static_cast<std::size_t>(r.width()));
    // RGB32 is 0xFFRRGGBB per pixel, the canvas's own layout.
    const QImage piece(reinterpret_cast<const uchar*>(scratch.data()), r.width(), r.height(),
                       static_cast<qsizetype>(r.width()) * 4, QImage::Format_RGB32);
    p.drawImage(at, piece);
}

TScroller* ScrollerAround(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* s = dynamic_cast<TScroller*>(p))
            return s;
    return nullptr;
}

namespace {
TShiftState ShiftOf(const QMouseEvent* e)
{
    TShiftState s = ShiftOfModifiers(e->modifiers());
    const Qt::MouseButtons b = e->buttons();
    if (b & Qt::LeftButton)
        s.Bits |= ssLeft;
    if (b & Qt::RightButton)
        s.Bits |= ssRight;
    if (b & Qt::MiddleButton)
        s.Bits |= ssMiddle;
    return s;
}

int Coord(qreal v)
{
    return static_cast<int>(std::floor(v));
}
}  // namespace

void TViewWidget::Press(QMouseEvent* e, bool twice)
{
    TMouseButton button;
    switch (e->button()) {
    case Qt::LeftButton:
        button = mbLeft;
        break;
    case Qt::RightButton:
        button = mbRight;
        break;
    case Qt::MiddleButton:
        button = mbMiddle;
        break;
    default:
        return;
    }
    TShiftState s = ShiftOf(e);
    if (twice)
        s.Bits |= ssDouble;
    const int x = Coord(e->position().x()), y = Coord(e->position().y());
    if (box->OnMouseDown)
        Guarded([&] { box->OnMouseDown(box, button, s, x, y); });
}

// The middle button does nothing in the game; in a scroller it pans, the picture following the
// pointer.
void TViewWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton)
        if (TScroller* s = ScrollerAround(this)) {
            panFrom = e->globalPosition().toPoint();
            panStart = QPoint(s->horizontalScrollBar()->value(), s->verticalScrollBar()->value());
            setCursor(Qt::ClosedHandCursor);
        }
    Press(e, false);
}

// Qt reports the second press of a double click only here; it is a press all the same.
void TViewWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    Press(e, true);
}

void TViewWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && panFrom) {
        panFrom.reset();
        unsetCursor();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

// While a button pressed here is held, Qt keeps sending moves here, also from outside. In a
// scrolled window the cells past the viewport's edge are hidden: the pointer is not over them.
void TViewWidget::mouseMoveEvent(QMouseEvent* e)
{
    // Qt also reports moves when only the widgets moved under a still pointer.
    if (pointerSeen && *pointerSeen != e->globalPosition()) {
        cursorCell = CellOf(e->position().toPoint());
        cursorOn = false;
        if (cursorMark)
            cursorMark->hide();
    }
    pointerSeen = e->globalPosition();
    if (TScroller* s = ScrollerAround(this)) {
        if (panFrom && (e->buttons() & Qt::MiddleButton)) {
            const QPoint moved = e->globalPosition().toPoint() - *panFrom;
            s->horizontalScrollBar()->setValue(panStart.x() - moved.x());
            s->verticalScrollBar()->setValue(panStart.y() - moved.y());
        }
        QWidget* port = s->viewport();
        if (!port->rect().contains(port->mapFromGlobal(e->globalPosition().toPoint())))
            return;
    }
    const int x = Coord(e->position().x()), y = Coord(e->position().y());
    if (box->OnMouseMove)
        Guarded([&] { box->OnMouseMove(box, ShiftOf(e), x, y); });
}

void TViewWidget::ShowTexts(int now, std::span<const TRect> written)
{
    TScroller* s = ScrollerAround(this);
    QScrollBar* across = s ? s->horizontalScrollBar() : nullptr;
    QScrollBar* down = s ? s->verticalScrollBar() : nullptr;
    const auto at = [&] { return QPoint(across->value(), down->value()); };
    if (now != phase) {
        if (now == 0) {
            if (s && before && at() == broughtTo) {
                across->setValue(before->x());
                down->setValue(before->y());
            }
            before.reset();
        }
        phase = now;
        seen.clear();
        texts.clear();
    }
    if (phase != 0)
        for (const TRect& t : written)
            if (const QRect r = QRect(QPoint(t.Left, t.Top), QPoint(t.Right - 1, t.Bottom - 1)) & rect(); !r.isEmpty())
                texts.push_back(r);
    ShowCursorMark();
    if (!s || phase == 0)
        return;
    // The new texts, and of them the one nearest the middle of the field, for when they are
    // too far apart to be seen at once.
    QRect fresh, nearest;
    const auto far = [this](const QRect& r) { return (r.center() - rect().center()).manhattanLength(); };
    for (const TRect& t : written) {
        const QRect r = QRect(QPoint(t.Left, t.Top), QPoint(t.Right - 1, t.Bottom - 1)) & rect();
        // The top row is on show, in the strip over the view or in the view itself.
        if (r.isEmpty() || r.bottom() < TTopRow::Row || std::find(seen.begin(), seen.end(), r) != seen.end())
            continue;
        seen.push_back(r);
        fresh |= r;
        if (nearest.isNull() || far(r) < far(nearest))
            nearest = r;
    }
    if (fresh.isNull())
        return;
    const QRect shown = InSight(this);
    const auto fits = [&shown](const QRect& r) { return r.width() <= shown.width() && r.height() <= shown.height(); };
    // All the phase's texts ("Game Over" with the "Click" below it) when they fit together,
    // else the new ones.
    QRect all;
    for (const QRect& r : seen)
        all |= r;
    const QRect goal = fits(all) ? all : fits(fresh) ? fresh : nearest;
    if (!before)
        before = at();
    // Centred along a direction in which it is not wholly in sight already.
    if (goal.left() < shown.left() || goal.right() > shown.right())
        across->setValue(across->value() + goal.center().x() - shown.center().x());
    if (goal.top() < shown.top() || goal.bottom() > shown.bottom())
        down->setValue(down->value() + goal.center().y() - shown.center().y());
    broughtTo = at();
}

QRect InSight(const QWidget* view)
{
    const TScroller* s = ScrollerAround(view);
    if (!s)
        return view->rect();
    const QWidget* port = s->viewport();
    QRect r = QRect(view->mapFrom(port, QPoint(0, 0)), port->size()) & view->rect();
    if (const QWidget* client = view->parentWidget())
        r &= QRect(view->mapFrom(client, QPoint(0, 0)), client->size());
    if (const auto* w = dynamic_cast<const TFormWindow*>(view->window()); w && w->strip && w->strip->isVisible())
        r.setTop(std::max(r.top(), view->mapFrom(port, QPoint(0, TTopRow::Height)).y()));
    return r;
}

void TViewWidget::ShowPlaces(std::span<const TRect> now)
{
    const auto qrect = [](const TRect& t) { return QRect(QPoint(t.Left, t.Top), QPoint(t.Right - 1, t.Bottom - 1)); };
    // Every tick of a game: nothing allocated while the places stay.
    const bool same = std::equal(now.begin(), now.end(), places.begin(), places.end(),
                                 [&](const TRect& t, const QRect& r) { return qrect(t) == r; });
    TScroller* s = ScrollerAround(this);
    if (same && (marks || !s))
        return;
    places.clear();
    for (const TRect& t : now)
        places.push_back(qrect(t));
    if (!s)
        return;
    if (!marks) {
        marks = new TPlaceMarks(this, s->viewport());
        for (QScrollBar* bar : {s->horizontalScrollBar(), s->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, marks, [m = marks.data()] { m->Follow(); });
    }
    marks->Follow();
}

TPlaceMarks::TPlaceMarks(TViewWidget* v, QWidget* port) : QWidget(port), view(v)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(port->rect());
    hide();
    port->installEventFilter(this);
}

bool TPlaceMarks::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        Follow();
    }
    return QWidget::eventFilter(o, e);
}

void TPlaceMarks::Follow()
{
    const QRect shown = InSight(view);
    std::vector<QPolygonF> now;
    // Half the size of what is shown, less the inset: how far from its middle a mark stands.
    const QPointF middle = QRectF(shown).center();
    const double reachX = shown.width() / 2.0 - Inset, reachY = shown.height() / 2.0 - Inset;
    for (const QRect& place : view->places) {
        if (shown.contains(place) || reachX <= 0 || reachY <= 0)
            continue;
        const QPointF way = QRectF(place).center() - middle;
        const double length = std::hypot(way.x(), way.y());
        if (length < 1)
            continue;
        const double far = std::min(way.x() != 0 ? reachX / std::abs(way.x()) : 1e9,
                                    way.y() != 0 ? reachY / std::abs(way.y()) : 1e9);
        const QPointF at = view->mapTo(parentWidget(), middle + way * far);
        const QPointF along = way / length, across(-along.y(), along.x());
        now.push_back(QPolygonF({at + along * 10, at - along * 7 + across * 9, at - along * 7 - across * 9}));
    }
    const auto same = [](const std::vector<QPolygonF>& a, const std::vector<QPolygonF>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    };
    if (same(now, shapes) && isVisible() == !now.empty())
        return;
    QRegion changed;
    for (const auto* list : {&shapes, &now})
        for (const QPolygonF& shape : *list)
            changed |= shape.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
    shapes = std::move(now);
    // Hidden while there is nothing to mark, so that it costs nothing then.
    if (shapes.empty()) {
        hide();
        return;
    }
    if (!isVisible()) {
        raise();
        show();
        return;
    }
    update(changed);
}

void TPlaceMarks::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 224, 0));
    for (const QPolygonF& shape : shapes)
        p.drawPolygon(shape);
}

namespace {
// A frame around the cursor's cell, seen on any tile; the mouse passes through to the view.
class TCursorMark : public QWidget {
public:
    explicit TCursorMark(QWidget* view) : QWidget(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(TTopRow::Row, TTopRow::Row);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
        p.setPen(QPen(QColor(255, 224, 0), 2));
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
};
}  // namespace

QPoint TViewWidget::CellOf(QPoint pixel) const
{
    constexpr int cell = TTopRow::Row;
    // Cells whose middle lies in the box.
    const int cols = std::max(1, (width() - cell / 2 + cell - 1) / cell);
    const int rows = std::max(1, (height() - cell / 2 + cell - 1) / cell);
    const auto floorDiv = [](int v) { return v >= 0 ? v / cell : -((-v + cell - 1) / cell); };
    // Not the top row, which nothing edits (the score line) and the strip of a scrolled view
    // may hide for good.
    const int top = rows > 1 ? 1 : 0;
    return QPoint(std::clamp(floorDiv(pixel.x()), 0, cols - 1), std::clamp(floorDiv(pixel.y()), top, rows - 1));
}

void TViewWidget::MoveCursor(int dx, int dy)
{
    constexpr int cell = TTopRow::Row;
    if (!cursorCell)
        cursorCell = CellOf(InSight(this).center());
    const QPoint to = *cursorCell + QPoint(dx, dy);
    cursorCell = CellOf(QPoint(to.x() * cell + cell / 2, to.y() * cell + cell / 2));
    const QRect r(*cursorCell * cell, QSize(cell, cell));
    if (!cursorMark)
        cursorMark = new TCursorMark(this);
    cursorMark->move(r.topLeft());
    cursorOn = true;
    ShowCursorMark();
    // A view larger than the window follows, as little as brings the cell wholly into sight.
    if (TScroller* s = ScrollerAround(this)) {
        const QRect shown = InSight(this);
        const auto by = [](int lo, int hi, int first, int last) { return lo < first ? lo - first : hi > last ? hi - last : 0; };
        QScrollBar* across = s->horizontalScrollBar();
        across->setValue(across->value() + by(r.left(), r.right(), shown.left(), shown.right()));
        // The strip over the top shows or hides as the view moves: measured again.
        QScrollBar* down = s->verticalScrollBar();
        for (int i = 0; i < 2; ++i) {
            const QRect now = InSight(this);
            down->setValue(down->value() + by(r.top(), r.bottom(), now.top(), now.bottom()));
        }
    }
}

// The frame hides while a text of the game ("Game Over", "Pause", "Click to start") stands on
// its cell, so that it never sits in the middle of one; the cursor stays where it is.
void TViewWidget::ShowCursorMark()
{
    if (!cursorMark)
        return;
    const QRect cell = cursorMark->geometry();
    const bool covered = std::any_of(texts.begin(), texts.end(), [&cell](const QRect& t) { return t.intersects(cell); });
    if (cursorOn && !covered) {
        cursorMark->raise();
        cursorMark->show();
    } else {
        cursorMark->hide();
    }
}

bool TViewWidget::CursorShown() const { return cursorMark && !cursorMark->isHidden(); }

QPoint TViewWidget::CursorAt() const
{
    constexpr int cell = TTopRow::Row;
    const QPoint c = cursorCell.value_or(CellOf(InSight(this).center()));
    return c * cell + QPoint(cell / 2, cell / 2);
}
