// Qt side of the platform layer; only platform/*.cpp and platform/qt/*.cpp include this.
#pragma once
#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include "platform/exception_message.h"
#include "platform/forms.h"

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

// A form's window: the menu bar on top, the client area below it, inside a scroller only while
// the window would not fit the screen's free area.
class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm* form);
    // Sizes the window to the client area when it fits the screen's free area, else to the
    // largest size that does, with the client area scrolling inside.
    void FitToScreen();
    TForm* form;
    QWidget* client = nullptr;
    QMenuBar* bar = nullptr;
    QEventLoop* modalLoop = nullptr;
    TScroller* scroller = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
};

struct TFormPeer : TControlPeer {
    explicit TFormPeer(TFormWindow* w) : TControlPeer(w), window(w) {}
    TFormWindow* window;
};

// The paint box on screen: paints its canvas, turns mouse events into the box's events.
class TViewWidget : public QWidget {
public:
    TViewWidget(TPaintBox* box, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Press(QMouseEvent* e, bool twice);
    TPaintBox* box;
    // Where the exposed part of the canvas is read out to be painted; kept between paints, as
    // a new block of a megabyte or more each time would be new pages each time.
    std::vector<TPixel> scratch;
};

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

// Toolkit key code as stored in a layout (F1 = 0x1030, Esc = 0x1000, letters their code,
// plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt) to a Qt key combination.
QKeyCombination KeyFromShortCut(int value);
