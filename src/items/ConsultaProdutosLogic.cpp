/*
 * Supplies the product search window's data: a statement that filters cadprod by the chosen column
 * and by stock, a reorder of the returned rows by the clicked column, the colours of each row and
 * the shortage report into ruptura. SearchList runs pageStatement for the typed text and arrange
 * on the rows it gets back; setFiltro, setSomenteEstoque and ordenarPor change the state those two
 * read and then ask for a new search, a refresh or a rearrangement.
 */
#include "items/ConsultaProdutosLogic.h"

#include "core/Session.h"
#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QCollator>
#include <algorithm>

namespace items {

namespace {
namespace cadprod = db::col::cadprod;

struct FiltroInfo {
    const char* legenda;
    const char* rotulo;
    const QString& coluna;
};

// Rows are indexed by the Filtro value, so they must stay in the enum's order.
const FiltroInfo& info(ConsultaProdutosLogic::Filtro filtro) {
    static const FiltroInfo table[] = {
        {"Descrição", "Digite a Descrição do Produto desejado:", cadprod::descricao},
        {"Cód. Interno", "Digite o Código Inteno do Produto desejado:", cadprod::codprod},
        {"Cód. Fabricante", "Digite o Código do Fabricante do Produto desejado:", cadprod::codfabricante},
        {"Cód. Barras", "Digite o Código de Barras do Produto desejado:", cadprod::ean13},
        {"Referência", "Digite a Referência do Produto desejado:", cadprod::Referencia},
        {"Aplicação", "Digite a Aplicação do Produto desejado:", cadprod::aplicacao},
    };
    return table[int(filtro)];
}
} // namespace

ConsultaProdutosLogic::ConsultaProdutosLogic(QObject* parent) : ui::SearchList({}, 0, parent) {}

QString ConsultaProdutosLogic::legenda(Filtro filtro) {
    return QString::fromUtf8(info(filtro).legenda);
}

QString ConsultaProdutosLogic::rotulo(Filtro filtro) {
    return QString::fromUtf8(info(filtro).rotulo);
}

QString ConsultaProdutosLogic::coluna(Filtro filtro) {
    return info(filtro).coluna;
}

void ConsultaProdutosLogic::setFiltro(Filtro filtro) {
    m_filtro = filtro;
    // Searching with an empty text restarts the list under the new column.
    search(QString());
}

void ConsultaProdutosLogic::setSomenteEstoque(bool somente) {
    m_somenteEstoque = somente;
    // refresh keeps the typed text, unlike setFiltro.
    refresh();
}

db::Statement ConsultaProdutosLogic::pageStatement(const QString& text, const QSqlRecord*) const {
    // The column name comes from the fixed table above, never from the typed text, which is bound
    // as the statement's parameter.
    QString sql =
        QStringLiteral(
            "select cadprod.revenda, cadprod.referencia, cadprod.aplicacao, cadprod.codprod, "
            "cadprod.descricao,"
            " cadprod.qtestoque, cadprod.punit, cadprod.codfabricante, cadsecao.secao, cadprod.ean13,"
            " cadprod.vlmenorpreco, cadprod.Promocional"
            " from cadprod join cadsecao on cadsecao.codsecao=cadprod.codsecao"
            " where cadprod.%1 like concat('%', ?, '%')")
            .arg(coluna(m_filtro));
    if (m_somenteEstoque)
        sql += QStringLiteral(" and cadprod.qtestoque>0");
    // Deleted products, raw materials and products outside the price table never appear, whatever
    // the filter.
    sql += QStringLiteral(" and cadprod.excluido='N' and cadprod.materiaprima='N' and cadprod.TabPreco='S'"
                          " order by cadprod.descricao");
    return {sql, {db::likeText(text)}};
}

QString ConsultaProdutosLogic::quantidade() const {
    // 5 rows give "05"; 123 rows give "123".
    return QString::number(rows().size()).rightJustified(2, u'0');
}

Qt::SortOrder ConsultaProdutosLogic::ordenarPor(const QString& campo) {
    // Clicking descricao three times gives ascending, descending, ascending; a click on another
    // column always starts ascending.
    const bool again = campo == m_campoOrdem && m_ordem == Qt::AscendingOrder;
    m_campoOrdem = campo;
    m_ordem = again ? Qt::DescendingOrder : Qt::AscendingOrder;
    rearrange();
    return m_ordem;
}

void ConsultaProdutosLogic::arrange(QList<QSqlRecord>& rows) {
    // With no clicked column the rows stay in the statement's description order.
    if (m_campoOrdem.isEmpty())
        return;
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString campo = m_campoOrdem;
    const auto less = [&collator, &campo](const QSqlRecord& a, const QSqlRecord& b) {
        const QVariant x = a.value(campo);
        const QVariant y = b.value(campo);
        // Nulls sort before any value when ascending and, through the reversed comparison, after
        // all values when descending.
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        // Strings compare by the pt-BR collator, so accented letters sort beside their base
        // letters; only the first value's type decides which comparison is used.
        if (x.typeId() == QMetaType::QString)
            return collator.compare(x.toString(), y.toString()) < 0;
        return QVariant::compare(x, y) == QPartialOrdering::Less;
    };
    // stable_sort keeps the statement's order among rows with equal values.
    if (m_ordem == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [&less](const QSqlRecord& a, const QSqlRecord& b) { return less(b, a); });
}

RowStyle ConsultaProdutosLogic::estilo(const QSqlRecord& row, bool selected) {
    RowStyle style;
    // Services turn yellow only when not selected; a promotional product becomes dark green with
    // white text even when selected.
    if (!selected && row.value(cadprod::revenda).toString() == codes::produto::Servico)
        style.background = Qt::yellow;
    if (row.value(cadprod::Promocional).toString() == codes::Sim) {
        style.background = Qt::darkGreen;
        style.foreground = Qt::white;
    }
    if (selected) {
        style.bold = true;
        style.pointSize = 9;
    }
    return style;
}

bool ConsultaProdutosLogic::informarFalta(const QSqlRecord& produto, const QString& quantidade) {
    const std::optional<core::Money> qt = ui::parseQuantity(quantidade);
    if (!qt) {
        ui::interaction().beep();
        return false;
    }
    const core::Session& s = core::session();
    // CodCli and NumPed are 0: this report ties to no customer and no order.
    db::exec(
        QStringLiteral("insert into ruptura (CodFilial, CodProd, CodCli, Qt, Data, Hora, CodUsur, Usuario, "
                       "NumPed, VLUNIT) values (?, ?, 0, ?, CURRENT_DATE, CURRENT_TIME, ?, ?, 0, ?)"),
        {ui::SoNumeros(s.CODFILIAL), produto.value(cadprod::codprod), qt->toVariant(), s.CODUSUARIO,
         s.USUARIO, produto.value(cadprod::punit)});
    return true;
}

} // namespace items
