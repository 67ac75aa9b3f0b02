/*
 * Keeps the customer registry: CustomerList pages search results and CustomerLogic adds customer
 * rules on top of RegistryLogic. The search matches the typed text in name, nickname, trade name,
 * CPF or CNPJ, paging by (cliente, codcli). novo fills defaults and a proposed code; salvar
 * validates, keeps only the document of the person type, then in a retried transaction checks the
 * document again under row locks and inserts with a newly taken code or posts the edit, showing
 * any refusal only after the transaction has ended. excluir refuses while receivables or orders
 * name the customer, and applyCompany and municipioPorCodigo fill address columns from a CNPJ
 * answer or a municipality code.
 */
#include "registries/CustomerLogic.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "registries/CnpjLookup.h"
#include "registries/TaxpayerNumbers.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

namespace registries {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
// These masked all-zero texts stand for no document or no phone: the verifica methods and
// telefoneDigitado put them in place of anything shorter than the full mask, and salvar skips the
// document check for them.
const QString kCpfVazio = QStringLiteral("000.000.000-00");
const QString kCnpjVazio = QStringLiteral("00.000.000/0000-00");
const QString kTelefoneVazio = QStringLiteral("(00)00000-0000");

// Codes from this one up belong to special customers that are never numbered here.
constexpr qlonglong kCodeLimit = 111111111;
// A code taken by another workstation meanwhile, or a deadlock between two saves, is tried again.
constexpr int kSaveTries = 5;

// Five placeholders, each matched anywhere in its column; the same text fills all five.
const QString kCondition = QStringLiteral(
    " (cliente like concat('%', ?, '%') or apelido like concat('%', ?, '%') or fantasia like concat('%', ?, "
    "'%') or cpf like concat('%', ?, '%') or cnpj like concat('%', ?, '%'))");

QVariantList conditionValues(const QString& text) {
    return QVariantList(5, db::likeText(text));
}

// The workstation clock's date as yyyy-MM-dd, used for dtcadastro.
QString today() {
    return db::clock().workstationNow().date().toString(Qt::ISODate);
}

} // namespace

CustomerList::CustomerList(QObject* parent)
    : ui::SearchList({{QStringLiteral("Código"), QStringLiteral("codcli")},
                      {QStringLiteral("Cliente"), QStringLiteral("cliente")},
                      {QStringLiteral("Apelido"), QStringLiteral("apelido")},
                      {QStringLiteral("Fantasia"), QStringLiteral("fantasia")},
                      {QStringLiteral("Endereço"), QStringLiteral("endereco")},
                      {QStringLiteral("Bairro"), QStringLiteral("bairro")},
                      {QStringLiteral("Cidade"), QStringLiteral("cidade")},
                      {QStringLiteral("UF"), QStringLiteral("uf")},
                      {QStringLiteral("Cep"), QStringLiteral("cep")},
                      {QStringLiteral("CNPJ"), QStringLiteral("cnpj")},
                      {QStringLiteral("CPF"), QStringLiteral("cpf")},
                      {QStringLiteral("Telefone1"), QStringLiteral("tel1")},
                      {QStringLiteral("Telefone2"), QStringLiteral("tel2")},
                      {QStringLiteral("Telefone3"), QStringLiteral("tel3")}},
                     kPageSize, parent) {}

// The count is padded to two digits: 7 gives "QUANTIDADE: 07", 123 stays "QUANTIDADE: 123".
QString CustomerList::quantidade(qlonglong count) {
    return QStringLiteral("QUANTIDADE: %1").arg(count, 2, 10, QLatin1Char('0'));
}

// The inner query picks up to one page of codes in (cliente, codcli) order, starting after the
// given row when there is one; the outer query joins back for the columns and sorts again, as the
// join does not keep the inner order. Values follow placeholder order: the five condition values
// first, then those of rowsAfter.
db::Statement CustomerList::pageStatement(const QString& text, const QSqlRecord* after) const {
    // The page's codes come from the search index alone; only those rows are read from the table.
    db::Statement keys{QStringLiteral("select codcli from cadcliente where") + kCondition,
                       conditionValues(text)};
    if (after) {
        const db::Statement next =
            ui::rowsAfter(QStringLiteral("cliente"), QStringLiteral("codcli"),
                          after->value(QStringLiteral("cliente")), after->value(QStringLiteral("codcli")));
        keys.sql += next.sql;
        keys.values += next.values;
    }
    keys.sql += QStringLiteral(" order by cliente, codcli limit %1").arg(pageSize());
    return {
        QStringLiteral("select c.codcli, c.cliente, c.apelido, c.fantasia, c.endereco, c.bairro, c.cidade, "
                       "c.uf, c.cep, c.cnpj, c.cpf, c.tel1, c.tel2, c.tel3 from (") +
            keys.sql +
            QStringLiteral(") k join cadcliente c on c.codcli = k.codcli order by c.cliente, c.codcli"),
        keys.values};
}

// The same condition without paging, so the count covers every match.
std::optional<db::Statement> CustomerList::countStatement(const QString& text) const {
    return db::Statement{QStringLiteral("select count(*) from cadcliente where") + kCondition,
                         conditionValues(text)};
}

CustomerLogic::CustomerLogic(QObject* parent)
    : RegistryLogic(QStringLiteral("cadcliente"), QStringLiteral("codcli"), {}, parent) {}

const QStringList& CustomerLogic::captacoes() {
    static const QStringList list{
        QStringLiteral("BAIDU TIEBA"), QStringLiteral("BUSDOOR"),   QStringLiteral("FACEBOOK"),
        QStringLiteral("INDICAÇÃO"),   QStringLiteral("INSTAGRAM"), QStringLiteral("INTERNET"),
        QStringLiteral("LINKEDIN"),    QStringLiteral("OUTDOOR"),   QStringLiteral("OUTROS"),
        QStringLiteral("PANFLETO"),    QStringLiteral("PINTEREST"), QStringLiteral("QQ"),
        QStringLiteral("QZONE"),       QStringLiteral("RÁDIO"),     QStringLiteral("SINA WEIBO"),
        QStringLiteral("SKYPE"),       QStringLiteral("SNAPCHAT"),  QStringLiteral("TELEGRAM"),
        QStringLiteral("TELEVISÃO"),   QStringLiteral("TWITTER"),   QStringLiteral("VENDEDOR EXTERNO"),
        QStringLiteral("VIBER"),       QStringLiteral("WECHAT"),    QStringLiteral("WHATSAPP"),
        QStringLiteral("YOUTUBE")};
    return list;
}

void CustomerLogic::novo() {
    // The code shown is a proposal: the one stored is taken as the row is saved.
    const QVariant proposta = db::scalar(
        QStringLiteral("select ifnull(max(codcli), 0) + 1 from cadcliente where codcli < 11111111140"));
    // The new customer's city and state default to those of the session's company.
    const QSqlRecord& empresa = core::session().qryEmpresa;
    setDefaults({{QStringLiteral("codcli"), proposta},
                 {QStringLiteral("cidade"), empresa.value(QStringLiteral("cidade"))},
                 {QStringLiteral("uf"), empresa.value(QStringLiteral("uf"))},
                 {QStringLiteral("dtcadastro"), today()},
                 {QStringLiteral("tipofj"), QStringLiteral("F")},
                 {QStringLiteral("tipovenda"), QStringLiteral("V")},
                 {QStringLiteral("codpais"), 1058},
                 {QStringLiteral("pais"), QStringLiteral("BRASIL")},
                 {QStringLiteral("ClienteExterior"), QStringLiteral("N")}});
    RegistryLogic::novo();
}

std::optional<QString> CustomerLogic::usedBy(const QString& column, const QString& text, bool locking) const {
    // The customer being edited does not count against itself.
    const QVariant self = state() == State::Editing ? key() : QVariant(0);
    // With locking, "for update" keeps the matching row locked until the caller's transaction
    // ends. A match comes back as "code - name".
    QSqlQuery q =
        db::exec(QStringLiteral("select codcli, cliente from cadcliente where %1 = ? and codcli <> ? "
                                "limit 1%2")
                     .arg(column, locking ? QStringLiteral(" for update") : QString()),
                 {text, self});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString();
}

std::optional<CustomerLogic::Refusal> CustomerLogic::documentRefusal(Document kind, const QString& text,
                                                                     bool locking) const {
    const bool cpf = kind == Document::Cpf;
    // Being in use is checked before validity, so a number that is both taken and invalid reports
    // the customer that has it.
    if (const auto other = usedBy(cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj"), text, locking)) {
        return Refusal{
            kAtencao, cpf ? QStringLiteral("Esse número de CPF já está cadastrado no Cliente: ") + *other
                          : QStringLiteral("Esse CNPJ informado já está cadastrado no Cliente: \r") + *other};
    }
    if (cpf && !cpfValido(text))
        return Refusal{kAtencao, QStringLiteral("CPF incorreto, por favor, verifique os valores digitados.")};
    if (!cpf && !cnpjValido(text))
        return Refusal{QStringLiteral("Atenção!"), QStringLiteral("Por favor, verifique o CNPJ digitado.")};
    return std::nullopt;
}

bool CustomerLogic::documentOk(Document kind, const QString& text) const {
    // An unlocked check with its message shown at once, for use outside a transaction.
    const auto refusal = documentRefusal(kind, text, false);
    if (refusal)
        ui::interaction().message(refusal->caption, refusal->text, ui::Icon::Stop);
    return !refusal;
}

bool CustomerLogic::verificaCpf(QString& text) {
    // The full CPF mask is 14 characters; anything shorter becomes the empty mask and is accepted
    // without a lookup. The text is changed in place for the caller.
    if (text.trimmed().size() < 14)
        text = kCpfVazio;
    return text == kCpfVazio || documentOk(Document::Cpf, text);
}

CustomerLogic::Cnpj CustomerLogic::verificaCnpj(QString& text) {
    // The full CNPJ mask is 18 characters; the empty mask gives Empty without a lookup, otherwise
    // the check decides Valid or Refused.
    if (text.trimmed().size() < 18)
        text = kCnpjVazio;
    if (text == kCnpjVazio)
        return Cnpj::Empty;
    return documentOk(Document::Cnpj, text) ? Cnpj::Valid : Cnpj::Refused;
}

void CustomerLogic::salvar() {
    if (state() == State::Browsing)
        return;
    // A birth date typed but not accepted stops the save before any transaction starts.
    if (!typedDateAccepted(QStringLiteral("NASCIMENTO"), QStringLiteral("dtnascimento")))
        return;
    // How the customer was found is required only for a new customer, not when editing.
    if (state() == State::Inserting && value(QStringLiteral("captacao")).toString().trimmed().isEmpty()) {
        ui::interaction().message(kAtencao,
                                  QStringLiteral("Por favor, informe como foi a forma captação do cliente"),
                                  ui::Icon::Warning);
        return;
    }
    // Only the type's document is kept.
    const bool pessoaFisica = value(QStringLiteral("tipofj")).toString() != QLatin1String("J");
    const QString other = pessoaFisica ? QStringLiteral("cnpj") : QStringLiteral("cpf");
    if (!value(other).isNull())
        setValue(other, QVariant(QMetaType(QMetaType::QString)));

    // Shown once the transaction has ended: a message box must not keep other workstations waiting
    // on the rows it locked.
    std::optional<Refusal> refusal;
    // Duplicate-key and deadlock errors leave the transaction without a commit and the whole save
    // runs again, up to kSaveTries times; the last failure or any other error is thrown.
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction transaction;
            // Checked again with the rows locked: another workstation may have stored the same
            // document since the field was left.
            const QString document =
                value(pessoaFisica ? QStringLiteral("cpf") : QStringLiteral("cnpj")).toString();
            // Blank text or either all-zero mask means no document to check.
            const bool vazio =
                document.trimmed().isEmpty() || document == kCpfVazio || document == kCnpjVazio;
            if (!vazio)
                refusal = documentRefusal(pessoaFisica ? Document::Cpf : Document::Cnpj, document, true);
            if (refusal)
                break;
            if (state() == State::Inserting)
                insertWithNewCode();
            else
                row().post();
            transaction.commit();
            break;
        } catch (const db::Error& error) {
            const bool again =
                error.number() == QLatin1String("1062") || error.number() == QLatin1String("1213");
            if (!again || tentativa == kSaveTries)
                throw;
        }
    }
    if (refusal) {
        ui::interaction().message(refusal->caption, refusal->text, ui::Icon::Stop);
        return;
    }
    // Pending values are cleared and the state returns to browsing only after a commit with no
    // refusal.
    newValues().clear();
    setState(State::Browsing);
}

// The code is taken inside salvar's transaction as max + 1 below kCodeLimit, so codes 1 to 41 give
// 42. The pending values are copied, so a retry takes the code again from unchanged values.
void CustomerLogic::insertWithNewCode() {
    QVariantHash values = newValues();
    values.insert(
        QStringLiteral("codcli"),
        db::scalar(QStringLiteral("select ifnull(max(codcli), 0) + 1 from cadcliente where codcli < ?"),
                   {kCodeLimit}));
    row().insert(values);
}

bool CustomerLogic::excluir(bool) {
    // Without a loaded row nothing happens and false is returned.
    if (!row().isLoaded())
        return false;
    if (!ui::interaction().question(kAtencao,
                                    QStringLiteral("Tem certeza que deseja excluir esse cliente?"))) {
        cancelar();
        ui::interaction().message(kAtencao, QStringLiteral("Operação abortada com sucesso."),
                                  ui::Icon::Information);
        return false;
    }
    const QVariant codcli = key();
    QString refusal;
    bool gone = false;
    {
        // Read with locks: an order or a receivable being written at another workstation waits. Nothing
        // is shown while they are held.
        db::Transaction transaction;
        // Receivables are checked before orders; the first table that names the customer gives the
        // refusal.
        const std::pair<const char*, const char*> references[] = {
            {"contasreceber", "Existem Contas a Receber no nome desse cliente"},
            {"pedido", "Existem Pedidos no nome desse cliente"}};
        for (const auto& [table, message] : references) {
            if (db::exec(QStringLiteral("select 1 from %1 where codcli = ? limit 1 lock in share mode")
                             .arg(QLatin1String(table)),
                         {codcli})
                    .next()) {
                refusal = QString::fromUtf8(message);
                break;
            }
        }
        if (refusal.isEmpty()) {
            // remove returning false is read as the row already gone; the transaction is committed
            // only when nothing refused.
            gone = !row().remove();
            transaction.commit();
        }
    }
    // Messages wait until the transaction scope has ended and its locks are released.
    if (!refusal.isEmpty()) {
        ui::interaction().message(kAtencao, refusal, ui::Icon::Warning);
        return false;
    }
    // A row removed elsewhere still emits changed and is reported through reportGone, but counts
    // as no deletion.
    if (gone) {
        Q_EMIT changed();
        reportGone(codcli);
        return false;
    }
    Q_EMIT changed();
    ui::interaction().message(kAtencao, QStringLiteral("Operação concluída com sucesso."),
                              ui::Icon::Information);
    return true;
}

void CustomerLogic::applyCompany(const CompanyData& company) {
    // Nothing is filled while browsing.
    if (state() == State::Browsing)
        return;
    // Each value cut to what its column holds; the phone field takes the first number only.
    const auto put = [this](const QString& column, const QString& text) {
        // A column with a known length cuts the text to it; otherwise the text goes in whole.
        const int length = row().maxLength(column);
        setValue(column, length > 0 ? text.left(length) : text);
    };
    // Only the part before the first slash is kept: "A / B" gives "A".
    QString telefone = company.telefone.section(u'/', 0, 0).trimmed();
    QString cep = company.cep;
    // Only the digits of the CEP are kept, so "01.234-567" becomes "01234567".
    cep.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    put(QStringLiteral("cliente"), company.nome);
    put(QStringLiteral("fantasia"), company.fantasia);
    put(QStringLiteral("endereco"), company.logradouro);
    put(QStringLiteral("numero"), company.numero);
    put(QStringLiteral("complemento"), company.complemento);
    put(QStringLiteral("bairro"), company.bairro);
    // The city is stored upper-case and without accents, while the lookup below uses the name as
    // the service sent it.
    put(QStringLiteral("cidade"), ui::RetiraAcentuacao(company.municipio.toUpper()));
    put(QStringLiteral("cep"), cep);
    put(QStringLiteral("uf"), company.uf);
    put(QStringLiteral("email"), company.email);
    put(QStringLiteral("tel1"), telefone);
    if (state() == State::Inserting)
        setValue(QStringLiteral("dtcadastro"), today());
    // The table's names carry accents; its collation matches them to the service's either way.
    QSqlQuery q = db::exec(QStringLiteral("select id, uf from u_nfe_municipios where nome = ? and uf = ?"),
                           {company.municipio, company.uf});
    QList<std::pair<QVariant, QVariant>> found;
    while (q.next())
        found.append({q.value(0), q.value(1)});
    // Only a single match sets the municipality code and state; no match or several leave them as
    // they were.
    if (found.size() == 1) {
        setValue(QStringLiteral("codmunicipio"), found.first().first);
        setValue(QStringLiteral("uf"), found.first().second);
    }
    Q_EMIT changed();
}

bool CustomerLogic::municipioPorCodigo(const QString& text) {
    // Only the digits count: " 12 34" looks up 1234; text with no digit, or a code not found,
    // changes nothing and returns false.
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.isEmpty())
        return false;
    QSqlQuery q = db::exec(QStringLiteral("select id, iduf, ucase(nome) nome, codpais, uf, pais, cepmu from "
                                          "u_nfe_municipios where id = ?"),
                           {digits.toLongLong()});
    if (!q.next())
        return false;
    // setMunicipio emits changed as well, so a found code emits it twice.
    setMunicipio(q.record());
    setValue(QStringLiteral("cep"), q.value(QStringLiteral("cepmu")));
    Q_EMIT changed();
    return true;
}

void CustomerLogic::setMunicipio(const QSqlRecord& municipio) {
    setValue(QStringLiteral("cidade"),
             ui::RetiraAcentuacao(municipio.value(QStringLiteral("nome")).toString().toUpper()));
    setValue(QStringLiteral("uf"), municipio.value(QStringLiteral("uf")));
    setValue(QStringLiteral("codmunicipio"), municipio.value(QStringLiteral("id")));
    setValue(QStringLiteral("codpais"), municipio.value(QStringLiteral("codpais")));
    setValue(QStringLiteral("pais"), municipio.value(QStringLiteral("pais")));
    Q_EMIT changed();
}

QString CustomerLogic::telefoneDigitado(const QString& text) {
    // Only a trimmed text of exactly 14 characters, the length of the full mask, is kept; anything
    // else, a 13-character number included, becomes the empty mask.
    return text.trimmed().size() == 14 ? text : kTelefoneVazio;
}

} // namespace registries
