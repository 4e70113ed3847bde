// Qt side of the platform layer; only platform/*.cpp and platform/qt/*.cpp include this.
#pragma once
#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

#include "core/texts.h"
#include "platform/exception_message.h"
#include "platform/forms.h"

// A text of ours in the player's language (core/texts.h), as Qt takes it; lupdate reads it as TR.
inline QString QTr(const char* context, const char* text) { return QString::fromStdString(Translate(context, text)); }

// The Shift, Ctrl and Alt of a key or mouse event, as our events carry them.
inline TShiftState ShiftOfModifiers(Qt::KeyboardModifiers m)
{
    TShiftState s;
    if (m & Qt::ShiftModifier)
        s.Bits |= ssShift;
    if (m & Qt::ControlModifier)
        s.Bits |= ssCtrl;
    if (m & Qt::AltModifier)
        s.Bits |= ssAlt;
    return s;
}

// Owns the control's widget unless Qt deleted it already with its parent window.
struct TControlPeer {
    explicit TControlPeer(QWidget* w) : widget(w) {}
    virtual ~TControlPeer() { delete widget.data(); }
    TControlPeer(const TControlPeer&) = delete;
    TControlPeer& operator=(const TControlPeer&) = delete;
    QPointer<QWidget> widget;
};

// Holds a client area larger than the screen's free area; the wheel scrolls down, with Shift
// across. The game's own keys are left to the window's shortcuts.
class TScroller : public QScrollArea {
public:
    explicit TScroller(QWidget* parent);

protected:
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Over the top of a scrolled view: the view's top row, as much of it as the viewport is wide,
// around the row's middle, where the game writes its score line; a rule below parts it from the
// view. It shows the columns the view shows as long as those hold the middle, and hides while
// the view shows that part of its top row itself.
class TTopRow : public QWidget {
public:
    static constexpr int Row = 24;  // one cell of the game's view
    static constexpr int Height = Row + 2;
    static constexpr int Reach = 8 * Row;  // half the width the score line may take
    TTopRow(TPaintBox* view, TScroller* parent);
    // Takes the viewport's width, and shows or hides as the view now lies.
    void Follow();
    // Repaints what it shows of the view's rectangle r, in the view's pixels.
    void Changed(const QRect& r);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The strip is a picture of the view's top row: the mouse acts on that row, where the strip
    // shows it, as on the view itself (a press on the title screen starts a game).
    void mousePressEvent(QMouseEvent* e) override { Pass(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Pass(e); }
    void mouseMoveEvent(QMouseEvent* e) override { Pass(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Pass(e); }

private:
    void Pass(QMouseEvent* e);
    // The first column shown, in the client area's pixels.
    int Left() const;
    TPaintBox* view;
    TScroller* scroller;
    std::vector<TPixel> scratch;
};

// A form's window: the menu bar on top, the client area below it, inside a scroller only while
// the window would not fit the screen's free area (with a strip showing the view's top row over
// its top, for a form with a view).
class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm* form);
    // Sizes the window, with the frame the window manager gave it, to the client area when it
    // fits the screen's free area, else to the largest size that does, with the client area
    // scrolling inside.
    void FitToScreen();
    // Fits again, and centres a centred form again.
    void Refit();
    TForm* form;
    QWidget* client = nullptr;
    QMenuBar* bar = nullptr;
    QEventLoop* modalLoop = nullptr;
    TScroller* scroller = nullptr;
    TTopRow* strip = nullptr;
    QMargins frame;  // the window manager's frame the last fit counted with

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Keys nobody in the window took go to the form's view.
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

public:
    // The keys down since a new press the window got, while it has kept the focus (as the
    // toolkit numbers keys).
    std::vector<int> held;

private:
    bool refitDue = false;
    // The last release, until the next press: a repeat's when that press has its time.
    struct TReleased {
        int key;
        unsigned long long time;
        bool held;  // the key was held until then
    };
    std::optional<TReleased> released;
};

struct TFormPeer : TControlPeer {
    explicit TFormPeer(TFormWindow* w) : TControlPeer(w), window(w) {}
    TFormWindow* window;
};

// The paint box on screen: paints its canvas, turns mouse events into the box's events. In a
// scroller, a drag with the middle button pans the view, and the texts of a phase are brought
// into sight, together when they fit.
class TPlaceMarks;
class TViewWidget : public QWidget {
public:
    TViewWidget(TPaintBox* box, QWidget* parent);
    // The box's picture changed in r.
    void Changed(const QRect& r);
    void ShowTexts(int phase, std::span<const TRect> written);
    void ShowPlaces(std::span<const TRect> places);
    void MoveCursor(int dx, int dy);
    bool CursorShown() const;
    // The middle pixel of the cursor's cell.
    QPoint CursorAt() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Press(QMouseEvent* e, bool twice);
    TPaintBox* box;
    // The window, looked up at the first change.
    TFormWindow* form = nullptr;
    bool formFound = false;
    // Where the exposed part of the canvas is read out to be painted; kept between paints, as
    // a new block of a megabyte or more each time would be new pages each time.
    std::vector<TPixel> scratch;
    // A pan: where the pointer and the scroll bars were when the middle button went down.
    std::optional<QPoint> panFrom;
    QPoint panStart;
    // The phase whose texts are on show, and those of its texts seen so far.
    int phase = 0;
    std::vector<QRect> seen;
    // Where the view was before texts moved it, and where they left it.
    std::optional<QPoint> before;
    QPoint broughtTo;
    // The places to mark when out of sight, and the marks over the viewport.
    std::vector<QRect> places;
    QPointer<TPlaceMarks> marks;
    // The keyboard's cursor: its cell, once placed, and its frame over the view; where the
    // pointer was last seen, so that only a real move of the pointer hides the cursor.
    std::optional<QPoint> cursorCell;
    QPointer<QWidget> cursorMark;
    std::optional<QPointF> pointerSeen;
    QPoint CellOf(QPoint pixel) const;
    // The cursor is on (moved by a key since the pointer last moved), and the texts of the
    // phase on show, under which its frame hides.
    bool cursorOn = false;
    std::vector<QRect> texts;
    void ShowCursorMark();
    friend class TPlaceMarks;
};

// Over a scrolled view's viewport, hidden while it has nothing to show: a mark at the edge for
// each of the view's places out of sight, pointing its way. The mouse passes through to the view.
class TPlaceMarks : public QWidget {
public:
    static constexpr int Inset = 14;  // from the edge to a mark's middle
    TPlaceMarks(TViewWidget* view, QWidget* port);
    // Puts the marks where the places and the view now lie; repaints where they were and are.
    void Follow();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TViewWidget* view;
    std::vector<QPolygonF> shapes;
};

// The part of a view the screen shows, in its own pixels: all of it outside a scroller; inside
// one, what the viewport and the client area show, less what the top row's strip covers.
QRect InSight(const QWidget* view);

// Draws rectangle r of a canvas that has its bitmap at the point given, through a buffer kept
// by the caller.
void DrawCanvas(QPainter& p, const TCanvas& c, const QRect& r, QPoint at, std::vector<TPixel>& scratch);

// The scroller a widget lies in, or none.
TScroller* ScrollerAround(const QWidget* w);

// QSpinBox keeps its line edit and its reading of a text to itself; the spin edit reads the
// text as typed.
// Takes any whole number as it is typed, where a plain spin box refuses a digit that takes the
// number past its range; tidying up (the focus leaving) brings it to the nearest end.
class TSpinBoxWidget : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    using QSpinBox::lineEdit;
    using QSpinBox::valueFromText;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};

// The nearest value in lo..hi of text that is a whole number in plain digits, with a sign or
// not, however long; nothing for any other text.
std::optional<int> NearestWholeNumber(const QString& text, int lo, int hi);

struct TTimer::Peer {
    QTimer timer;
};

struct TMenuItem::Peer {
    QAction action;
    QPointer<QMenu> menu;  // for an item with sub-items
};

// Builds a form's components from its layout resource and applies the form's properties;
// throws Exception naming the line of anything it cannot build.
void LoadLayout(TForm& form, const std::string& layoutName, const THandlerResolver& handlers);

// The client widget of the form that owns a component, or none outside a form.
QWidget* ClientOf(TComponent* owner);

// Calls a handler; an exception it throws is shown and goes no further, so that none
// crosses the event loop.
template <class F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        Application->ShowException(Exception(ExceptionMessage(std::current_exception())));
    }
}

// Around a modal window: once it has closed, the window that was active before it (else the main
// window) is raised and gets the keyboard focus again. Without a window manager nobody else
// gives it back, and the game's keys would go to the root window until the player clicks.
class TFocusReturn {
public:
    TFocusReturn();
    ~TFocusReturn();
    TFocusReturn(const TFocusReturn&) = delete;
    TFocusReturn& operator=(const TFocusReturn&) = delete;

private:
    QPointer<QWidget> back;
};

// Toolkit key code as stored in a layout (F1 = 0x1030, Esc = 0x1000, letters their code,
// plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt) to a Qt key combination.
QKeyCombination KeyFromShortCut(int value);
