#pragma once

#include "monitor/TfrmMultiTela.h"

#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <array>
#include <functional>

class QLabel;
class QTimer;
class QToolButton;

namespace db {
class AsyncQuery;
}

namespace monitor {

// The wall display of the workshop: a tile per order with pending parts requests (a red gear
// when late) and a tile per open order of the yard, coloured by stage, with a count per stage.
// Both refresh every 30 seconds and on F5, each on a connection of its own off the interface
// thread; a refresh still running makes the next one of its kind wait for the next tick.
class TfrmStatistica : public TfrmMultiTela {
    Q_OBJECT
public:
    explicit TfrmStatistica(QWidget* mainWindow = nullptr);
    ~TfrmStatistica() override;

    // "Statisticas": one window at a time, brought to the front when opened again.
    static TfrmStatistica* open(QWidget* mainWindow);
    static TfrmStatistica* instance();

    // What a parts-request tile opens; tests put a stand-in here.
    using Attendance = std::function<void(qlonglong numped, QWidget* parent)>;
    static void setAttendance(Attendance opener);
    // The refresh interval of windows created afterwards (30 000 ms unless a test shortens it).
    static void setRefreshInterval(int ms);

    // Starts both refreshes (F5 and each tick); one whose previous run has not answered is skipped.
    void refresh();
    bool refreshing() const;

    QWidget* requestPanel() const { return m_requestPanel; }
    QWidget* yardPanel() const { return m_yardPanel; }
    QList<QToolButton*> requestTiles() const { return m_requestTiles; }
    QList<QToolButton*> yardTiles() const { return m_yardTiles; }
    QLabel* counter(int stage) const { return m_counters.at(std::size_t(stage)); }
    QTimer* timer() const { return m_timer; }

Q_SIGNALS:
    void requestsShown();
    void yardShown();

protected:
    bool windowKey(int key) override;

private:
    void showRequests(const QList<QSqlRecord>& rows);
    void showYard(const QList<QSqlRecord>& counts);
    void attend(qlonglong numped);

    QWidget* m_requestPanel = nullptr;
    QWidget* m_yardPanel = nullptr;
    QList<QToolButton*> m_requestTiles;
    QList<QToolButton*> m_yardTiles;
    std::array<QLabel*, 5> m_counters{};
    QTimer* m_timer = nullptr;
    db::AsyncQuery* m_late = nullptr;
    db::AsyncQuery* m_requests = nullptr;
    db::AsyncQuery* m_yard = nullptr;
    db::AsyncQuery* m_yardCounts = nullptr;
    QList<QSqlRecord> m_yardRows; // the tiles read, shown with the counts that follow them
    bool m_requestsRunning = false;
    bool m_yardRunning = false;
};

} // namespace monitor
