/*
 * Builds the appointment window. A calendar on the left picks the day, AgendamentoLogic lists that
 * day's appointments in a colour-coded grid, and a context menu on the grid confirms or cancels
 * the current row. Picking a date calls setDate. Each time the logic emits listed, the count label
 * is updated and, after a confirm or cancel, the changed appointment is selected again. m_keep
 * carries that appointment's code from move to listed, and it is cleared once used or when the
 * date changes.
 */
#include "agenda/TfrmAgendamento.h"

#include "db/Clock.h"
#include "db/Codes.h"
#include "lookups/HistoryGrids.h"
#include "ui/Guarded.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace agenda {

namespace {

// Gives each status a pair of colours: Confirmado dark green with white, Cancelado red with white,
// and any other status light grey with black.
std::optional<std::pair<QColor, QColor>> rowColours(const QSqlRecord& row) {
    const QString status = row.value(QStringLiteral("status")).toString();
    if (status == codes::agenda::Confirmado)
        return std::pair{QColor(0, 128, 0), QColor(Qt::white)};
    if (status == codes::agenda::Cancelado)
        return std::pair{QColor(Qt::red), QColor(Qt::white)};
    return std::pair{QColor(220, 220, 220), QColor(Qt::black)};
}

} // namespace

Calendario::Calendario(QWidget* parent)
    : QCalendarWidget(parent), m_today(db::clock().workstationNow().date()) {
    setObjectName(QStringLiteral("Calendario"));
    setAccessibleName(QStringLiteral("Calendario"));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setSelectedDate(m_today);
}

void Calendario::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    QColor background = palette().color(QPalette::Base);
    // Days outside the shown month are grey. The today check comes before the selection check, so
    // a selected today stays white on navy.
    QColor text = date.month() == monthShown() ? palette().color(QPalette::Text) : QColor(Qt::gray);
    if (date == m_today) {
        background = QColor(0, 0, 128);
        text = Qt::white;
    } else if (date == selectedDate()) {
        background = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    // save and restore keep this cell's font and pen from carrying over to the next cell painted.
    painter->save();
    painter->fillRect(rect, background);
    QFont font = painter->font();
    // Odd days (1, 3, … 31) are bold and even days are regular.
    font.setBold(date.day() % 2 == 1);
    painter->setFont(font);
    painter->setPen(text);
    painter->drawText(rect.adjusted(1, 1, -1, -1), Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

TfrmAgendamento::TfrmAgendamento(QWidget* parent) : TfrmModelo(parent), m_logic(this) {
    setObjectName(QStringLiteral("frmAgendamento"));
    setWindowTitle(QStringLiteral("Agendamento"));
    QPushButton* sair = addButton(QStringLiteral("Sair [ESC]"));
    connect(sair, &QPushButton::clicked, this, [this] { closeWindow(); });

    auto* layout = new QHBoxLayout(contentPanel());
    auto* left = new QVBoxLayout;
    m_calendario = new Calendario(contentPanel());
    left->addWidget(m_calendario);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(ui::captionLabel(QStringLiteral("AGENDAMENTOS"), contentPanel()));
    m_lblQt = ui::captionLabel(QString(), contentPanel());
    m_lblQt->setObjectName(QStringLiteral("lblQt"));
    m_lblQt->setAccessibleDescription(QStringLiteral("AGENDAMENTOS"));
    countRow->addWidget(m_lblQt);
    countRow->addStretch();
    left->addLayout(countRow);
    left->addStretch();
    layout->addLayout(left);

    auto* box = new QGroupBox(QStringLiteral("AGENDADOS"), contentPanel());
    m_grid = lookups::historyGrid(m_logic, QStringLiteral("DBGrid1"), box, rowColours);
    (new QVBoxLayout(box))->addWidget(m_grid);
    layout->addWidget(box, 1);
    // Column widths are looked up by field name, so they follow the fields wherever the query
    // places them.
    m_grid->horizontalHeader()->resizeSection(m_logic.model()->columnOf(QStringLiteral("cliente")), 220);
    m_grid->horizontalHeader()->resizeSection(m_logic.model()->columnOf(QStringLiteral("servico")), 300);
    // The window's size follows its content.
    box->setMinimumSize(960, 500);

    m_confirmado = new QAction(QStringLiteral("CONFIRMADO"), m_grid);
    m_cancelado = new QAction(QStringLiteral("CANCELADO"), m_grid);
    // With ActionsContextMenu, a right click on the grid shows exactly these two actions.
    m_grid->addActions({m_confirmado, m_cancelado});
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_confirmado, &QAction::triggered, this, [this] { move(&AgendamentoLogic::confirmar); });
    connect(m_cancelado, &QAction::triggered, this, [this] { move(&AgendamentoLogic::cancelar); });

    connect(&m_logic, &ui::SearchList::listed, this, [this] { listed(); });
    // A new date clears m_keep, so an appointment kept from the previous day is not searched for
    // in the new list.
    connect(m_calendario, &QCalendarWidget::selectionChanged, this, [this] {
        m_keep = QVariant();
        m_logic.setDate(m_calendario->selectedDate());
    });
    // The first list is requested here, for the date the calendar was set to.
    m_logic.setDate(m_calendario->selectedDate());
}

QSqlRecord TfrmAgendamento::currentRow() const {
    const QModelIndex current = m_grid->currentIndex();
    // With no current index, confirmar and cancelar receive this empty record.
    return current.isValid() ? m_logic.model()->record(current.row()) : QSqlRecord();
}

// Runs confirmar or cancelar on the current row. Only when that returns true is the appointment's
// codagenda kept and the list refreshed, so that listed can select the row again. The row is read
// before the change, so its code survives the refresh.
void TfrmAgendamento::move(bool (*change)(const QSqlRecord&)) {
    const QSqlRecord row = currentRow();
    ui::guarded([this, &row, change] {
        if (!change(row))
            return;
        m_keep = row.value(QStringLiteral("codagenda"));
        m_logic.refresh();
    });
}

// Updates the count through contagem. If an appointment was kept, it then selects the first row
// with that codagenda, in column 0. When that row is no longer in the list, the current index is
// left alone. m_keep is cleared either way.
void TfrmAgendamento::listed() {
    m_lblQt->setText(AgendamentoLogic::contagem(m_logic.rows().size()));
    if (m_keep.isNull())
        return;
    for (int row = 0; row < m_logic.rows().size(); ++row) {
        if (m_logic.rows().at(row).value(QStringLiteral("codagenda")) == m_keep) {
            m_grid->setCurrentIndex(m_logic.model()->index(row, 0));
            break;
        }
    }
    m_keep = QVariant();
}

} // namespace agenda
