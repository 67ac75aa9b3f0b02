/*
 * Backs the product registry: a filter table gives each ProductFilter its radio caption, prompt
 * and searched column, and ProductList builds the SQL for each page of the background search from
 * the filter chosen at that moment and the typed text. ProductLogic specializes RegistryLogic: it
 * sets the defaults of a new product before the base class copies them, keeps an empty description
 * from being stored as null, and deletes only after checking the tables that reference the
 * product, inside one transaction. Small helpers fill the window's combo lists and look up a
 * supplier's name by code.
 */
#include "registries/ProductRegistry.h"

#include "db/Clock.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "registries/Lists.h"
#include "ui/Interaction.h"

#include <QSqlQuery>
#include <limits>

namespace registries {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInformacao = QStringLiteral("Informação");

struct Filter {
    ProductFilter filter;
    const char* caption;
    const char* prompt;
    const char* column;
};
const Filter kFilters[] = {
    {ProductFilter::Nome, "Nome", "DIGITE A DESCRIÇÃO DO PRODUTO:", "descricao"},
    {ProductFilter::Modelo, "Modelo", "Digite o modelo do produto desejado:", "modelo"},
    {ProductFilter::CodigoFabricante, "Código Fabricante",
     "Digite o código do fabricante do produto:", "codfabricante"},
    {ProductFilter::CodigoInterno, "Código Interno",
     "Digite o código interno do produto desejado:", "codprod"},
    {ProductFilter::Posicao, "Posição", "Digite a posição do produto desejado:", "posicao"},
};

// A linear search over the table; a value missing from the table gets the first entry, so callers
// always receive a caption, prompt and column.
const Filter& filterOf(ProductFilter filter) {
    for (const Filter& f : kFilters)
        if (f.filter == filter)
            return f;
    return kFilters[0];
}

// The tables whose rows keep a product's code: their lines would drop out of every list joined with the
// product, while the totals still count them.
struct Reference {
    const char* table;
    const char* what;
};
const Reference kReferences[] = {
    {"pedidoitens", "itens de ordens de serviço"},
    {"solicitacaoitens", "solicitações de peças"},
    {"itensinventario", "inventários"},
};

// The codes whose decimal text starts with these digits, as ranges of the key ("12": 12, 120-129,
// 1200-1299, ...), so the search reads the key's index instead of every product. None for a text no
// positive code starts with the same way.
QList<std::pair<qint64, qint64>> codeRanges(const QString& text) {
    // Product codes are taken to fit a signed 32-bit key, so ranges stop at its largest value;
    // qint64 keeps low * 10 from overflowing on the last step.
    constexpr qint64 largest = std::numeric_limits<qint32>::max();
    QList<std::pair<qint64, qint64>> ranges;
    // A text longer than 10 digits, or one starting with 0, is the decimal text of no positive
    // 32-bit code, so it gets no ranges.
    if (text.isEmpty() || text.size() > 10 || text.startsWith(u'0'))
        return ranges;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return ranges;
    // Each step adds one digit. For "2147": 2147-2147, 21470-21479, 214700-214799, and so on up to
    // 2147000000, whose range is cut to 2147483647; the next low is past the limit and ends the
    // loop. A 10-digit text above the limit, such as "9999999999", yields none.
    for (qint64 low = text.toLongLong(), width = 1; low <= largest; low *= 10, width *= 10)
        ranges.append({low, std::min(low + width - 1, largest)});
    return ranges;
}

} // namespace

QString filterCaption(ProductFilter filter) {
    return QString::fromUtf8(filterOf(filter).caption);
}

QString filterPrompt(ProductFilter filter) {
    return QString::fromUtf8(filterOf(filter).prompt);
}

ProductList::ProductList(std::function<ProductFilter()> filter, QObject* parent)
    : ui::SearchList({{QStringLiteral("Código"), QStringLiteral("codprod")},
                      {QStringLiteral("Descrição"), QStringLiteral("descricao")},
                      {QStringLiteral("Cód.Fabricante"), QStringLiteral("codfabricante")},
                      {QStringLiteral("Modelo"), QStringLiteral("modelo")},
                      {QStringLiteral("Cód.Fornecedor"), QStringLiteral("codfornec")},
                      {QStringLiteral("Cód.Depto."), QStringLiteral("coddepto")},
                      {QStringLiteral("Revenda"), QStringLiteral("revenda")},
                      {QStringLiteral("Dt.Cadastro"), QStringLiteral("dtcadastro")},
                      {QStringLiteral("Dt.Últ.Compra"), QStringLiteral("dtultcompra")},
                      {QStringLiteral("Dt.Últ.Venda"), QStringLiteral("dtultvenda")}},
                     kPageSize, parent),
      m_filter(std::move(filter)) {}

db::Statement ProductList::pageStatement(const QString& text, const QSqlRecord* after) const {
    // The filter is read on each page, so a page reflects the option the window shows when that
    // page is requested.
    const ProductFilter filter = m_filter();
    db::Statement statement{
        QStringLiteral("select codprod, descricao, codfabricante, modelo, codfornec, coddepto, revenda, "
                       "dtcadastro, dtultcompra, dtultvenda from cadprod where true"),
        {}};
    // Every product, also those without a value in the chosen column.
    if (!text.isEmpty()) {
        // The base query ends in "where true", so each added condition can start with " and ".
        statement.sql += QStringLiteral(" and ");
        // The ranges narrow the scan to the key's index, while the like below still applies. The
        // result is therefore the same with or without ranges, and a text that yields none, such
        // as "0" or "abc", is decided by the like alone.
        if (filter == ProductFilter::CodigoInterno) {
            const auto ranges = codeRanges(text);
            QStringList between;
            for (const auto& [low, high] : ranges) {
                between << QStringLiteral("codprod between ? and ?");
                // Values are appended in placeholder order: each range's pair first, then the like
                // text after them.
                statement.values << low << high;
            }
            if (!between.isEmpty())
                statement.sql += u'(' + between.join(QStringLiteral(" or ")) + QStringLiteral(") and ");
        }
        statement.sql +=
            QString::fromLatin1(filterOf(filter).column) + QStringLiteral(" like concat(?, '%')");
        statement.values << db::likeText(text);
    }
    // after is the last record of the previous page; the columns passed here must stay those of
    // the order by below, with codprod breaking ties between equal descriptions.
    if (after) {
        const db::Statement next =
            ui::rowsAfter(QStringLiteral("descricao"), QStringLiteral("codprod"),
                          after->value(QStringLiteral("descricao")), after->value(QStringLiteral("codprod")));
        statement.sql += next.sql;
        statement.values += next.values;
    }
    // The limit is the list's page size, 300 for this list.
    statement.sql += QStringLiteral(" order by descricao, codprod limit %1").arg(pageSize());
    return statement;
}

ProductLogic::ProductLogic(QObject* parent)
    : RegistryLogic(QStringLiteral("cadprod"), QStringLiteral("codprod"), {}, parent) {}

void ProductLogic::novo() {
    // Prices, costs and taxes are not kept here: they start at zero. The flags let the editor's item
    // search and the consultation list the product; what the window shows is what is stored.
    QVariantHash values{{QStringLiteral("excluido"), QStringLiteral("N")},
                        {QStringLiteral("foradelinha"), QStringLiteral("N")},
                        {QStringLiteral("materiaprima"), QStringLiteral("N")},
                        {QStringLiteral("TabPreco"), QStringLiteral("S")},
                        {QStringLiteral("revenda"), QStringLiteral("S")},
                        {QStringLiteral("ImpOS"), QStringLiteral("N")},
                        {QStringLiteral("Alinhamento"), QStringLiteral("N")},
                        {QStringLiteral("qtestoque"), 0},
                        {QStringLiteral("dtcadastro"), db::clock().serverNow().date()}};
    // The values in these columns start at zero in the insert.
    for (const char* zero :
         {"iss", "comissao", "pcompra", "percomis", "pcusto", "punit", "percustoop", "perlucro"})
        values.insert(QString::fromLatin1(zero), 0);
    // Must come before the base novo, which copies the defaults into the new row under lower-case
    // names ("TabPreco" becomes "tabpreco").
    setDefaults(values);
    RegistryLogic::novo();
}

void ProductLogic::salvar() {
    // A description left empty is stored empty, not null: the item searches match their text against
    // it, and a null one would hide the product from every search.
    const QString descricao = QStringLiteral("descricao");
    // An edit that left the description untouched is not marked as changed here, so no extra
    // column joins the posted update.
    const bool written =
        state() == State::Inserting ||
        (state() == State::Editing && row().modifiedColumns().contains(descricao, Qt::CaseInsensitive));
    // value() reads the pending insert while inserting: a new product whose description was never
    // typed has no entry, reads as null, and is stored with an empty text.
    if (written && value(descricao).isNull())
        setValue(descricao, QStringLiteral(""));
    RegistryLogic::salvar();
}

// The ask argument is ignored: the user is always asked.
bool ProductLogic::excluir(bool) {
    if (!row().isLoaded())
        return false;
    if (!ui::interaction().question(kAtencao,
                                    QStringLiteral("Tem certeza de que quer excluir esse produto?"))) {
        // On "no", any pending insert or edit is dropped and the state returns to Browsing before
        // the message.
        cancelar();
        ui::interaction().message(kInformacao, QStringLiteral("Processo abortado com sucesso."),
                                  ui::Icon::Information);
        return false;
    }
    // The key is taken before the transaction, because the row is cleared afterwards and the key
    // is still needed for the messages.
    const QVariant key = row().key();
    QString usedIn;
    bool deleted = false;
    {
        // The shared locks keep other workstations from adding an entry for the product until the
        // delete is committed; they are released before any message waits for the user.
        db::Transaction transaction;
        // The first table that holds the code ends the search; its description names the use in
        // the message.
        for (const auto& [table, what] : kReferences) {
            if (db::exec(QStringLiteral("select 1 from %1 where codprod = ? limit 1 lock in share mode")
                             .arg(QString::fromLatin1(table)),
                         {key})
                    .next()) {
                usedIn = QString::fromUtf8(what);
                break;
            }
        }
        // The delete runs only when no reference was found, inside the same transaction that holds
        // the shared locks.
        if (usedIn.isEmpty())
            deleted =
                db::exec(QStringLiteral("delete from cadprod where codprod = ?"), {key}).numRowsAffected() >
                0;
        // Committed in both cases, which also releases the locks taken by a check that found a
        // reference.
        transaction.commit();
    }
    if (!usedIn.isEmpty()) {
        ui::interaction().message(
            kAtencao, QStringLiteral("Este produto não pode ser excluído: ele é usado em %1.").arg(usedIn),
            ui::Icon::Warning);
        return false;
    }
    // Reached only when no reference was found; the row is cleared whether or not the delete
    // removed it, and setState emits changed for the window.
    row().clear();
    setState(State::Browsing);
    // No affected row means another workstation deleted the product first.
    if (!deleted) {
        reportGone(key);
        return false;
    }
    ui::interaction().message(kInformacao, QStringLiteral("Produto excluído com sucesso."),
                              ui::Icon::Information);
    return true;
}

QList<ui::ListItem> sections() {
    return listItems(QStringLiteral("select codsecao, secao from cadsecao order by secao"));
}

QList<ui::ListItem> brands() {
    return listItems(QStringLiteral("select codmarca, marca from cadmarcas order by marca"));
}

QList<ui::ListItem> alignments() {
    return {{QStringLiteral("N"), QStringLiteral("<< NENHUM >>"), {}},
            {QStringLiteral("S"), QStringLiteral("ALINHAMENTO"), {}},
            {QStringLiteral("C"), QStringLiteral("ALINHAMENTO CAMINHÃO"), {}}};
}

QString supplierName(const QVariant& code) {
    // A null or empty code returns an empty name without a query.
    if (code.isNull() || code.toString().isEmpty())
        return {};
    return db::scalar(QStringLiteral("select fornecedor from cadfornec where codfornec = ?"), {code})
        .toString();
}

} // namespace registries
