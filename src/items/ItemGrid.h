#pragma once

#include "core/Money.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTableWidget>

class QAction;
class QFormLayout;
class QLabel;
class QMenu;

namespace items {

// The columns of the lines grid, in the order they show.
enum class ItemColumn { Codigo, Referencia, Descricao, Qtde, PTabela, PercDesc, PrVenda, VlTotal };

// The figures of the totals panel.
enum class ItemTotal { Bruto, Desconto, Liquido, Produtos, Servicos };

// The lines of the order (or of one of its problems), service lines in yellow, and the
// panel of their totals. The window places the panel and handles the grid's keys.
class ItemGrid : public QTableWidget {
    Q_OBJECT
public:
    // Beside: a box of its own, one figure a row, next to the grid. Below: one line under it.
    enum class TotalsStyle { Beside, Below };
    struct Totals {
        core::Money bruto;
        core::Money desconto;
        core::Money liquido;
        core::Money produtos;
        core::Money servicos;
    };

    explicit ItemGrid(TotalsStyle style, QWidget* parent = nullptr);

    QWidget* totalsPanel() const { return m_panel; }
    QLabel* total(ItemTotal which) const { return m_totals.value(which); }
    // By the caption the user reads next to the figure ("TOTAL BRUTO:").
    QLabel* total(const QString& caption) const;
    QLabel* totalCaption(ItemTotal which) const { return m_captions.value(which); }
    // A field of the window's own in the panel, after the figures.
    void addTotalsField(const QString& caption, QWidget* field);

    // Lines are rows of the order's lines statement.
    void setLines(QList<QSqlRecord> lines, const Totals& totals);
    const QList<QSqlRecord>& lines() const { return m_lines; }
    // The selected line; empty when none is.
    QSqlRecord currentLine() const;

    // An entry of the right-click menu.
    QAction* addMenuAction(const QString& text);
    QMenu* menu() const { return m_menu; }

    // How a cell is drawn: the selected line bold at size 9, black on white, or on yellow for a service.
    QStyleOptionViewItem cellStyle(int row, ItemColumn column) const;

    // Quantities, prices and amounts show with two decimals, right-aligned.
    static bool isFigure(ItemColumn column);
    static QString cellText(ItemColumn column, const QVariant& value);

private:
    TotalsStyle m_style;
    QWidget* m_panel = nullptr;
    QFormLayout* m_form = nullptr;
    QHash<ItemTotal, QLabel*> m_totals;
    QHash<ItemTotal, QLabel*> m_captions;
    QList<QSqlRecord> m_lines;
    QMenu* m_menu = nullptr;
};

} // namespace items
