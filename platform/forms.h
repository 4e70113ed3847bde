// Forms and components: the window toolkit as the game sees it. No toolkit types leak out.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/canvas.h"

class TObject {
public:
    virtual ~TObject() = default;
};

// Components own the components created with them as owner and delete them with themselves.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;
    TComponent* Owner() const { return ownedBy; }
    TComponent* FindComponent(const std::string& name) const;
    const std::vector<TComponent*>& Components() const { return owned; }

private:
    TComponent* ownedBy;
    std::vector<TComponent*> owned;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// ssRepeat: a key's press is its repeat, the key held down since a press before.
enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
    ssRepeat = 128
};
struct TShiftState {
    unsigned Bits = 0;
    bool Contains(TShiftFlag f) const { return (Bits & f) != 0; }
};

enum TCloseAction { caNone, caHide };
enum TBorderStyle { fbsNone, fbsSingle, fbsSizeable, fbsDialog };
enum TPosition { poDesigned, poScreenCenter };

// 0x00BBGGRR as the layouts write colours; clBackground is the system's window colour.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clBackground = -0x7FFFFFFF;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2;

using TNotifyEvent = std::function<void(TObject*)>;
using TMouseEvent = std::function<void(TObject*, TMouseButton, TShiftState, int, int)>;
using TMouseMoveEvent = std::function<void(TObject*, TShiftState, int, int)>;
using TCloseEvent = std::function<void(TObject*, TCloseAction&)>;
// Key: the toolkit's key code; a handler that takes the key sets it to 0.
using TKeyEvent = std::function<void(TObject*, int& Key, TShiftState)>;

// Key codes as the toolkit numbers them, as shortcuts are stored.
constexpr int vkSpace = 0x20, vkLeft = 0x1012, vkUp = 0x1013, vkRight = 0x1014, vkDown = 0x1015;

// The error the application object shows in its message box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

struct TControlPeer;  // toolkit side of a visible control, private to the platform
class TFormWindow;

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    int Interval() const { return interval; }
    // Restarts the count; an interval below 1 ms runs at 1 ms.
    void SetInterval(int ms);
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    TNotifyEvent OnTimer;

private:
    void Restart();
    int interval = 1000;
    bool enabled = true;
    struct Peer;
    std::unique_ptr<Peer> peer;
};

// A hidden picture holder; its canvas gets a bitmap of the component's size at first use.
class TImage : public TComponent {
public:
    explicit TImage(TComponent* owner) : TComponent(owner) {}
    int Width() const { return width; }
    int Height() const { return height; }
    void SetWidth(int v);
    void SetHeight(int v);
    bool AutoSize = false;
    TCanvas* Canvas();
    // Replaces the picture with a decoded image resource (":/" + path), e.g. the sprite sheet.
    void LoadPicture(const std::string& resourcePath);

private:
    int width = 0, height = 0;
    TCanvas canvas;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    int Left() const { return left; }
    int Top() const { return top; }
    int Width() const { return width; }
    int Height() const { return height; }
    void SetBounds(int l, int t, int w, int h);
    void SetWidth(int v) { SetBounds(left, top, v, height); }
    void SetHeight(int v) { SetBounds(left, top, width, v); }
    int TabOrder = -1;  // -1: not a tab stop
    // The tooltip: the hint shows while the pointer rests on the control, once ShowHint is set.
    std::string Hint() const { return hint; }
    void SetHint(const std::string& h);
    bool ShowHint() const { return showHint; }
    void SetShowHint(bool on);
    TControlPeer* Peer() const { return peer.get(); }

protected:
    virtual void BoundsChanged() {}
    void ApplyHint();
    std::string hint;
    bool showHint = false;
    int left = 0, top = 0, width = 0, height = 0;
    std::unique_ptr<TControlPeer> peer;
};

// The visible view: a canvas of the box's size on screen; shows what was last copied onto it.
// The bitmap is made at the canvas's first use, so that a large one is not filled before the
// window shows: until then the box shows black, as a new bitmap would.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(TComponent* owner);
    TCanvas* Canvas();
    // The canvas as it is, without a bitmap before its first use: for painting it on screen.
    const TCanvas* Shown() const { return &canvas; }
    // The canvas as it is, for a drawer that makes the bitmap itself at its first drawing.
    TCanvas* Unmade() { return &canvas; }
    // For a box larger than the window shows: the texts written on it (rectangles of the box)
    // in a phase the player is meant to read. A text not seen before in this phase is brought
    // into sight, but one in the top row, which a scrolled window shows above the box anyway.
    // Phase 0 is none: when a phase gives way to it, the view goes back to where it was before
    // the texts moved it, unless the player has scrolled since. The keyboard's cursor hides
    // under the phase's texts, in a box of any size.
    void ShowTexts(int phase, std::span<const TRect> written);
    // Places the player must be able to find (rectangles of the box): a box larger than the
    // window marks each one out of sight at the edge of what it shows, in the place's
    // direction, on the screen over the picture and never in it.
    void ShowPlaces(std::span<const TRect> places);
    // The keyboard's cell cursor, a cell of the game's grid: drawn on the screen over the view,
    // never into its picture. It moves by whole cells and stays inside the box, and a box larger
    // than the window scrolls to keep it in sight. It starts in the middle of what is in sight,
    // shows from its first move, and hides when the pointer moves over the view, going to the
    // pointer's cell, and while a text given to ShowTexts in the phase on show stands on its
    // cell. dx = dy = 0 only shows it.
    void MoveCursor(int dx, int dy);
    bool CursorShown() const;
    // The middle pixel of the cursor's cell, as the mouse events report pixels.
    int CursorX() const;
    int CursorY() const;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    // The keys the box's window gets and does not take itself (its menu's shortcuts, the
    // scrolling keys of a view larger than the window). A key held down repeats its press, with
    // ssRepeat in the shift state: only a press without it is a new one.
    TKeyEvent OnKeyDown;
    // Whether the key is down since a new press the box's window got, and the window has kept
    // the keyboard focus since (once it has lost it, the release goes to another window).
    bool KeyHeld(int key) const;

protected:
    void BoundsChanged() override;

private:
    TCanvas canvas;
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    std::string Caption() const { return caption; }
    void SetCaption(const std::string& c);

protected:
    void BoundsChanged() override;

private:
    std::string caption;
};

// Never a default button: Enter and Esc do not press it.
class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);
    std::string Caption() const { return caption; }
    void SetCaption(const std::string& c);
    void Click();
    TNotifyEvent OnClick;

private:
    std::string caption;
};

// A number field with arrows; values put in are clamped to the range; reading gives the
// text as a whole number, or the minimum when the text is not one.
class TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TComponent* owner);
    int MinValue() const { return minValue; }
    int MaxValue() const { return maxValue; }
    void SetRange(int lo, int hi);
    // What the field holds: a whole number as the nearest value in range, anything else the
    // minimum. Any whole number may be typed; the field shows the nearest value in range once
    // the focus leaves it.
    int Value() const;
    void SetValue(int v);
    std::string Text() const;
    void SetText(const std::string& text);  // as if typed

private:
    int minValue = 0, maxValue = 100;
};

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    std::string Caption() const { return caption; }
    void SetCaption(const std::string& c);
    int ShortCut() const { return shortCut; }
    void SetShortCut(int key);  // toolkit key code: F1 0x1030, Esc 0x1000, a letter its code
    // A disabled item shows greyed out, and neither it nor its key can be chosen.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Only a handler changes the mark; choosing the item never toggles it by itself.
    bool Checked() const { return checked; }
    void SetChecked(bool on);
    void Click();  // calls OnClick; exceptions reach the caller
    // Chosen; for an item with items of its own, as they open, so that it can set them.
    TNotifyEvent OnClick;
    std::vector<TMenuItem*> Items;
    struct Peer;
    Peer* MenuPeer() const { return peer.get(); }

private:
    std::string caption;
    int shortCut = 0;
    bool checked = false;
    bool enabled = true;
    std::unique_ptr<Peer> peer;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner) : TComponent(owner) {}
    std::vector<TMenuItem*> Items;
};

// One entry of a form's handler table: the name a layout uses and the member it means.
template <class F>
struct THandler {
    const char* Name;
    std::variant<void (F::*)(TObject*),
                 void (F::*)(TObject*, TMouseButton, TShiftState, int, int),
                 void (F::*)(TObject*, TShiftState, int, int),
                 void (F::*)(TObject*, TCloseAction&)>
        Method;
};

using TBoundHandler = std::variant<std::monostate, TNotifyEvent, TMouseEvent, TMouseMoveEvent, TCloseEvent>;
using THandlerResolver = std::function<TBoundHandler(const std::string& name)>;

namespace handler_detail {
template <class F>
TBoundHandler Bind(F* f, void (F::*m)(TObject*))
{
    return TNotifyEvent([f, m](TObject* s) { (f->*m)(s); });
}
template <class F>
TBoundHandler Bind(F* f, void (F::*m)(TObject*, TMouseButton, TShiftState, int, int))
{
    return TMouseEvent([f, m](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { (f->*m)(s, b, sh, x, y); });
}
template <class F>
TBoundHandler Bind(F* f, void (F::*m)(TObject*, TShiftState, int, int))
{
    return TMouseMoveEvent([f, m](TObject* s, TShiftState sh, int x, int y) { (f->*m)(s, sh, x, y); });
}
template <class F>
TBoundHandler Bind(F* f, void (F::*m)(TObject*, TCloseAction&))
{
    return TCloseEvent([f, m](TObject* s, TCloseAction& a) { (f->*m)(s, a); });
}
}  // namespace handler_detail

// The resolver a form hands to its base: a name of its table becomes a call of that member.
template <class F, std::size_t N>
THandlerResolver BindHandlers(F* form, const THandler<F> (&table)[N])
{
    return [form, &table](const std::string& name) -> TBoundHandler {
        for (const auto& h : table)
            if (name == h.Name)
                return std::visit([form](auto m) { return handler_detail::Bind(form, m); }, h.Method);
        return std::monostate{};
    };
}

// A top-level window built from a layout resource (":/assets/layouts/NAME.layout").
class TForm : public TComponent {
public:
    ~TForm() override;
    std::string Caption() const { return caption; }
    void SetCaption(const std::string& c);
    // The client area is the window below the menu bar.
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    TBorderStyle BorderStyle() const { return borderStyle; }
    TColor Color() const { return color; }
    TPosition Position() const { return position; }
    bool Visible() const;  // shown on screen now
    bool ShowAtStart() const { return showAtStart; }  // the layout's Visible: Run shows it
    TControl* ActiveControl() const { return activeControl; }
    void Show();
    void Hide();
    void Close();  // raises OnClose; the main window's close ends the event loop
    // Runs until a handler sets a modal result; closing the window gives mrCancel.
    TModalResult ShowModal();
    void SetModalResult(TModalResult r);
    TModalResult ModalResult() const { return modalResult; }
    TMainMenu* Menu() const { return menu; }
    TCloseEvent OnClose;
    // The player turned away from the program while the form was shown: the keyboard focus went
    // to a window of another program, or the form was minimised. Not while a modal window of
    // this program is open, nor when the focus goes to one.
    TNotifyEvent OnDeactivate;
    TControlPeer* Peer() const { return peer.get(); }

    template <class C>
    C* Component(const char* name) const
    {
        auto* c = dynamic_cast<C*>(FindComponent(name));
        if (!c)
            throw Exception(std::string("layout lacks component ") + name);
        return c;
    }

protected:
    // Builds the form and every component of the layout; throws Exception when the layout
    // is malformed or names a handler the resolver does not know.
    TForm(TComponent* owner, const std::string& layoutName, const THandlerResolver& handlers);

private:
    bool CloseRequested();  // the close event: false when OnClose said caNone
    std::string caption;
    TBorderStyle borderStyle = fbsSingle;
    TColor color = clBackground;
    TPosition position = poDesigned;
    bool showAtStart = false;
    int clientWidth = 0, clientHeight = 0;
    TControl* activeControl = nullptr;
    TModalResult modalResult = mrNone;
    TMainMenu* menu = nullptr;
    std::unique_ptr<TControlPeer> peer;
    friend struct TLayoutLoader;
    friend class TFormWindow;
};

// The application object: owns the forms, runs the event loop.
class TApplication {
public:
    // Sets whole-pixel high-DPI scaling, then creates the toolkit's application.
    void Initialize(int& argc, char** argv);
    // The first form created becomes the main form. The pointer is set once the form is
    // built; a constructor whose code reaches the form by that pointer sets it itself, first.
    template <class F>
    void CreateForm(F*& ref)
    {
        F* f = nullptr;
        try {
            f = new F(nullptr);
        } catch (...) {
            ref = nullptr;
            throw;
        }
        ref = f;
        Adopt(f, [&ref] { ref = nullptr; });
    }
    // Shows the forms whose layout says Visible, runs the event loop until the main form
    // has closed, then destroys every form. Meanwhile TERM, HUP and INT close the main form,
    // and should the toolkit end the process from inside the loop (its display gone), the
    // main form's close handler runs first.
    void Run();
    void ShowException(const Exception& e);
    void Terminate();  // ends the event loop
    bool Terminated() const { return terminated; }
    // What main returns; 0 unless something that ends the program says otherwise.
    void SetExitCode(int code) { exitCode = code; }
    int ExitCode() const { return exitCode; }
    std::string ExeName() const { return argv0; }  // argument 0, exactly as given
    TForm* MainForm() const { return mainForm; }
    void DestroyForms();
    // Destroys every form and forgets a Terminate: the application as Initialize left it, for
    // tests that build the windows again and again in one process.
    void Reset();
    ~TApplication();

private:
    void Adopt(TForm* f, std::function<void()> clearRef);
    std::string argv0;
    bool terminated = false;
    int exitCode = 0;
    TForm* mainForm = nullptr;
    struct Owned {
        TForm* form;
        std::function<void()> clearRef;
    };
    std::vector<Owned> forms;
    struct Peer;
    std::unique_ptr<Peer> peer;
};

extern TApplication* Application;

// A modal message box with one OK button.
void ShowMessage(const std::string& text);

// The same box once the event loop runs, over the windows shown by then; where nobody can
// answer a box (see Seams.message), at once.
void ShowMessageSoon(const std::string& text);


// Names of all handlers a layout resource refers to, for checking its handler table.
std::vector<std::string> LayoutHandlerNames(const std::string& layoutName);
