#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/help.h"
#include "platform/qt/peers.h"

namespace {

// The picture with each of the page's words set over its English ones in the desktop's font, as
// large as the game's glyphs where they fit, on two lines or smaller where they would not. The
// picture is on black and its letters are the game font's colour.
QPixmap Picture(const THelpPage& page)
{
    QImage image = QImage(QString::fromStdString(":/" + page.Picture)).convertToFormat(QImage::Format_RGB32);
    if (page.Words.empty() || image.isNull())
        return QPixmap::fromImage(image);
    const QRect whole = image.rect();
    // The ink: the brightest pixel of the first line's English words, if it is bright at all.
    QColor ink = Qt::white;
    const THelpWords& first = page.Words.front();
    const QRect sample = QRect(first.Left, first.Top, first.Width, first.Height) & whole;
    int brightest = 127;
    for (int y = sample.top(); y <= sample.bottom(); ++y)
        for (int x = sample.left(); x <= sample.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGray(p) > brightest) {
                brightest = qGray(p);
                ink = QColor(p);
            }
        }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(ink);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    for (const THelpWords& w : page.Words) {
        const QRect room = QRect(w.Left, w.Top, w.Width, w.Height) & whole;
        if (room.isEmpty())
            continue;
        painter.setClipRect(room);
        painter.fillRect(room, Qt::black);
        const QString text = QString::fromStdString(w.Text);
        QFont font = QApplication::font();
        font.setBold(true);
        for (int size = 20; size >= 8; --size) {
            font.setPixelSize(size);
            if (room.contains(QFontMetrics(font).boundingRect(room, flags, text)))
                break;
        }
        painter.setFont(font);
        painter.drawText(room, flags, text);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

void ShowHelp(const THelpPage& page)
{
    const TFocusReturn focus;
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(QString::fromStdString(page.Caption));
    auto* outer = new QVBoxLayout(&window);
    auto* scroller = new QScrollArea(&window);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    for (const std::string& text : page.Paragraphs) {
        auto* paragraph = new QLabel(QString::fromStdString(text), inside);
        paragraph->setTextFormat(Qt::PlainText);
        paragraph->setWordWrap(true);
        column->addWidget(paragraph);
    }
    auto* picture = new QLabel(inside);
    picture->setPixmap(Picture(page));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addStretch();
    scroller->setWidget(inside);
    outer->addWidget(scroller);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    outer->addWidget(buttons);

    // As wide as the picture with the bar beside it; the text wraps to that width. As tall as
    // all of it, unless the screen has less room.
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    scroller->setMinimumWidth(picture->sizeHint().width() + column->contentsMargins().left() +
                              column->contentsMargins().right() + bar + 2 * scroller->frameWidth());
    window.adjustSize();
    int height = inside->heightForWidth(scroller->minimumWidth() - bar - 2 * scroller->frameWidth());
    if (height < 0)
        height = inside->sizeHint().height();
    height += window.sizeHint().height() - scroller->sizeHint().height() + 2 * scroller->frameWidth();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() * 9 / 10);
    window.resize(window.sizeHint().width(), height);
    window.exec();
}

void ShowAbout(const std::string& caption, const std::string& text)
{
    const TFocusReturn focus;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64));
    box.exec();
}
