#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

#include "platform/qt/peers.h"

TPaintBox::TPaintBox(TComponent* owner) : TControl(owner)
{
    peer = std::make_unique<TControlPeer>(new TViewWidget(this, ClientOf(owner)));
    // Only the part written is repainted and sent to the screen.
    canvas.OnChange = [this](const TRect& r) {
        if (peer && peer->widget)
            peer->widget->update(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    };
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
    // (two cells far apart are not one large repaint) into a buffer that stays in the cache.
    const QRect whole(0, 0, c->Width(), c->Height());
    for (const QRect& part : e->region()) {
        const QRect r = part & whole;
        if (r.isEmpty())
            continue;
        const std::size_t n = static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
        if (scratch.size() < n)
            scratch.resize(n);
        c->Read(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), scratch.data(), static_cast<std::size_t>(r.width()));
        // RGB32 is 0xFFRRGGBB per pixel, the canvas's own layout.
        const QImage piece(reinterpret_cast<const uchar*>(scratch.data()), r.width(), r.height(),
                           static_cast<qsizetype>(r.width()) * 4, QImage::Format_RGB32);
        p.drawImage(r.topLeft(), piece);
    }
}

namespace {
TShiftState ShiftOf(const QMouseEvent* e)
{
    TShiftState s;
    const Qt::MouseButtons b = e->buttons();
    const Qt::KeyboardModifiers m = e->modifiers();
    if (b & Qt::LeftButton)
        s.Bits |= ssLeft;
    if (b & Qt::RightButton)
        s.Bits |= ssRight;
    if (b & Qt::MiddleButton)
        s.Bits |= ssMiddle;
    if (m & Qt::ShiftModifier)
        s.Bits |= ssShift;
    if (m & Qt::ControlModifier)
        s.Bits |= ssCtrl;
    if (m & Qt::AltModifier)
        s.Bits |= ssAlt;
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

void TViewWidget::mousePressEvent(QMouseEvent* e)
{
    Press(e, false);
}

// Qt reports the second press of a double click only here; it is a press all the same.
void TViewWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    Press(e, true);
}

// While a button pressed here is held, Qt keeps sending moves here, also from outside. In a
// scrolled window the cells past the viewport's edge are hidden: the pointer is not over them.
void TViewWidget::mouseMoveEvent(QMouseEvent* e)
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* s = dynamic_cast<TScroller*>(p)) {
            QWidget* port = s->viewport();
            if (!port->rect().contains(port->mapFromGlobal(e->globalPosition().toPoint())))
                return;
            break;
        }
    const int x = Coord(e->position().x()), y = Coord(e->position().y());
    if (box->OnMouseMove)
        Guarded([&] { box->OnMouseMove(box, ShiftOf(e), x, y); });
}
