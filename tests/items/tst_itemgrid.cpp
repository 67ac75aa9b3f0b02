/*
 * Checks ItemGrid, a table of order lines fed with database-style records. The tests cover each
 * column's text and alignment, yellow tint on service lines, the totals labels, reading back the
 * current line and how the selected line is drawn. The helper line() builds a QSqlRecord from a
 * hash, so a case supplies only the fields it needs. Hash iteration order is unspecified, so the
 * grid must find fields by name, not by position.
 */
#include "items/ItemGrid.h"

#include <QLabel>
#include <QSqlField>
#include <QTest>

using items::ItemColumn;
using items::ItemGrid;

// Lets ItemColumn be a QTest data column via addColumn and QFETCH.
Q_DECLARE_METATYPE(ItemColumn)

namespace {
QSqlRecord line(const QVariantHash& values) {
    QSqlRecord record;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The field takes the value's own type, so the record carries ints, doubles and strings
        // just as a query would.
        QSqlField field(it.key(), it.value().metaType());
        field.setValue(it.value());
        record.append(field);
    }
    return record;
}
} // namespace

class ItemGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Text columns are shown as given and left-aligned; figure columns get two decimals with dot
    // thousands and comma decimals, and are right-aligned.
    void cellsByColumn_data() {
        QTest::addColumn<ItemColumn>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right");
        QTest::newRow("code") << ItemColumn::Codigo << QStringLiteral("1234") << false;
        // "1.5" stays exactly as stored, because references are text and are not reformatted as
        // numbers.
        QTest::newRow("reference") << ItemColumn::Referencia << QStringLiteral("1.5") << false;
        QTest::newRow("description") << ItemColumn::Descricao << QStringLiteral("PASTILHA") << false;
        QTest::newRow("quantity") << ItemColumn::Qtde << QStringLiteral("1.234,50") << true;
        QTest::newRow("list price") << ItemColumn::PTabela << QStringLiteral("150,00") << true;
        QTest::newRow("discount") << ItemColumn::PercDesc << QStringLiteral("12,50") << true;
        QTest::newRow("price") << ItemColumn::PrVenda << QStringLiteral("0,10") << true;
        // A negative net value keeps its sign: -2.0 becomes -2,00.
        QTest::newRow("net value") << ItemColumn::VlTotal << QStringLiteral("-2,00") << true;
    }

    void cellsByColumn() {
        QFETCH(ItemColumn, column);
        QFETCH(QString, text);
        QFETCH(bool, right);
        // The empty second argument means no totals are given; only the cells are checked here.
        ItemGrid grid(ItemGrid::TotalsStyle::Below);
        grid.setLines({line({{QStringLiteral("codprod"), 1234},
                             {QStringLiteral("referencia"), QStringLiteral("1.5")},
                             {QStringLiteral("descricao"), QStringLiteral("PASTILHA")},
                             {QStringLiteral("revenda"), QStringLiteral("S")},
                             {QStringLiteral("qt"), 1234.5},
                             {QStringLiteral("ptabela"), 150.0},
                             {QStringLiteral("perdesc"), 12.5},
                             {QStringLiteral("punit"), 0.1},
                             {QStringLiteral("vlliq"), -2.0}})},
                      {});
        QCOMPARE(grid.item(0, int(column))->text(), text);
        QCOMPARE(bool(grid.item(0, int(column))->textAlignment() & Qt::AlignRight), right);
        // isFigure must agree with the alignment the grid actually applies.
        QCOMPARE(ItemGrid::isFigure(column), right);
    }

    void servicesInYellowAndTotals() {
        ItemGrid grid(ItemGrid::TotalsStyle::Beside);
        // The labels read below match the first, third and fifth values given: 296, 280 and 80.
        grid.setLines(
            {line({{QStringLiteral("codprod"), 1}, {QStringLiteral("revenda"), QStringLiteral("S")}}),
             line({{QStringLiteral("codprod"), 2}, {QStringLiteral("revenda"), QStringLiteral("N")}})},
            {core::Money::whole(296), core::Money::whole(16), core::Money::whole(280),
             core::Money::whole(216), core::Money::whole(80)});
        // The part line gets no background brush, while a cell of the service line is tinted
        // yellow.
        QCOMPARE(grid.item(0, 0)->background().style(), Qt::NoBrush);
        QCOMPARE(grid.item(1, 7)->background().color(), QColor(Qt::yellow));
        QCOMPARE(grid.total(QStringLiteral("TOTAL BRUTO:"))->text(), QStringLiteral("296,00"));
        QCOMPARE(grid.total(QStringLiteral("TOTAL LÍQUIDO:"))->text(), QStringLiteral("280,00"));
        QCOMPARE(grid.total(QStringLiteral("TOTAL EM SERVIÇOS:"))->text(), QStringLiteral("80,00"));
        grid.setCurrentCell(1, 0);
        // currentLine returns the record behind the current row, here the second one, with codprod
        // 2.
        QCOMPARE(grid.currentLine().value(QStringLiteral("codprod")).toInt(), 2);
    }

    // The selected line is bold at size 9 in black, on white for a part and on yellow for a service;
    // the others keep the grid's font.
    void selectedLineStandsOut_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QColor>("background");
        QTest::newRow("part") << 0 << QColor(Qt::white);
        QTest::newRow("service") << 1 << QColor(Qt::yellow);
    }
    void selectedLineStandsOut() {
        QFETCH(int, selected);
        QFETCH(QColor, background);
        ItemGrid grid(ItemGrid::TotalsStyle::Below);
        grid.setLines(
            {line({{QStringLiteral("codprod"), 1}, {QStringLiteral("revenda"), QStringLiteral("S")}}),
             line({{QStringLiteral("codprod"), 2}, {QStringLiteral("revenda"), QStringLiteral("N")}})},
            {});
        grid.selectRow(selected);
        const QStyleOptionViewItem chosen = grid.cellStyle(selected, ItemColumn::Descricao);
        QVERIFY(chosen.font.bold());
        QCOMPARE(chosen.font.pointSize(), 9);
        QCOMPARE(chosen.palette.color(QPalette::Highlight), background);
        QCOMPARE(chosen.palette.color(QPalette::HighlightedText), QColor(Qt::black));
        // With two lines, 1 − selected picks the line that is not selected.
        const QStyleOptionViewItem other = grid.cellStyle(1 - selected, ItemColumn::Descricao);
        QVERIFY(!other.font.bold());
        // The unselected line must use the grid's font exactly, not just a non-bold one.
        QCOMPARE(other.font, grid.font());
    }
};

// QTEST_MAIN is used here, as in the end-to-end test, because the grid is a widget and needs an
// application object.
QTEST_MAIN(ItemGridTest)
#include "tst_itemgrid.moc"
