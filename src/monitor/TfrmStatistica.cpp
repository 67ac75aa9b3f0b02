/*
 * Builds and runs the workshop's wall display as two stacked white panels: one of parts-request
 * tiles, and one of yard tiles with a five-stage legend and counters. Each panel is fed by a chain
 * of two asynchronous queries: the late orders and then the request rows, or the yard rows and
 * then the stage counts. A chain's flag stays set from its first query until its last one answers
 * or either one fails, so refresh() does not start a chain that is still running. Tiles are
 * rebuilt from scratch on each answer, placed by the pure functions of the yard namespace. A
 * request tile's click opens the attendance of its order while the timer is paused.
 */
#include "monitor/TfrmStatistica.h"

#include "db/AsyncQuery.h"
#include "monitor/TfrmAtendimentoSolicitacao.h"
#include "monitor/YardMonitor.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace monitor {

namespace {

// The single open window. The QPointer turns null once the window is deleted on close, so the next
// open() builds a new one.
QPointer<TfrmStatistica>& current() {
    static QPointer<TfrmStatistica> window;
    return window;
}

TfrmStatistica::Attendance& attendanceOpener() {
    // By default a modal attendance window for the order, given its number as text; exec() blocks
    // until it is closed. setAttendance() replaces this for every window.
    static TfrmStatistica::Attendance opener = [](qlonglong numped, QWidget* parent) {
        TfrmAtendimentoSolicitacao window(parent);
        window.MeuPedido(QString::number(numped));
        window.exec();
    };
    return opener;
}

// Read only when a window is built, so a new value reaches only windows created later.
int& refreshInterval() {
    static int ms = 30000;
    return ms;
}

// Indexed by the stage from stageOf(): one colour per stage, used for both the legend blocks and
// the yard tiles.
const std::array<QColor, yard::kStages> kStageColors{QColor(220, 30, 30), QColor(240, 210, 40),
                                                     QColor(40, 170, 60), QColor(150, 150, 150),
                                                     QColor(250, 128, 114)};

// The tiles' pictures: a gear for the requests, a coloured block for the yard; the hover
// picture is a lighter one of each.
QPixmap gear(const QColor& color, int size) {
    // Eight teeth, one every 45 degrees around the centre, then a ring. The inner ellipse cuts the
    // hole because a painter path fills odd-even by default.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const double r = size * 0.32;
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.save();
        p.rotate(tooth * 45.0);
        p.drawRect(QRectF(-size * 0.07, -size * 0.47, size * 0.14, size * 0.2));
        p.restore();
    }
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), r, r);
    ring.addEllipse(QPointF(0, 0), r * 0.4, r * 0.4);
    p.drawPath(ring);
    return pixmap;
}

// A rounded square inset by one pixel on each side, so its darker outline stays inside the pixmap.
QPixmap block(const QColor& color, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(140));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 4, 4);
    return pixmap;
}

// The lighter copy goes into the icon's Active mode, which an auto-raised button shows while the
// pointer is over it.
QIcon tileIcon(const std::function<QPixmap(const QColor&)>& paint, const QColor& color) {
    QIcon icon(paint(color));
    icon.addPixmap(paint(color.lighter(130)), QIcon::Active);
    return icon;
}

// The order number is kept both in the object name from tileName() and in the "numped" property.
// show() is needed because tiles are added to a panel that is already visible, and a child added
// to a visible widget stays hidden until shown.
QToolButton* tile(QWidget* panel, qlonglong numped, const QRect& geometry, const QString& caption,
                  const QString& hint, const QIcon& icon, int iconSize) {
    auto* button = new QToolButton(panel);
    button->setObjectName(yard::tileName(numped));
    button->setProperty("numped", numped);
    button->setGeometry(geometry);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolTipDuration(7000);
    QFont font = button->font();
    font.setPointSize(8);
    button->setFont(font);
    button->show();
    return button;
}

// The heading sits at the top, 13 pixels high, and tiles are placed from y 15 below it.
// headingLabel, when given, receives the heading label.
QWidget* whitePanel(const QString& heading, QWidget* parent, QLabel** headingLabel = nullptr) {
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto* label = new QLabel(heading, panel);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(3, 0);
    label->setFixedHeight(13);
    if (headingLabel)
        *headingLabel = label;
    return panel;
}

// Deleted at once, not later: a tile still alive would keep its name taken in the panel.
void clearTiles(QList<QToolButton*>& tiles) {
    for (QToolButton* t : tiles)
        t->hide();
    qDeleteAll(tiles);
    // Emptied so the list holds only the tiles of the next answer.
    tiles.clear();
}

} // namespace

TfrmStatistica::TfrmStatistica(QWidget* mainWindow) : TfrmMultiTela(mainWindow) {
    setObjectName(QStringLiteral("frmStatistica"));
    setWindowTitle(QStringLiteral("Estatística"));
    resize(1467, 545);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The request panel keeps a fixed height; the yard panel takes the rest of the window through
    // its stretch factor of 1.
    m_requestPanel = whitePanel(QStringLiteral("SOLICITAÇÕES DE PEÇAS"), this);
    m_requestPanel->setObjectName(QStringLiteral("pnlSolicitacoes"));
    m_requestPanel->setFixedHeight(223);
    m_yardPanel = whitePanel(QStringLiteral("SITUAÇÃO DO PÁTIO"), this);
    m_yardPanel->setObjectName(QStringLiteral("pnlPatio"));
    layout->addWidget(m_requestPanel);
    layout->addWidget(m_yardPanel, 1);

    auto* overview = new QLabel(QStringLiteral("VISÃO GERAL DO PÁTIO"), m_yardPanel);
    QFont bold = overview->font();
    bold.setBold(true);
    overview->setFont(bold);
    overview->move(7, 144);
    // One legend row per stage, in stage order: a coloured block, a zero-padded counter and the
    // caption. m_counters keeps the counters by stage for showYard().
    const int tops[] = {164, 193, 223, 253, 283};
    const char* names[] = {"lblQtAberto", "lblQtAprovacao", "lblQtAguardando", "lblAguardandoPecas",
                           "lblAguardandoRetirada"};
    for (int stage = 0; stage < yard::kStages; ++stage) {
        auto* legend = new QLabel(m_yardPanel);
        legend->setPixmap(block(kStageColors[std::size_t(stage)], 35));
        legend->setGeometry(3, tops[stage], 35, 35);
        auto* count = new QLabel(QStringLiteral("000"), m_yardPanel);
        count->setObjectName(QLatin1String(names[stage]));
        count->setFont(bold);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setGeometry(38, tops[stage], 22, 35);
        auto* caption = new QLabel(yard::stageCaptions()[std::size_t(stage)], m_yardPanel);
        caption->setFont(bold);
        caption->setGeometry(62, tops[stage], 400, 35);
        m_counters[std::size_t(stage)] = count;
    }

    m_late = new db::AsyncQuery(this);
    m_requests = new db::AsyncQuery(this);
    m_yard = new db::AsyncQuery(this);
    // The late orders decide the request statement, so the request query runs only after this one
    // answers, with its bound values passed along.
    connect(m_late, &db::AsyncQuery::finished, this, [this](const QList<QSqlRecord>& rows) {
        const db::Statement statement = yard::requestRowsStatement(yard::lateOrders(rows));
        m_requests->run(statement.sql, statement.values);
    });
    connect(m_requests, &db::AsyncQuery::finished, this, &TfrmStatistica::showRequests);
    const auto requestsFailed = [this](const QString& message) {
        // The panel keeps what it showed; the next tick tries again.
        m_requestsRunning = false;
        ui::showError(message);
    };
    connect(m_late, &db::AsyncQuery::failed, this, requestsFailed);
    connect(m_requests, &db::AsyncQuery::failed, this, requestsFailed);
    m_yardCounts = new db::AsyncQuery(this);
    // The yard rows wait here until the counts arrive, so the tiles and counters on screen come
    // from the same refresh.
    connect(m_yard, &db::AsyncQuery::finished, this, [this](const QList<QSqlRecord>& rows) {
        m_yardRows = rows;
        m_yardCounts->run(yard::yardCountsStatement());
    });
    connect(m_yardCounts, &db::AsyncQuery::finished, this, &TfrmStatistica::showYard);
    // A wall display left alone: the worker has logged the error, the panel keeps its tiles and
    // the next tick tries again, with no box piling up on the screen.
    const auto yardFailed = [this](const QString&) { m_yardRunning = false; };
    connect(m_yard, &db::AsyncQuery::failed, this, yardFailed);
    connect(m_yardCounts, &db::AsyncQuery::failed, this, yardFailed);

    m_timer = new QTimer(this);
    m_timer->setInterval(refreshInterval());
    connect(m_timer, &QTimer::timeout, this, &TfrmStatistica::refresh);
    // The first refresh runs at once rather than after one full interval.
    refresh();
    m_timer->start();
}

TfrmStatistica::~TfrmStatistica() = default;

TfrmStatistica* TfrmStatistica::open(QWidget* mainWindow) {
    QPointer<TfrmStatistica>& window = current();
    // A window that is already open is reused and only brought to the front.
    if (!window)
        window = new TfrmStatistica(mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
    return window;
}

TfrmStatistica* TfrmStatistica::instance() {
    return current();
}

void TfrmStatistica::setAttendance(Attendance opener) {
    attendanceOpener() = std::move(opener);
}

void TfrmStatistica::setRefreshInterval(int ms) {
    refreshInterval() = ms;
}

bool TfrmStatistica::refreshing() const {
    return m_requestsRunning || m_yardRunning;
}

void TfrmStatistica::refresh() {
    // Each chain is skipped while its flag shows the previous run has not answered. For example, a
    // yard query still running at a tick leaves the yard alone while the requests start.
    if (!m_requestsRunning) {
        m_requestsRunning = true;
        m_late->run(yard::lateOrdersStatement());
    }
    if (!m_yardRunning) {
        m_yardRunning = true;
        m_yard->run(yard::yardStatement());
    }
}

bool TfrmStatistica::windowKey(int key) {
    if (key != Qt::Key_F5)
        return false;
    // Restarting the timer makes the next tick come a full interval after the key press.
    m_timer->stop();
    refresh();
    m_timer->start();
    return true;
}

void TfrmStatistica::showRequests(const QList<QSqlRecord>& rows) {
    // Cleared first so the next tick can start this chain again.
    m_requestsRunning = false;
    clearTiles(m_requestTiles);
    // Just below the panel's heading. The gear is red for a late order and grey otherwise.
    const int top = 15;
    for (const yard::RequestTile& t : yard::requestTiles(rows)) {
        QToolButton* button = tile(m_requestPanel, t.numped, QRect(t.left, top, 100, 100), t.caption, t.hint,
                                   tileIcon([](const QColor& c) { return gear(c, 56); },
                                            t.atrasado ? QColor(220, 30, 30) : QColor(110, 110, 110)),
                                   56);
        button->setProperty("atrasado", t.atrasado);
        // The number is copied into the lambdas; the button itself may be gone by the time the
        // deferred call runs.
        const qlonglong numped = t.numped;
        // Opened after the click has returned: a refresh answered while the attendance is open
        // replaces the tiles, this one too.
        connect(button, &QToolButton::clicked, this,
                [this, numped] { QTimer::singleShot(0, this, [this, numped] { attend(numped); }); });
        m_requestTiles << button;
    }
    Q_EMIT requestsShown();
}

void TfrmStatistica::showYard(const QList<QSqlRecord>& counts) {
    m_yardRunning = false;
    clearTiles(m_yardTiles);
    // The rows stored by this chain's first query, joined with the counts just received. A stage
    // absent from the counts shows "00".
    const yard::Yard y = yard::yardTiles(m_yardRows, counts);
    for (const yard::YardTile& t : y.tiles) {
        QToolButton* button = tile(
            m_yardPanel, t.numped, QRect(t.left, 15, 64, 65), t.caption, t.hint,
            tileIcon([](const QColor& c) { return block(c, 34); }, kStageColors[std::size_t(t.stage)]), 34);
        button->setProperty("stage", t.stage);
        m_yardTiles << button;
    }
    for (int stage = 0; stage < yard::kStages; ++stage)
        m_counters[std::size_t(stage)]->setText(yard::counterText(y.counts[std::size_t(stage)]));
    Q_EMIT yardShown();
}

void TfrmStatistica::attend(qlonglong numped) {
    // Stopped so no tick fires while the attendance runs.
    m_timer->stop();
    // The timer is a child of this window. If it is deleted while the attendance runs, the guard
    // turns null and the timer is not restarted.
    const QPointer<QTimer> timer = m_timer;
    // The timer runs again however the attendance ended; an error has been shown by then.
    ui::guarded([&] { attendanceOpener()(numped, this); });
    if (timer)
        timer->start();
}

} // namespace monitor
