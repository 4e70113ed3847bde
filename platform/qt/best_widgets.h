// The best games' window's widgets, for platform/qt/best.cpp and the tests that look inside.
#pragma once
#include <QDialog>
#include <QTableWidget>

#include "platform/best.h"

class QComboBox;
class QLabel;
class QPushButton;

// The chart: bars of the last games on a dark ground, the best in gold with a mark and its score,
// the average as a dashed line.
class TChartWidget : public QWidget {
public:
    TChartWidget(const TChartData& chart, QWidget* parent);
    QSize sizeHint() const override;
    const TChartData chart;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TBestTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Keeps a name being typed, as the window closes or a game is chosen.
    void Finish();
};

class TBestDialog : public QDialog {
public:
    TBestDialog(const TBestPage& page, QWidget* parent);
    void done(int r) override;
    const TBestPage& page;
    TBestChoice choice;
    TBestTable* table;
    QLabel* status;
    TChartWidget* chartView;
    QComboBox* speed;
    QPushButton* watch;
    QPushButton* watchLast;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int Row() const;
    void EnableWatch();
    void Choose(int what);
    void Renamed(QTableWidgetItem* item);
    std::vector<QString> names;  // as saved
    bool reverting = false;
    bool opened = false;
};
