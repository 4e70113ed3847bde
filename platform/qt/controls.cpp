#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/qt/peers.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}
TControl::~TControl() = default;

void TControl::SetBounds(int l, int t, int w, int h)
{
    left = l;
    top = t;
    width = w;
    height = h;
    if (peer && peer->widget)
        peer->widget->setGeometry(l, t, std::max(w, 0), std::max(h, 0));
    BoundsChanged();
}

void TControl::SetHint(const std::string& h)
{
    hint = h;
    ApplyHint();
}

void TControl::SetShowHint(bool on)
{
    showHint = on;
    ApplyHint();
}

void TControl::ApplyHint()
{
    if (peer && peer->widget)
        peer->widget->setToolTip(showHint ? QString::fromStdString(hint) : QString());
}

TLabel::TLabel(TComponent* owner) : TControl(owner)
{
    peer = std::make_unique<TControlPeer>(new QLabel(ClientOf(owner)));
}

void TLabel::SetCaption(const std::string& c)
{
    caption = c;
    static_cast<QLabel*>(peer->widget.data())->setText(QString::fromStdString(c));
    BoundsChanged();
}

// Labels grow to their text, as the toolkit's fonts may be wider than the layout's.
void TLabel::BoundsChanged()
{
    if (QWidget* w = peer->widget)
        w->resize(w->sizeHint().expandedTo(QSize(std::max(width, 0), std::max(height, 0))));
}

TButton::TButton(TComponent* owner) : TControl(owner)
{
    auto* b = new QPushButton(ClientOf(owner));
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, [this] { Guarded([this] { Click(); }); });
    peer = std::make_unique<TControlPeer>(b);
}

void TButton::SetCaption(const std::string& c)
{
    caption = c;
    static_cast<QPushButton*>(peer->widget.data())->setText(QString::fromStdString(c));
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

std::optional<int> NearestWholeNumber(const QString& text, int lo, int hi)
{
    const QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    const qsizetype first = negative || t.startsWith(u'+') ? 1 : 0;
    if (t.size() == first)
        return std::nullopt;
    long long v = 0;
    for (qsizetype i = first; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        // Past any int the digits only confirm the end it is nearest to.
        v = std::min(v * 10 + (t[i].unicode() - u'0'), 1LL << 40);
    }
    return static_cast<int>(std::clamp(negative ? -v : v, static_cast<long long>(lo), static_cast<long long>(hi)));
}

QValidator::State TSpinBoxWidget::validate(QString& text, int& pos) const
{
    const QValidator::State s = QSpinBox::validate(text, pos);
    const QString t = text.trimmed();
    if (s == QValidator::Invalid && (t == u"-" || t == u"+" || NearestWholeNumber(text, minimum(), maximum())))
        return QValidator::Intermediate;
    return s;
}

void TSpinBoxWidget::fixup(QString& text) const
{
    if (const std::optional<int> v = NearestWholeNumber(text, minimum(), maximum()))
        text = textFromValue(*v);
    else
        QSpinBox::fixup(text);
}

namespace {
TSpinBoxWidget* SpinOf(const TControlPeer* p)
{
    return static_cast<TSpinBoxWidget*>(p->widget.data());
}
}  // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TControl(owner)
{
    auto* s = new TSpinBoxWidget(ClientOf(owner));
    s->setRange(minValue, maxValue);
    // Text left out of range ("3" on the way to "30", or "5000") becomes the nearest value in
    // range when the field loses the focus, as reading it would give, not the value it had
    // before: a click on OK takes the focus first and must store what a keyboard OK would.
    s->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    peer = std::make_unique<TControlPeer>(s);
}

void TSpinEdit::SetRange(int lo, int hi)
{
    minValue = lo;
    maxValue = std::max(lo, hi);
    SpinOf(peer.get())->setRange(minValue, maxValue);
}

int TSpinEdit::Value() const
{
    const TSpinBoxWidget* s = SpinOf(peer.get());
    QString text = s->lineEdit()->text();
    // A number the field accepts is read as the field reads it ("1,000" too), so that the
    // text gives the same value before and after the field has tidied it up.
    int pos = 0;
    if (s->validate(text, pos) == QValidator::Acceptable)
        return s->valueFromText(text);
    return NearestWholeNumber(text, minValue, maxValue).value_or(minValue);
}

void TSpinEdit::SetValue(int v)
{
    SpinOf(peer.get())->setValue(std::clamp(v, minValue, maxValue));
}

std::string TSpinEdit::Text() const
{
    return SpinOf(peer.get())->lineEdit()->text().toStdString();
}

void TSpinEdit::SetText(const std::string& text)
{
    SpinOf(peer.get())->lineEdit()->setText(QString::fromStdString(text));
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), peer(std::make_unique<Peer>())
{
    QObject::connect(&peer->action, &QAction::triggered, [this] {
        // Qt flips a checkable action before it reports the trigger; only handlers set the mark.
        peer->action.setChecked(checked);
        Guarded([this] { Click(); });
    });
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::SetCaption(const std::string& c)
{
    caption = c;
    // A separator shows only its line; Qt would draw a caption beside it.
    peer->action.setSeparator(c == "-");
    peer->action.setText(c == "-" ? QString() : QString::fromStdString(c));
}

void TMenuItem::SetShortCut(int key)
{
    shortCut = key;
    if (key == 0)
        peer->action.setShortcut(QKeySequence());
    else
        peer->action.setShortcut(QKeySequence(KeyFromShortCut(key)));
    peer->action.setShortcutContext(Qt::WindowShortcut);
}

// A mark that has ever been set in the layout or by a handler gets its check area.
void TMenuItem::SetChecked(bool on)
{
    checked = on;
    peer->action.setCheckable(true);
    peer->action.setChecked(on);
}

void TMenuItem::SetEnabled(bool on)
{
    enabled = on;
    peer->action.setEnabled(on);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), peer(std::make_unique<Peer>())
{
    peer->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&peer->timer, &QTimer::timeout, [this] {
        if (OnTimer)
            Guarded([this] { OnTimer(this); });
    });
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int ms)
{
    if (ms == interval)
        return;
    interval = ms;
    Restart();
}

void TTimer::SetEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    Restart();
}

void TTimer::Restart()
{
    // A 0 ms timer would fire on every pass of the event loop and starve it.
    if (enabled)
        peer->timer.start(std::max(interval, 1));
    else
        peer->timer.stop();
}
