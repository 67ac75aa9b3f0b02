/*
 * Holds the state and routines behind the service-order window, reaching the window only through
 * signals such as stateChanged, focusRequested and customerSearchRequested. novo inserts a pedido
 * row and moves to EditingNew, and open loads an existing order into EditingExisting. In both
 * cases the order lives in m_order, and the current State decides what isEnabled allows. salvar
 * checks the order, asks for confirmation, runs encerra as one atomic unit and ends in
 * IdleAfterSave. m_novo marks an order created in this window, which changes how encerra queues
 * it, how its lines are listed and who may remove them.
 */
#include "orders/OsEditorLogic.h"

#include "core/Session.h"
#include "db/Clock.h"
#include "db/Codes.h"
#include "db/Columns.h"
#include "db/Database.h"
#include "db/RowBuffer.h"
#include "orders/WorkshopQueue.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

namespace orders {

namespace {

namespace cadcliente = db::col::cadcliente;
namespace cadparametos = db::col::cadparametos;
namespace cadusuario = db::col::cadusuario;
namespace pedido = db::col::pedido;
namespace pedidoitens = db::col::pedidoitens;

const QString kAtencao = QStringLiteral("Atenção");

// Builds list entries from any statement by column name. The third text stays blank when no ativo
// column is given.
QList<ui::ListItem> items(const QString& sql, const QString& codeColumn, const QString& textColumn,
                          const QString& ativoColumn = QString()) {
    QList<ui::ListItem> result;
    QSqlQuery query = db::exec(sql);
    while (query.next()) {
        result << ui::ListItem{query.value(codeColumn), query.value(textColumn).toString(),
                               ativoColumn.isEmpty() ? QString() : query.value(ativoColumn).toString()};
    }
    return result;
}

// Drops every non-digit before converting, so "F-12" gives 12; text with no digits gives 0.
qlonglong digits(const QString& text) {
    return ui::SoNumeros(text).toLongLong();
}

} // namespace

OsEditorLogic::OsEditorLogic(QObject* parent) : QObject(parent) {}

// A branch code without digits becomes "1", so the lookups that take CODFILIAL's digits have a
// branch to use. m_novo starts at 0, meaning no order has been created here yet.
void OsEditorLogic::create() {
    db::exec(QStringLiteral("update pedido set coo=0 where coo is null;"));
    db::upgrade(QStringLiteral(
        "CREATE TABLE tecnicos (id INT AUTO_INCREMENT,   codfunc INT DEFAULT 0,   tipo CHAR(1) "
        "ASCII COMMENT 'T=tecnico, O=Orcamentista, R=Responsavel',   numped INT DEFAULT 0,  "
        "PRIMARY KEY (id)) ENGINE = MyISAM ROW_FORMAT = DEFAULT"));
    core::Session& s = core::session();
    if (digits(s.CODFILIAL) == 0)
        s.CODFILIAL = QStringLiteral("1");
    m_novo = 0;
}

void OsEditorLogic::open(qlonglong number) {
    // A number of zero or less opens nothing: m_aberto stays false and the state is left as it
    // was.
    m_aberto = number > 0;
    if (!m_aberto)
        return;
    if (!m_order.open(number)) {
        // Deleted at another workstation since it was listed: say so and stay where the user can go on.
        m_aberto = false;
        ui::interaction().message(kAtencao,
                                  QStringLiteral("A \"OS\" %1 não foi encontrada; ela pode ter sido excluída "
                                                 "em outra estação.")
                                      .arg(number),
                                  ui::Icon::Warning);
        setState(State::Idle);
        return;
    }
    setState(State::EditingExisting);
    m_order.loadCustomer(false);
    // The technician field starts from the order: the save writes it back, and must not wipe it.
    setTecnico(m_order.isLoaded() ? m_order.text(pedido::tecnico) : QString());
}

// Idle allows only Novo and Sair; after a save CheckList is allowed as well. A new order allows
// everything except those three. An existing order allows a fixed list, plus Desconto while
// m_descontoLiberado holds and DtPrevisao for profile "1".
bool OsEditorLogic::isEnabled(Control control) const {
    switch (m_state) {
    case State::Idle:
        return control == Control::Novo || control == Control::Sair;
    case State::IdleAfterSave:
        return control == Control::Novo || control == Control::Sair || control == Control::CheckList;
    case State::EditingNew:
        return control != Control::Novo && control != Control::Sair && control != Control::CheckList;
    case State::EditingExisting:
        switch (control) {
        case Control::Salvar:
        case Control::CheckList:
        case Control::ProcuraCliente:
        case Control::Cabecalho:
        case Control::HrPrevisao:
        case Control::Funcionarios:
        case Control::Observacao:
            return true;
        case Control::Desconto:
            return m_descontoLiberado;
        case Control::DtPrevisao:
            // Only the first profile may move the promised date of an order already made.
            return core::session().CODPERFIL == QLatin1String("1");
        default:
            return false;
        }
    }
    return false;
}

void OsEditorLogic::setState(State state) {
    m_state = state;
    Q_EMIT stateChanged();
}

// m_qryFuncionario holds the employee only when he receives commission ('S'). Any other code,
// including one with no digits (read as 0), leaves it as an empty record.
void OsEditorLogic::setTecnico(const QString& codfunc) {
    m_edtCodfunc = codfunc;
    QSqlQuery query = db::exec(QStringLiteral("select * from cadfunc where codfunc=? and recebecomissao='S'"),
                               {digits(codfunc)});
    m_qryFuncionario = query.next() ? query.record() : QSqlRecord();
    Q_EMIT technicianChanged();
}

void OsEditorLogic::novo() {
    const db::Action action(QStringLiteral("Nova OS"));
    m_novo = 1;
    m_estouEditando = false;
    // Once a run: each refused alter still costs the server 20-40 ms on a large table.
    static bool upgraded = false;
    for (const char* statement :
         {"alter table pedido add Foto2 varchar(100)", "alter table pedido add Foto varchar(100)",
          "alter table cadparametos add MaxDescPed double(10,2) default 0;",
          "alter table cadcliente add dtprimeiroservico date;"}) {
        if (!upgraded)
            db::upgrade(QString::fromLatin1(statement));
    }
    // The flag is set after the whole list, so each statement is sent once per run.
    upgraded = true;
    QSqlQuery parametros = db::exec(QStringLiteral("select * from cadparametos"));
    // Without a parameter row the delivery takes 0 days and is promised for today.
    const int dias = parametros.next() ? parametros.value(cadparametos::qtdediasentregaservico).toInt() : 0;
    // The promise counts from the server's date, not the workstation's. For example, 3 days from a
    // Friday gives Monday.
    const QDate previsao = db::clock().serverNow().date().addDays(dias);

    const core::Session& s = core::session();
    QString sql =
        QStringLiteral("insert into pedido set  dtpedido=current_date,HrPedido=current_time,codusur=?"
                       ",tipoatendimento='I',tipopedido='I',vlliquido=0,osgarantia='N',Estatistica='S'"
                       ",dtprevisao=?,HrPrevEntrega=current_date,comanda=0,coo=0,CodMoeda=1,TipoOS='S'"
                       ",status='I',codfuncOrcamento=0,codfuncTecnico=0,codGarantia=0,AnoFabticacao=0"
                       ",codfunc=?");
    // The values follow the three placeholders in order: codusur, dtprevisao, then codfunc.
    QVariantList values{s.CODUSUARIO, previsao, digits(s.CODFUNC)};
    const QList<ui::ListItem> formas = formasPagamento();
    // CodForma is only written when some payment form exists. It takes the first form in
    // description order.
    if (!formas.isEmpty()) {
        sql += QStringLiteral(",CodForma=?");
        values << formas.first().code;
    }
    m_order.create(sql, values);
    setTecnico(s.CODFUNC);
    setState(State::EditingNew);
    Q_EMIT focusRequested(Field::Placa);
}

void OsEditorLogic::salvar() {
    const db::Action action(QStringLiteral("Salvar OS"));
    m_estouEditando = false;
    ServiceOrder& o = m_order;
    o.post();
    // An approved budget is put back to Orcamento and stored before any other check.
    if (o.text(pedido::status) == codes::status::Aprovado && o.isOrcamento()) {
        o.setValue(pedido::status, codes::status::Orcamento);
        o.post();
    }

    if (!o.customerExists(false)) {
        ui::interaction().message(QStringLiteral("Abertura de OS"),
                                  QStringLiteral("Antes de Salvar por favor informar Cliente"),
                                  ui::Icon::Information);
        Q_EMIT focusRequested(Field::CodCli);
        return;
    }

    o.recalculaDescontoPorValor();
    o.post();

    // A nonzero coo lets the order close without any defect lines.
    if (defeitos().isEmpty() && o.value(pedido::coo).toInt() == 0) {
        ui::interaction().message(kAtencao, QStringLiteral("Não há DEFEITOS lançados nesta \"OS\" "),
                                  ui::Icon::Warning);
        return;
    }

    // The totals are stored before the question, so they stay stored even when the user answers
    // No.
    o.gravaTotaisAoSalvar();
    o.post();

    if (!ui::interaction().question(kAtencao, QStringLiteral("Tem certeza de que quer encerrar essa OS?")))
        return;

    // The closing stands or falls as a whole. No transaction stays open behind the question: a No
    // keeps what was stored before it. A cluster refuses one of two saves that touched the same
    // row at once (deadlock); that one runs again from the queue place on.
    for (int tentativa = 1;; ++tentativa) {
        // Only error 1213 is retried, for at most three attempts in all. The third failure, or any
        // other error, propagates to the caller.
        try {
            o.atomically([this] { encerra(); });
            break;
        } catch (const db::Error& error) {
            if (error.number() != QLatin1String("1213") || tentativa == 3)
                throw;
        }
    }
    // The company record in the session is read again after each close.
    QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
    core::session().qryEmpresa = empresa.next() ? empresa.record() : QSqlRecord();
    o.refresh();
    setState(State::IdleAfterSave);
}

// Runs inside atomically, called from salvar. Every write here either stands or is undone
// together.
void OsEditorLogic::encerra() {
    ServiceOrder& o = m_order;
    const qlonglong numped = o.number();
    // Read as stored, with the order locked: a budget or a place given elsewhere meanwhile counts.
    QSqlQuery gravado = db::exec(
        QStringLiteral("select tipopedido, Sequencia from pedido where numped=? for update"), {numped});
    if (!gravado.next())
        throw db::rowGone(pedido::table, numped);
    const bool orcamento = gravado.value(0).toString() == codes::tipopedido::Orcamento;
    const bool semPosicao = gravado.value(1).toLongLong() == 0;
    // A budget never enters the queue. Any other order is queued when it was created in this
    // window, or when it is stored without a place (Sequencia 0) and has lines. Otherwise its
    // Sequencia is written as 0.
    if (!orcamento && (m_novo == 1 || (semPosicao && o.hasLines())))
        enfileira(numped);
    else
        db::exec(QStringLiteral("update pedido set Sequencia=0 where numped=?"), {numped});

    o.corrigeMultiplicacao();
    // The lines were just written again as quantity × price: the order's totals follow them, read
    // while the order is locked, so a line approved elsewhere meanwhile is counted too.
    o.gravaTotaisAoSalvar();
    const qlonglong cliente = o.customerCode();
    // The customer's last-visit date is written, and requireRow is handed the table, key column
    // and code of the row the update had to touch.
    db::requireRow(
        db::exec(QStringLiteral("update cadcliente set dtultvisita=current_date where codcli=?"), {cliente}),
        QStringLiteral("cadcliente"), cadcliente::codcli, cliente);
    // An empty technician field stores NULL; otherwise only the field's digits are stored.
    o.setValue(pedido::tecnico, m_edtCodfunc.isEmpty() ? QVariant() : QVariant(digits(m_edtCodfunc)));
    o.loadCustomer(false);
    // "is null" keeps the first service date once it is set; later closings leave it alone.
    db::exec(QStringLiteral("update cadcliente set dtprimeiroservico=current_date where codcli=? and "
                            "dtprimeiroservico is null"),
             {cliente});
    o.post();
    // Because of "hrsaida is null", only the first closing writes the exit time and the customer
    // code; later saves leave both as they are.
    db::exec(
        QStringLiteral("update pedido set codcli=? ,HrSaida = CURRENT_TIMESTAMP where numped = ? and hrsaida "
                       "is null"),
        {cliente, numped});
}

void OsEditorLogic::cancelar() {
    const db::Action action(QStringLiteral("Cancelar OS"));
    if (!ui::interaction().question(kAtencao, QStringLiteral("Tem certeza de que quer cancelar o pedido?")))
        return;
    // excluir returning false is reported as an order already billed at the cashier, and the state
    // stays as it was.
    if (!m_order.excluir()) {
        ui::interaction().message(kAtencao, QStringLiteral("Pedido já faturado no caixa"), ui::Icon::Warning);
        return;
    }
    setState(State::Idle);
    ui::interaction().message(kAtencao, QStringLiteral("\"OS\" excluída com sucesso"), ui::Icon::Information);
}

void OsEditorLogic::sair() {
    m_order.close();
    m_aberto = false;
    Q_EMIT closeRequested();
}

// An empty code, or a code that loads no customer, asks the window for the customer search. An
// empty code stops there, while a typed code still goes on to look up that code's vehicles.
void OsEditorLogic::ProcuraCliente() {
    m_order.loadCustomer(true);
    // An empty code opens the search once; the code as typed could match nobody either.
    if (m_order.customerCodeText().isEmpty() || m_order.customer().isEmpty()) {
        Q_EMIT customerSearchRequested();
        if (m_order.customerCodeText().isEmpty())
            return;
    }
    const QList<QSqlRecord> veiculos =
        db::rows(db::exec(ServiceOrder::vehiclesStatement(), {m_order.customerCode()}));
    // Several vehicles open the picker only while m_procuraPlaca is 1. Exactly one vehicle is
    // copied straight into the order, and none leaves the vehicle fields as they are.
    if (veiculos.size() > 1 && m_procuraPlaca == 1) {
        Q_EMIT vehiclePickerRequested();
    } else if (veiculos.size() == 1) {
        m_order.copy(veiculos.first(), {pedido::placa, pedido::modelo, pedido::ano, pedido::Marca,
                                        pedido::Cor, pedido::AnoFabticacao, pedido::numchassi});
    }
    // Set back to 1 on every call, so any other value lasts for one lookup only.
    m_procuraPlaca = 1;
    Q_EMIT suggestionsHidden();
}

void OsEditorLogic::AchaPlaca() {
    // Same rows as comparing REPLACE(placa,'-','') with the plate, through the indexed dash-free column.
    // The plate's own dash is dropped too, so an old plate picked from the suggestions is found.
    QSqlQuery query =
        db::exec(QStringLiteral(
                     "select pedido.numped, pedido.dtpedido, cadcliente.codcli, pedido.Marca, pedido.modelo, "
                     "pedido.ano, pedido.Cor, pedido.placa, pedido.numchassi, pedido.AnoFabticacao "
                     "from pedido, cadcliente where pedido.codcli = cadcliente.codcli "
                     "and pedido.placa_sem_traco = replace(?, '-', '') "
                     "order by dtpedido desc, numped desc limit 1"),
                 {m_order.text(pedido::placa)});
    // An unknown plate only warns, and asks for the customer search, while the order has no
    // customer code.
    if (!query.next()) {
        if (m_order.customerCode() == 0) {
            ui::interaction().message(kAtencao, QStringLiteral("Essa placa não está vinculada a um cliente!"),
                                      ui::Icon::Warning);
            Q_EMIT customerSearchRequested();
        }
        return;
    }
    // The latest earlier order of that plate (by date, then number) supplies the vehicle and the
    // customer, and focus moves on to the mileage.
    m_order.copy(query.record(), {pedido::Marca, pedido::modelo, pedido::ano, pedido::Cor, pedido::codcli,
                                  pedido::numchassi, pedido::AnoFabticacao});
    m_order.loadCustomer(false);
    Q_EMIT focusRequested(Field::Km);
}

void OsEditorLogic::procuraChassi() {
    QSqlQuery query =
        db::exec(QStringLiteral(
                     "select pedido.dtpedido,pedido.numped, cadcliente.codcli, pedido.Marca, pedido.modelo, "
                     "pedido.ano, pedido.Cor, pedido.placa from pedido, cadcliente "
                     "where pedido.codcli = cadcliente.codcli and pedido.numchassi = ? "
                     "order by dtpedido desc, numped desc limit 1"),
                 {m_order.text(pedido::numchassi).trimmed()});
    // Example paths: if the chassis is found and a customer with a code is already shown, nothing
    // happens. If it is not found, the call warns when the customer is missing and stops. If it is
    // found and the order has no customer, the call asks before replacing it, unless the codes
    // already match.
    const bool found = query.next();
    const bool customerShown = !m_order.customer().isEmpty();
    if (!found && (m_order.customerCode() == 0 || !customerShown)) {
        ui::interaction().message(kAtencao, QStringLiteral("Esse chassi não está vinculada a um cliente!"),
                                  ui::Icon::Warning);
        Q_EMIT customerSearchRequested();
    }
    if ((customerShown && m_order.customerCode() != 0) || !found)
        return;
    if (m_order.customerCodeText() == query.value(cadcliente::codcli).toString())
        return;
    if (!ui::interaction().question(
            kAtencao, QStringLiteral("Cliente diferente para o CHASSI informado. Deseja substituir?")))
        return;
    m_order.copy(query.record(), {pedido::Marca, pedido::modelo, pedido::ano, pedido::Cor, pedido::codcli});
    m_order.loadCustomer(false);
}

void OsEditorLogic::checaKilometragem(const QString& typed) {
    // An empty field is no reading yet: it warns nothing.
    if (typed.trimmed().isEmpty())
        return;
    bool ok = false;
    // The reading is trimmed before it is converted. Text that is not a number, such as "12a",
    // reads as 0 and so warns whenever the plate has any earlier reading.
    const qlonglong reading = typed.trimmed().toLongLong(&ok);
    const qlonglong km = ok ? reading : 0; // a reading that is not a number counts as 0
    const qlonglong numped = m_order.number();
    const QString placa = m_order.text(pedido::placa);
    const QVariant anterior = db::scalar(
        QStringLiteral("select max(kilometragem) as km from pedido where placa = ? and numped <> ?"),
        {placa, numped});
    // The order itself is left out by its number, so re-entering its own saved mileage never
    // warns. For example, with 50000 on an earlier order, typing 48000 shows this warning and the
    // next one too.
    if (!anterior.isNull() && km < anterior.toLongLong())
        ui::interaction().message(kAtencao,
                                  QStringLiteral("Kilometragem atual menor que kilometragem anterior!"),
                                  ui::Icon::Warning);
    QSqlQuery outros = db::exec(
        QStringLiteral("select max(kilometragem) km, count(*) QT FROM pedido where placa=? and numped<>?"),
        {placa, numped});
    // The earlier maximum is rounded to four decimals before the comparison. The count makes a
    // plate with no other orders skip this warning.
    if (outros.next() && outros.value(1).toLongLong() > 0 &&
        std::round(outros.value(0).toDouble() * 10000) / 10000 > double(km))
        ui::interaction().message(kAtencao, QStringLiteral("Por favor, informar Kilometragem correta"),
                                  ui::Icon::Warning);
}

// Maps each field to its pedido column; anything unmatched gives an empty name.
QString OsEditorLogic::column(Field field) {
    switch (field) {
    case Field::Placa:
        return pedido::placa;
    case Field::Chassi:
        return pedido::numchassi;
    case Field::Marca:
        return pedido::Marca;
    case Field::Modelo:
        return pedido::modelo;
    case Field::Cor:
        return pedido::Cor;
    case Field::CodCli:
        return pedido::codcli;
    case Field::Km:
        return pedido::kilometragem;
    }
    return {};
}

// The plate looks in the orders' dash-free column and in cadveiculo, and UNION removes repeats.
// The other four fields each list the distinct non-blank values of their own column. Km and CodCli
// have no statement, so they never suggest.
QString OsEditorLogic::suggestionStatement(Field field) {
    switch (field) {
    case Field::Placa:
        return QStringLiteral(
            "select placa from pedido where placa_sem_traco like concat('%', ?, '%') and placa <>'' "
            "UNION select placa from cadveiculo where placa like concat('%', ?, '%') "
            "group by placa order by placa");
    case Field::Chassi:
    case Field::Marca:
    case Field::Modelo:
    case Field::Cor: {
        const QString c = column(field);
        // %1 is only ever a column name from column(); the typed text is always bound as a
        // parameter.
        return QStringLiteral(
                   "select %1 from pedido where %1 like concat('%', ?, '%') and %1 <>'' group by %1 "
                   "order by %1")
            .arg(c);
    }
    default:
        return {};
    }
}

std::optional<db::Statement> OsEditorLogic::suggestionQuery(Field field, const QString& text) const {
    const QString sql = suggestionStatement(field);
    // Nothing is suggested unless an order is loaded and it is being edited, new or existing.
    if (sql.isEmpty() || !m_order.isLoaded() ||
        (m_state != State::EditingNew && m_state != State::EditingExisting))
        return std::nullopt;
    // The plate's statement looks in two tables.
    const QString pattern = db::likeText(text);
    return db::Statement{sql, field == Field::Placa ? QVariantList{pattern, pattern} : QVariantList{pattern}};
}

QStringList OsEditorLogic::suggestions(Field field, const QString& text) const {
    const std::optional<db::Statement> sugestoes = suggestionQuery(field, text);
    if (!sugestoes)
        return {};
    QStringList result;
    QSqlQuery query = db::exec(sugestoes->sql, sugestoes->values);
    while (query.next())
        result << query.value(0).toString();
    return result;
}

QList<ui::ListItem> OsEditorLogic::formasPagamento() {
    return items(QStringLiteral("select * from cadformapagamento order by descricao"),
                 QStringLiteral("CodForma"), QStringLiteral("Descricao"));
}

QList<ui::ListItem> OsEditorLogic::condicoesPagamento() {
    return items(
        QStringLiteral("select * from cadmoeda where tipo in ('D','CH','CC','CD','DS','PR','DB','PX')  order "
                       "by moeda"),
        QStringLiteral("codmoeda"), QStringLiteral("moeda"));
}

// A fixed entry with code 0 stands for no warranty and sorts among the real descriptions.
QList<ui::ListItem> OsEditorLogic::tiposGarantia() {
    return items(
        QStringLiteral("select 0 codgarantia, '<< SEM GARANTIA >>' descricao union select codgarantia, "
                       "descricao from cadgarantia order by descricao"),
        QStringLiteral("codgarantia"), QStringLiteral("descricao"));
}

QList<ui::ListItem> OsEditorLogic::funcionarios() {
    // A fixed entry with code 0 stands for nobody; it is marked inactive ('N') and sorts among the
    // names.
    return items(
        QStringLiteral("select 0 codfunc, '<< NENHUM >>' nome ,'N' as ativo union select CODFUNC,NOME,ativo "
                       "from cadfunc  order by nome"),
        QStringLiteral("codfunc"), QStringLiteral("nome"), QStringLiteral("ativo"));
}

void OsEditorLogic::avisaFuncionarioInativo(const QString& tipo, const QVariant& codfunc) {
    // Code 0 is the "nobody" entry, so it never warns.
    if (codfunc.toLongLong() == 0)
        return;
    const QVariant ativo = db::scalar(QStringLiteral("select ativo from cadfunc where codfunc=?"), {codfunc});
    // A code with no cadfunc row reads as null, which is not Sim, so it warns as well.
    if (ativo.toString() == codes::Sim)
        return;
    // Any type other than Responsavel or Tecnico is named as the budget maker.
    const QString quem = tipo == codes::tecnico::Responsavel ? QStringLiteral("Responsável")
                         : tipo == codes::tecnico::Tecnico   ? QStringLiteral("Técnico")
                                                             : QStringLiteral("Orçamentista");
    ui::interaction().message(kAtencao, quem + QStringLiteral(" selecionado não está mais ativo"),
                              ui::Icon::Warning);
}

QList<QSqlRecord> OsEditorLogic::defeitos() const {
    return db::rows(
        db::exec(QStringLiteral("select * from problemaitens where numped=?"), {m_order.number()}));
}

QList<QSqlRecord> OsEditorLogic::obsMecanicos() const {
    // Returns exactly the same problemaitens rows as defeitos.
    return defeitos();
}

QList<QSqlRecord> OsEditorLogic::solicitacoesRecusadas() const {
    // Only refused requests (status 'R'), oldest first by date and then time.
    return db::rows(db::exec(
        QStringLiteral("select solicitacaoitens.usuario, solicitacaoitens.dtsolicitacao, "
                       "solicitacaoitens.hrsolicitacao, cadprod.descricao, cadprod.und, cadprod.ean13, "
                       "solicitacaoitens.qt, solicitacaoitens.ptabela, solicitacaoitens.obs "
                       "from solicitacaoitens, cadprod where solicitacaoitens.codprod = cadprod.codprod "
                       "and solicitacaoitens.numped=? and solicitacaoitens.status='R' "
                       "order by solicitacaoitens.dtsolicitacao, solicitacaoitens.hrsolicitacao"),
        {m_order.number()}));
}

QList<QSqlRecord> OsEditorLogic::profissionais(const QString& tipo) const {
    // The left join keeps a professional whose cadfunc row is gone, listed with a null name.
    return db::rows(db::exec(
        QStringLiteral("select  tecnicos.id, tecnicos.codfunc, tecnicos.tipo, tecnicos.numped  , "
                       "cadfunc.nome from tecnicos  left join cadfunc on tecnicos.codfunc = "
                       "cadfunc.codfunc where tecnicos.numped=? and tecnicos.tipo=? order by cadfunc.nome"),
        {m_order.number(), tipo}));
}

bool OsEditorLogic::inserirProfissional(const QVariant& codfunc, const QString& tipo) {
    // "<< NENHUM >>" or a blank drop-down is no one: a row for it would list a nameless professional.
    if (codfunc.toLongLong() == 0) {
        ui::interaction().message(kAtencao, QStringLiteral("Selecione o profissional antes de inserir"),
                                  ui::Icon::Warning);
        return false;
    }
    db::exec(QStringLiteral("insert into tecnicos set codfunc=?,tipo=?,numped=?"),
             {codfunc, tipo, m_order.number()});
    return true;
}

void OsEditorLogic::excluirProfissional(const QVariant& id) {
    db::exec(QStringLiteral("delete from tecnicos where id=?"), {id});
}

bool OsEditorLogic::agendarProximoServico() {
    // With a customer the scheduling goes on. Without one the user is warned, and a new order is
    // started only when Novo is allowed, meaning nothing is being typed.
    if (m_order.customerExists(false))
        return true;
    ui::interaction().message(QStringLiteral("Atenção!"),
                              QStringLiteral("Informe um cliente antes de prosseguir!"), ui::Icon::Warning);
    // Starting an order from here must not abandon the one being typed.
    if (isEnabled(Control::Novo))
        novo();
    return false;
}

QList<QSqlRecord> OsEditorLogic::itens() const {
    // The list depends on whether the order was created in this window.
    return m_order.itens(m_novo == 1);
}

void OsEditorLogic::selecionaItem(const QVariant& codprod) {
    // Marks the chosen line for rewriting by the defect window.
    m_estouEditando = true;
    const bool produto = db::exec(QStringLiteral("select 1 from cadprod where codprod=?"), {codprod}).next();
    // The item list is locked only when the code is a product and a customer is loaded.
    if (produto && !m_order.customer().isEmpty())
        m_itemGridLocked = true;
}

bool OsEditorLogic::podeExcluirItem() const {
    // Lines of an order made in this window were never given to the workshop: anyone may take them out.
    if (m_novo != 0)
        return true;
    QSqlQuery usuario = db::exec(QStringLiteral("select * from cadusuario where codusur = ?"),
                                 {digits(core::session().CODUSUARIO)});
    // A user without a cadusuario row, or whose ExcluiItemPedido is anything other than Nao, may
    // remove lines.
    if (!usuario.next() || usuario.value(cadusuario::ExcluiItemPedido).toString() != codes::Nao)
        return true;
    ui::interaction().message(kAtencao, QStringLiteral("Usuario sem permissão para excluir itens"),
                              ui::Icon::Warning);
    return false;
}

void OsEditorLogic::excluirItem(const QSqlRecord& line) {
    const db::Action action(QStringLiteral("Excluir item da OS"));
    if (!podeExcluirItem())
        return;
    if (!ui::interaction().question(QStringLiteral("Pergunta"),
                                    QStringLiteral("Tem certeza de que quer excluir esse item?")))
        return;
    // Only orders that existed before this window opened them get a print cancellation for each
    // removed line.
    const bool existente = m_novo == 0;
    const qlonglong numped = m_order.number();
    bool removida = false;
    m_order.atomically([&] {
        // Captures the order number and flag by value, so the callback does not depend on the
        // editor's members while the removal runs.
        const auto cancelaImpressao = [numped, existente](const QSqlRecord& item) {
            if (existente) {
                db::exec(QStringLiteral(
                             "insert into imprimir set numped=?, codprod=?, impressao='N', qtde=?, CodBox=?, "
                             "TIPO='C'"),
                         {numped, item.value(pedidoitens::codprod), item.value(pedidoitens::qt),
                          item.value(pedidoitens::codbox)});
            }
        };
        removida = m_order.removeLinha(line.value(pedidoitens::coditem), cancelaImpressao);
        // The totals are rewritten in the same atomic unit, so they never disagree with the
        // remaining lines.
        m_order.gravaTotais();
    });
    // The order is reloaded whether or not the line was found. A line that was already gone is
    // reported only after that.
    m_order.refresh();
    if (!removida)
        ServiceOrder::avisaLinhaAusente();
}

void OsEditorLogic::TestaInventario(const QVariant& codprod) const {
    // m_aberto is set only by open in this file, so orders started with novo, and budgets, are
    // never checked.
    if (!m_aberto || m_order.isOrcamento())
        return;
    // For example, an order opened at 14:00 on a given day does not count an inventory updated at
    // 09:00 that same day, but does count one updated at 15:00.
    const QDateTime abertura(m_order.value(pedido::dtpedido).toDate(),
                             m_order.value(pedido::HrPedido).toTime());
    // Date and time together: an inventory of the opening day before the opening time does not count.
    const bool contado =
        db::exec(QStringLiteral("select cadinventario.codinvent from cadinventario, itensinventario "
                                "where itensinventario.codprod=? "
                                "and cadinventario.codinvent=itensinventario.codinvent "
                                "and cadinventario.dtatualiza>=? "
                                "and timestamp(cadinventario.dtatualiza, cadinventario.HrAtualiza) > ? "
                                "order by cadinventario.codinvent desc"),
                 {codprod, abertura.date(), abertura})
            .next();
    if (contado) {
        ui::interaction().message(
            kAtencao, QStringLiteral("Este produto está contido em um invetário. Não posso prosseguir."),
            ui::Icon::Warning);
        // ui::Abort ends whatever routine asked, after the user has been told.
        throw ui::Abort{};
    }
}

bool OsEditorLogic::podeAbrirDefeito() {
    // A row that can't be stored stops here: the defect would be filed for a customer the order lacks.
    m_order.post();
    if (!m_order.customerExists(true)) {
        ui::interaction().message(QStringLiteral("Abertura de OS"),
                                  QStringLiteral("Antes de Inserir o Item, informar Cliente"),
                                  ui::Icon::Information);
        Q_EMIT focusRequested(Field::CodCli);
        return false;
    }
    // A customer can pass the existence check and still have code 0, and that case is refused
    // separately.
    if (m_order.customerCode() == 0) {
        ui::interaction().message(kAtencao, QStringLiteral("Precisa selecionar um cliente"),
                                  ui::Icon::Warning);
        return false;
    }
    Q_EMIT suggestionsHidden();
    return true;
}

bool OsEditorLogic::pagamentoHabilitado() const {
    const QSqlRecord& cliente = m_order.customer();
    // Only a customer of sale type "T" whose order already has lines can have payment disabled.
    if (cliente.isEmpty() || cliente.value(cadcliente::tipovenda).toString() != QLatin1String("T") ||
        !m_order.hasLines())
        return true;
    // Only this order's own lines decide, not every order that ever sold such a part.
    return !db::exec(
                QStringLiteral("select 1 from pedidoitens, cadprod where pedidoitens.codprod=cadprod.codprod "
                               "and cadprod.codsecao=1 and pedidoitens.numped=? limit 1"),
                {m_order.number()})
                .next();
}

bool OsEditorLogic::descontoEspecialPermitido() const {
    // Novo is allowed only while no order is being typed, so that is exactly when the special
    // discount is refused.
    if (!isEnabled(Control::Novo))
        return true;
    ui::interaction().message(kAtencao,
                              QStringLiteral("Rotina somente pode ser acessada se tiver um pedido aberto"),
                              ui::Icon::Warning);
    return false;
}

} // namespace orders
