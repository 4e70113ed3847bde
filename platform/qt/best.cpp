// The best games' window on Qt: a table, the chart under it, the choices of watching.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "platform/best.h"
#include "platform/qt/best_widgets.h"
#include "platform/qt/peers.h"

namespace {
const QColor Ground(16, 24, 40), Bar(74, 144, 217), Best(240, 192, 32), Average(224, 80, 80), Axis(120, 130, 150);
}  // namespace

// The widget paints from its own constant copy of the data, so the caller's chart need not outlive
// it, and showing other data takes a new widget.
TChartWidget::TChartWidget(const TChartData& c, QWidget* parent) : QWidget(parent), chart(c)
{
    setMinimumSize(420, 140);
    // The chart widens with the window but does not grow taller than the hint's 150, which leaves
    // spare height to the table.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TChartWidget::sizeHint() const { return {560, 150}; }

void TChartWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Ground);
    // The layout is worked out anew from the current size at each paint, so a resize leaves
    // nothing stale.
    const TChartLayout lay = LayOutChart(chart, width(), height());
    // Right and Bottom lie one past the rectangle, while QRect takes a width and a height: Left 10
    // and Right 14 give a width of 4.
    const auto q = [](const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); };
    for (std::size_t i = 0; i < lay.bars.size(); ++i)
        p.fillRect(q(lay.bars[i]), static_cast<int>(i) == chart.bestAt ? Best : Bar);
    p.setPen(Axis);
    p.drawLine(lay.plot.Left, lay.plot.Bottom, lay.plot.Right - 1, lay.plot.Bottom);
    std::int32_t top = 0;
    for (const std::int32_t v : chart.values)
        top = std::max(top, v);
    // The largest value stays 0 for a chart that is empty or all zeros, and this test then keeps
    // the division below from dividing by it.
    if (chart.average > 0 && top > 0) {
        const int plotH = lay.plot.Bottom - lay.plot.Top;
        const int y = lay.plot.Bottom - static_cast<int>(std::lround(plotH * chart.average / top));
        p.setPen(QPen(Average, 1, Qt::DashLine));
        p.drawLine(lay.plot.Left, y, lay.plot.Right - 1, y);
    }
    if (chart.bestAt >= 0 && chart.bestAt < static_cast<int>(lay.bars.size())) {
        // A mark over the best bar, and its score beside it, as the game shows scores.
        const TRect& b = lay.bars[static_cast<std::size_t>(chart.bestAt)];
        const int x = (b.Left + b.Right) / 2;
        const QPoint tip[3] = {{x, b.Top - 2}, {x - 5, b.Top - 9}, {x + 5, b.Top - 9}};
        p.setPen(Qt::NoPen);
        p.setBrush(Best);
        p.drawPolygon(tip, 3);
        p.setPen(Best);
        // The values are a tenth of the scores shown: 123 is written as 1230.
        const QString text = QString::number(chart.values[static_cast<std::size_t>(chart.bestAt)]) + u'0';
        const QFontMetrics fm(p.font());
        const int w = fm.horizontalAdvance(text);
        // The score goes right of the mark unless it would run off the widget. At width 560, with
        // x at 540 and a text 30 wide, 578 does not fit, so it starts at 502.
        const int tx = x + 8 + w < width() ? x + 8 : x - 8 - w;
        // The height given is the text's baseline; keeping it at least one ascent down stops a
        // tall bar's score from being cut off at the top.
        p.drawText(tx, std::max(fm.ascent(), b.Top - 2), text);
    }
}

// The view's state and its commit and close calls are protected, so this has to be a method of a
// derived table. With no edit open it does nothing, so it may be called repeatedly.
void TBestTable::Finish()
{
    if (state() != EditingState)
        return;
    QWidget* editor = QApplication::focusWidget();
    if (editor && viewport()->isAncestorOf(editor)) {
        // Committing writes the text into the item, which runs the dialog's Renamed before this
        // returns. It has to come before closing, which by itself would drop what was typed.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The page is kept by reference and read again by later handlers, so it must outlive the dialog.
TBestDialog::TBestDialog(const TBestPage& given, QWidget* parent) : QDialog(parent), page(given)
{
    setObjectName("BestGames");
    setWindowTitle(QString::fromStdString(page.Caption));
    auto* column = new QVBoxLayout(this);

    table = new TBestTable(static_cast<int>(page.Rows.size()), 6, this);
    table->setObjectName("Table");
    table->setHorizontalHeaderLabels({QTr("Best", "Rank"), QTr("Best", "Name"), QTr("Best", "Score"),
                                      QTr("Best", "Tubes"), QTr("Best", "Length"), QTr("Best", "Date")});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // F2 or typing edits the chosen row's name, as in a file manager: the name is the current
    // cell of whichever row is chosen.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
    table->setWordWrap(false);
    for (int r = 0; r < static_cast<int>(page.Rows.size()); ++r) {
        const TBestRow& row = page.Rows[static_cast<std::size_t>(r)];
        const std::string* cells[6] = {&row.rank, &row.name, &row.score, &row.tubes, &row.length, &row.when};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cells[c]));
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (c == 1)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (c != 1 && c != 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == page.Editing)
                item->setBackground(QColor(255, 236, 150));
            table->setItem(r, c, item);
        }
        // Entry r belongs to table row r, and Renamed looks it up by the item's row, so the rows
        // must keep this order.
        names.push_back(QString::fromStdString(row.name));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->setColumnWidth(1, std::max(table->columnWidth(1), 160));
    // Tall enough for the whole table of ten without a bar.
    const int rowsShown = std::max(static_cast<int>(page.Rows.size()), 3);
    // An empty or very short table still gets the height of three rows.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            rowsShown * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth());
    column->addWidget(table);

    status = new QLabel(this);
    status->setObjectName("Status");
    // Plain text keeps a message with angle brackets in it from being read as markup.
    status->setTextFormat(Qt::PlainText);
    status->setText(page.Rows.empty() ? QTr("Best", "No game has been finished yet: the best ten will show here.")
                                      : QString());
    column->addWidget(status);

    chartView = new TChartWidget(page.Chart, this);
    chartView->setObjectName("Chart");
    column->addWidget(chartView);
    auto* chartText = new QLabel(QString::fromStdString(page.ChartText), this);
    chartText->setObjectName("ChartText");
    chartText->setTextFormat(Qt::PlainText);
    column->addWidget(chartText);

    auto* buttons = new QHBoxLayout;
    auto* speedLabel = new QLabel(QTr("Best", "&Speed"), this);
    speed = new QComboBox(this);
    speed->setObjectName("Speed");
    // Each entry carries its number as data beside the text, so Choose reads 4 back from "4x"
    // without parsing.
    for (const int s : page.Speeds)
        speed->addItem(QString::number(s) + u'x', s);
    speedLabel->setBuddy(speed);
    // Its last glyph may draw a pixel past the width the font's metrics give it ("Tempo").
    speedLabel->setContentsMargins(0, 0, 2, 0);
    watch = new QPushButton(QTr("Best", "&Watch"), this);
    watch->setObjectName("Watch");
    watchLast = new QPushButton(QTr("Best", "Watch the &last game"), this);
    watchLast->setObjectName("WatchLast");
    watchLast->setEnabled(page.CanWatchLast);
    auto* close = new QPushButton(QTr("Best", "&Close"), this);
    close->setObjectName("Close");
    // No button answers Enter: Enter ends a name's edit.
    for (QPushButton* b : {watch, watchLast, close}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addWidget(speedLabel);
    buttons->addWidget(speed);
    buttons->addStretch();
    buttons->addWidget(watch);
    buttons->addWidget(watchLast);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(watch, &QPushButton::clicked, this, [this] { Choose(TBestChoice::Entry); });
    connect(watchLast, &QPushButton::clicked, this, [this] { Choose(TBestChoice::LastGame); });
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] { EnableWatch(); });
    // A click on row 4's score moves the current cell to row 4's name. That move calls this
    // handler again, with cell 1, and it stops there. The row is -1 when no cell is current.
    connect(table, &QTableWidget::currentCellChanged, this, [this](int row, int cell) {
        if (row >= 0 && cell != 1)
            table->setCurrentCell(row, 1);
    });
    // Connected only after the table is filled, as every setItem above would otherwise count as a
    // rename.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { Renamed(item); });

    if (page.Editing >= 0 && page.Editing < table->rowCount())
        table->setCurrentCell(page.Editing, 1);
    else if (table->rowCount() > 0)
        table->setCurrentCell(0, 1);
    // An empty table selects nothing and so sends no selection signal; this call sets the button
    // in that case too.
    EnableWatch();
    resize(sizeHint().expandedTo(QSize(640, 0)));
}

int TBestDialog::Row() const
{
    // A chosen row yields an item for each of its cells, all with the same row number, so the
    // first is enough.
    const QList<QTableWidgetItem*> chosen = table->selectedItems();
    return chosen.isEmpty() ? -1 : chosen.front()->row();
}

void TBestDialog::EnableWatch()
{
    const int r = Row();
    watch->setEnabled(r >= 0 && page.Rows[static_cast<std::size_t>(r)].canWatch);
}

void TBestDialog::Choose(int what)
{
    // A name still being typed is saved before the choice is read and the dialog closes. The
    // Finish in done then finds no edit open.
    table->Finish();
    choice.watch = what == TBestChoice::Entry ? TBestChoice::Entry : TBestChoice::LastGame;
    // The row counts only for a game from the table; the last game goes out with -1.
    choice.row = what == TBestChoice::Entry ? Row() : -1;
    choice.speed = speed->currentData().toInt();
    accept();
}

void TBestDialog::Renamed(QTableWidgetItem* item)
{
    if (item->column() != 1 || reverting)
        return;
    const int r = item->row();
    const QString typed = item->text().trimmed();
    std::string error;
    // Empty and unchanged names never reach page.Rename. Without a Rename function any other name
    // is accepted; with one, it must return true for the name to be kept.
    if (!typed.isEmpty() && typed != names[r] &&
        (!page.Rename || page.Rename(r, typed.toStdString(), error))) {
        names[r] = typed;
        status->setText(QString());
    } else if (!error.empty()) {
        status->setText(QString::fromStdString(error));
    }
    // The name as kept: trimmed, or the one before when it could not be saved or was left empty.
    reverting = true;
    // Setting the text reports another item change, which would come back into this method; the
    // flag makes that inner call return at once.
    item->setText(names[r]);
    reverting = false;
}

// Both accept and reject end here, as does closing the window, so a name being typed is kept
// whichever way the dialog goes.
void TBestDialog::done(int r)
{
    table->Finish();
    QDialog::done(r);
}

void TBestDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The name is opened for editing at the first showing only, and only when the page points at a
    // row that exists, so the item fetched later is there.
    if (opened || page.Editing < 0 || page.Editing >= table->rowCount())
        return;
    opened = true;
    // The new entry's name ready to type over, once the window can take the focus.
    QTimer::singleShot(0, this, [this] {
        QTableWidgetItem* name = table->item(page.Editing, 1);
        table->setCurrentItem(name);
        table->scrollToItem(name);
        table->editItem(name);
    });
}

TBestChoice ShowBestGames(const TBestPage& page)
{
    // Declared before the dialog, so it notes the active window first and is destroyed last,
    // handing the focus back once the dialog is gone.
    const TFocusReturn focus;
    TBestDialog dialog(page, QApplication::activeWindow());
    dialog.exec();
    // When the dialog is closed without a game being chosen, this is still the choice as first
    // constructed.
    return dialog.choice;
}

void RunSoon(std::function<void()> f)
{
    // The function runs from the event loop after the caller has returned, so whatever it captures
    // must still be valid then.
    QTimer::singleShot(0, qApp, [f = std::move(f)] { Guarded(f); });
}
