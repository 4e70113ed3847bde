#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/help.h"
#include "platform/qt/peers.h"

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
    picture->setPixmap(QPixmap(QString::fromStdString(":/" + page.Picture)));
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
