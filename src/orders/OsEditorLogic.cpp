#include "orders/OsEditorLogic.h"

#include "app/Session.h"
#include "db/Clock.h"
#include "db/Codes.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "orders/OrderTotals.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

namespace orders {

qlonglong PedidoAuteracao = 0;

namespace {

OsEditorLogic* openEditor = nullptr;

const QString kAtencao = QStringLiteral("Atenção");

QList<QSqlRecord> rows(QSqlQuery query) {
    QList<QSqlRecord> result;
    while (query.next())
        result << query.record();
    return result;
}

QList<ListItem> items(const QString& sql, const QString& codeColumn, const QString& textColumn,
                      const QString& ativoColumn = QString()) {
    QList<ListItem> result;
    QSqlQuery query = db::exec(sql);
    while (query.next()) {
        result << ListItem{query.value(codeColumn), query.value(textColumn).toString(),
                           ativoColumn.isEmpty() ? QString() : query.value(ativoColumn).toString()};
    }
    return result;
}

qlonglong digits(const QString& text) {
    return ui::SoNumeros(text).toLongLong();
}

} // namespace

OsEditorLogic::OsEditorLogic(QObject* parent)
    : QObject(parent), tblPedido(QStringLiteral("pedido"), QStringLiteral("numped")) {
    openEditor = this;
}

OsEditorLogic::~OsEditorLogic() {
    if (openEditor == this)
        openEditor = nullptr;
}

OsEditorLogic* OsEditorLogic::current() {
    return openEditor;
}

void OsEditorLogic::create() {
    db::exec(QStringLiteral("update pedido set coo=0 where coo is null;"));
    try {
        db::exec(QStringLiteral(
            "CREATE TABLE tecnicos (id INT AUTO_INCREMENT,   codfunc INT DEFAULT 0,   tipo CHAR(1) "
            "ASCII COMMENT 'T=tecnico, O=Orcamentista, R=Responsavel',   numped INT DEFAULT 0,  "
            "PRIMARY KEY (id)) ENGINE = MyISAM ROW_FORMAT = DEFAULT"));
    } catch (const db::Error&) {
        // The table is there already.
    }
    app::Session& s = app::session();
    if (digits(s.CODFILIAL) == 0)
        s.CODFILIAL = QStringLiteral("1");
    Novo = 0;
    if (PedidoAuteracao > 0) {
        loadOrder(PedidoAuteracao);
        setState(State::EditingExisting);
        loadCustomer(false);
    }
}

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
        case Control::DtPrevisao:
            // Only the first profile may move the promised date of an order already made.
            return app::session().CODPERFIL == QLatin1String("1");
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

void OsEditorLogic::loadOrder(qlonglong number) {
    tblPedido.load(number);
    numped = number;
    Q_EMIT orderChanged();
}

QString OsEditorLogic::codCliText() const {
    if (!tblPedido.isLoaded() || tblPedido.isNull(QStringLiteral("codcli")))
        return {};
    return tblPedido.text(QStringLiteral("codcli"));
}

qlonglong OsEditorLogic::customerCode() const {
    return digits(codCliText());
}

void OsEditorLogic::loadCustomer(bool withoutConsumer) {
    QSqlQuery query = db::exec(QStringLiteral("select * from cadcliente where codcli=?") +
                                   (withoutConsumer ? QStringLiteral(" and codcli<>1") : QString()),
                               {customerCode()});
    qryClientes = query.next() ? query.record() : QSqlRecord();
    Q_EMIT customerChanged();
}

void OsEditorLogic::setCodCliText(const QString& text) {
    if (!tblPedido.isLoaded())
        return;
    tblPedido.setValue(QStringLiteral("codcli"), text.isEmpty() ? QVariant() : QVariant(digits(text)));
    try {
        loadCustomer(true);
    } catch (const db::Error&) {
        // The panel just keeps what it showed.
    }
}

void OsEditorLogic::setTecnico(const QString& codfunc) {
    edtCodfunc = codfunc;
    QSqlQuery query = db::exec(QStringLiteral("select * from cadfunc where codfunc=? and recebecomissao='S'"),
                               {digits(codfunc)});
    qryFuncionario = query.next() ? query.record() : QSqlRecord();
    Q_EMIT technicianChanged();
}

void OsEditorLogic::setField(const QString& column, const QVariant& value) {
    if (tblPedido.isLoaded())
        tblPedido.setValue(column, value);
}

void OsEditorLogic::postIgnoringErrors() {
    try {
        tblPedido.post();
    } catch (const db::Error&) {
        // As the window always did: a failed post does not stop the save.
    }
}

void OsEditorLogic::novo() {
    const db::Action action(QStringLiteral("Nova OS"));
    Novo = 1;
    EstouEditando = false;
    for (const char* statement :
         {"alter table pedido add Foto2 varchar(100)", "alter table pedido add Foto varchar(100)",
          "alter table cadparametos add MaxDescPed double(10,2) default 0;",
          "alter table cadcliente add dtprimeiroservico date;"}) {
        try {
            db::exec(QString::fromLatin1(statement));
        } catch (const db::Error&) {
            // Installed already.
        }
    }
    QSqlQuery parametros = db::exec(QStringLiteral("select * from cadparametos"));
    const int dias =
        parametros.next() ? parametros.value(QStringLiteral("qtdediasentregaservico")).toInt() : 0;
    const QDate previsao = db::clock().serverNow().date().addDays(dias);

    const app::Session& s = app::session();
    QString sql =
        QStringLiteral("insert into pedido set  dtpedido=current_date,HrPedido=current_time,codusur=?"
                       ",tipoatendimento='I',tipopedido='I',vlliquido=0,osgarantia='N',Estatistica='S'"
                       ",dtprevisao=?,HrPrevEntrega=current_date,comanda=0,coo=0,CodMoeda=1,TipoOS='S'"
                       ",status='I',codfuncOrcamento=0,codfuncTecnico=0,codGarantia=0,AnoFabticacao=0"
                       ",codfunc=?");
    QVariantList values{s.CODUSUARIO, previsao, digits(s.CODFUNC)};
    const QList<ListItem> formas = formasPagamento();
    if (!formas.isEmpty()) {
        sql += QStringLiteral(",CodForma=?");
        values << formas.first().code;
    }
    // The row's own key, straight from the insert: two workstations of one user can't mix them up.
    const QSqlQuery insert = db::exec(sql, values);
    const qlonglong number = insert.lastInsertId().toLongLong();
    qryClientes = QSqlRecord();
    loadOrder(number);
    setTecnico(s.CODFUNC);
    setState(State::EditingNew);
    Q_EMIT customerChanged();
    Q_EMIT focusRequested(Field::Placa);
}

void OsEditorLogic::salvar() {
    const db::Action action(QStringLiteral("Salvar OS"));
    EstouEditando = false;
    postIgnoringErrors();
    if (tblPedido.text(QStringLiteral("status")) == codes::status::Aprovado &&
        tblPedido.text(QStringLiteral("tipopedido")) == codes::tipopedido::Orcamento) {
        tblPedido.setValue(QStringLiteral("status"), codes::status::Orcamento);
        tblPedido.post();
    }

    if (!db::exec(QStringLiteral("select * from cadcliente where codcli = ?"), {customerCode()}).next()) {
        ui::interaction().message(QStringLiteral("Abertura de OS"),
                                  QStringLiteral("Antes de Salvar por favor informar Cliente"),
                                  ui::Icon::Information);
        Q_EMIT focusRequested(Field::CodCli);
        return;
    }

    try {
        recalculaDescontoPorValor();
    } catch (const db::Error&) {
        // A discount that can't be recomputed leaves the stored one.
    }
    postIgnoringErrors();

    if (defeitos().isEmpty() && tblPedido.value(QStringLiteral("coo")).toInt() == 0) {
        ui::interaction().message(kAtencao, QStringLiteral("Não há DEFEITOS lançados nesta \"OS\" "),
                                  ui::Icon::Warning);
        return;
    }

    gravaTotaisAoSalvar();
    tblPedido.post();

    if (!ui::interaction().question(kAtencao, QStringLiteral("Tem certeza de que quer encerrar essa OS?")))
        return;

    const bool orcamento = tblPedido.text(QStringLiteral("tipopedido")) == codes::tipopedido::Orcamento;
    const bool semPosicao = tblPedido.value(QStringLiteral("Sequencia")).toLongLong() == 0;
    if (!orcamento && (Novo == 1 || (semPosicao && hasLines()))) {
        const QVariant next = db::scalar(
            QStringLiteral("select max(Sequencia)+1 Sequencia from pedido where tipoos='S' and numped<>?"),
            {numped});
        db::exec(QStringLiteral("update pedido set Sequencia=? where numped=?"),
                 {next.isNull() ? 0 : next.toLongLong(), numped});
        db::exec(QStringLiteral("update problemaitens set status='L' where numped=? and status='D'"),
                 {numped});
    } else {
        db::exec(QStringLiteral("update pedido set Sequencia=0 where numped=?"), {numped});
    }

    corrigeMultiplicacao();
    const qlonglong cliente = customerCode();
    db::exec(QStringLiteral("update cadcliente set dtultvisita=current_date where codcli=?"), {cliente});
    tblPedido.setValue(QStringLiteral("tecnico"),
                       edtCodfunc.isEmpty() ? QVariant() : QVariant(digits(edtCodfunc)));
    loadCustomer(false);
    db::exec(QStringLiteral("update cadcliente set dtprimeiroservico=current_date where codcli=? and "
                            "dtprimeiroservico is null"),
             {cliente});
    tblPedido.post();
    db::exec(
        QStringLiteral("update pedido set codcli=? ,HrSaida = CURRENT_TIMESTAMP where numped = ? and hrsaida "
                       "is null"),
        {cliente, numped});
    QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
    app::session().qryEmpresa = empresa.next() ? empresa.record() : QSqlRecord();
    tblPedido.refresh();
    setState(State::IdleAfterSave);
    Q_EMIT orderChanged();
}

void OsEditorLogic::cancelar() {
    const db::Action action(QStringLiteral("Cancelar OS"));
    if (!ui::interaction().question(kAtencao, QStringLiteral("Tem certeza de que quer cancelar o pedido?")))
        return;
    QSqlQuery pedido = db::exec(QStringLiteral("Select * from pedido where numped=?"), {numped});
    if (pedido.next() && !pedido.value(QStringLiteral("dtfatura")).isNull()) {
        ui::interaction().message(kAtencao, QStringLiteral("Pedido já faturado no caixa"), ui::Icon::Warning);
        return;
    }
    {
        db::Transaction transaction;
        QSqlQuery linhas = db::exec(QStringLiteral("Select * from pedidoitens where numped=?"), {numped});
        while (linhas.next()) {
            devolveEstoque(linhas.value(QStringLiteral("codprod")),
                           linhas.value(QStringLiteral("qt")).toDouble());
            db::exec(QStringLiteral("delete FROM pedidoitens  where coditem=?"),
                     {linhas.value(QStringLiteral("coditem"))});
        }
        db::exec(QStringLiteral("delete FROM pedido  where numped=?"), {numped});
        transaction.commit();
    }
    tblPedido.clear();
    qryClientes = QSqlRecord();
    setState(State::Idle);
    Q_EMIT orderChanged();
    Q_EMIT customerChanged();
    ui::interaction().message(kAtencao, QStringLiteral("\"OS\" excluída com sucesso"), ui::Icon::Information);
}

void OsEditorLogic::sair() {
    tblPedido.clear();
    PedidoAuteracao = 0;
    Q_EMIT closeRequested();
}

void OsEditorLogic::ProcuraCliente() {
    loadCustomer(true);
    // An empty code opens the search once; the code as typed could match nobody either.
    if (codCliText().isEmpty() || qryClientes.isEmpty()) {
        Q_EMIT customerSearchRequested();
        if (codCliText().isEmpty())
            return;
    }
    const QList<QSqlRecord> veiculos = rows(db::exec(vehiclesStatement(), {customerCode()}));
    if (veiculos.size() > 1 && ProcuraPlaca == 1) {
        Q_EMIT vehiclePickerRequested();
    } else if (veiculos.size() == 1) {
        copia(veiculos.first(), {"placa", "modelo", "ano", "Marca", "Cor", "AnoFabticacao", "numchassi"});
        Q_EMIT orderChanged();
    }
    ProcuraPlaca = 1;
    Q_EMIT suggestionsHidden();
}

QString OsEditorLogic::vehiclesStatement() {
    return QStringLiteral(
        "select  placa,marca,modelo,ano,cor,AnoFabticacao,numchassi "
        " from pedido where (placa is not null or marca is not null) and codcli=? GROUP BY placa "
        "order by marca");
}

void OsEditorLogic::copia(const QSqlRecord& from, std::initializer_list<const char*> columns) {
    for (const char* column : columns)
        tblPedido.setValue(QString::fromLatin1(column), from.value(QString::fromLatin1(column)));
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
                 {tblPedido.text(QStringLiteral("placa"))});
    if (!query.next()) {
        if (customerCode() == 0) {
            ui::interaction().message(kAtencao, QStringLiteral("Essa placa não está vinculada a um cliente!"),
                                      ui::Icon::Warning);
            Q_EMIT customerSearchRequested();
        }
        return;
    }
    copia(query.record(), {"Marca", "modelo", "ano", "Cor", "codcli", "numchassi", "AnoFabticacao"});
    loadCustomer(false);
    Q_EMIT orderChanged();
    Q_EMIT focusRequested(Field::Km);
}

void OsEditorLogic::procuraChassi() {
    QSqlQuery query =
        db::exec(QStringLiteral(
                     "select pedido.dtpedido,pedido.numped, cadcliente.codcli, pedido.Marca, pedido.modelo, "
                     "pedido.ano, pedido.Cor, pedido.placa from pedido, cadcliente "
                     "where pedido.codcli = cadcliente.codcli and pedido.numchassi = ? "
                     "order by dtpedido desc, numped desc limit 1"),
                 {tblPedido.text(QStringLiteral("numchassi")).trimmed()});
    const bool found = query.next();
    const bool customerShown = !qryClientes.isEmpty();
    if (!found && (customerCode() == 0 || !customerShown)) {
        ui::interaction().message(kAtencao, QStringLiteral("Esse chassi não está vinculada a um cliente!"),
                                  ui::Icon::Warning);
        Q_EMIT customerSearchRequested();
    }
    if ((!qryClientes.isEmpty() && customerCode() != 0) || !found)
        return;
    if (codCliText() == query.value(QStringLiteral("codcli")).toString())
        return;
    if (!ui::interaction().question(
            kAtencao, QStringLiteral("Cliente diferente para o CHASSI informado. Deseja substituir?")))
        return;
    copia(query.record(), {"Marca", "modelo", "ano", "Cor", "codcli"});
    loadCustomer(false);
    Q_EMIT orderChanged();
}

void OsEditorLogic::checaKilometragem(const QString& typed) {
    bool ok = false;
    const qlonglong reading = typed.trimmed().toLongLong(&ok);
    const qlonglong km = ok ? reading : 0; // a reading that is not a number counts as 0
    const QString placa = tblPedido.text(QStringLiteral("placa"));
    const QVariant anterior = db::scalar(
        QStringLiteral("select max(kilometragem) as km from pedido where placa = ? and numped <> ?"),
        {placa, numped});
    if (!anterior.isNull() && km < anterior.toLongLong())
        ui::interaction().message(kAtencao,
                                  QStringLiteral("Kilometragem atual menor que kilometragem anterior!"),
                                  ui::Icon::Warning);
    QSqlQuery outros = db::exec(
        QStringLiteral("select max(kilometragem) km, count(*) QT FROM pedido where placa=? and numped<>?"),
        {placa, numped});
    if (outros.next() && outros.value(1).toLongLong() > 0 &&
        std::round(outros.value(0).toDouble() * 10000) / 10000 > double(km))
        ui::interaction().message(kAtencao, QStringLiteral("Por favor, informar Kilometragem correta"),
                                  ui::Icon::Warning);
}

QString OsEditorLogic::column(Field field) {
    switch (field) {
    case Field::Placa:
        return QStringLiteral("placa");
    case Field::Chassi:
        return QStringLiteral("numchassi");
    case Field::Marca:
        return QStringLiteral("Marca");
    case Field::Modelo:
        return QStringLiteral("modelo");
    case Field::Cor:
        return QStringLiteral("cor");
    case Field::CodCli:
        return QStringLiteral("codcli");
    case Field::Km:
        return QStringLiteral("kilometragem");
    }
    return {};
}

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
        return QStringLiteral(
                   "select %1 from pedido where %1 like concat('%', ?, '%') and %1 <>'' group by %1 "
                   "order by %1")
            .arg(c);
    }
    default:
        return {};
    }
}

std::optional<OsEditorLogic::Query> OsEditorLogic::suggestionQuery(Field field, const QString& text) const {
    const QString sql = suggestionStatement(field);
    if (sql.isEmpty() || !tblPedido.isLoaded() ||
        (m_state != State::EditingNew && m_state != State::EditingExisting))
        return std::nullopt;
    // The plate's statement looks in two tables.
    return Query{sql, field == Field::Placa ? QVariantList{text, text} : QVariantList{text}};
}

QStringList OsEditorLogic::suggestions(Field field, const QString& text) const {
    const std::optional<Query> sugestoes = suggestionQuery(field, text);
    if (!sugestoes)
        return {};
    QStringList result;
    QSqlQuery query = db::exec(sugestoes->sql, sugestoes->values);
    while (query.next())
        result << query.value(0).toString();
    return result;
}

QList<ListItem> OsEditorLogic::formasPagamento() {
    return items(QStringLiteral("select * from cadformapagamento order by descricao"),
                 QStringLiteral("CodForma"), QStringLiteral("Descricao"));
}

QList<ListItem> OsEditorLogic::condicoesPagamento() {
    return items(
        QStringLiteral("select * from cadmoeda where tipo in ('D','CH','CC','CD','DS','PR','DB','PX')  order "
                       "by moeda"),
        QStringLiteral("codmoeda"), QStringLiteral("moeda"));
}

QList<ListItem> OsEditorLogic::tiposGarantia() {
    return items(
        QStringLiteral("select 0 codgarantia, '<< SEM GARANTIA >>' descricao union select codgarantia, "
                       "descricao from cadgarantia order by descricao"),
        QStringLiteral("codgarantia"), QStringLiteral("descricao"));
}

QList<ListItem> OsEditorLogic::funcionarios() {
    return items(
        QStringLiteral("select 0 codfunc, '<< NENHUM >>' nome ,'N' as ativo union select CODFUNC,NOME,ativo "
                       "from cadfunc  order by nome"),
        QStringLiteral("codfunc"), QStringLiteral("nome"), QStringLiteral("ativo"));
}

void OsEditorLogic::avisaFuncionarioInativo(const QString& tipo, const QVariant& codfunc) {
    if (codfunc.toLongLong() == 0)
        return;
    const QVariant ativo = db::scalar(QStringLiteral("select ativo from cadfunc where codfunc=?"), {codfunc});
    if (ativo.toString() == codes::Sim)
        return;
    const QString quem = tipo == codes::tecnico::Responsavel ? QStringLiteral("Responsável")
                         : tipo == codes::tecnico::Tecnico   ? QStringLiteral("Técnico")
                                                             : QStringLiteral("Orçamentista");
    ui::interaction().message(kAtencao, quem + QStringLiteral(" selecionado não está mais ativo"),
                              ui::Icon::Warning);
}

QList<QSqlRecord> OsEditorLogic::defeitos() const {
    return rows(db::exec(QStringLiteral("select * from problemaitens where numped=?"), {numped}));
}

QList<QSqlRecord> OsEditorLogic::obsMecanicos() const {
    return defeitos();
}

QList<QSqlRecord> OsEditorLogic::solicitacoesRecusadas() const {
    return rows(db::exec(
        QStringLiteral("select solicitacaoitens.usuario, solicitacaoitens.dtsolicitacao, "
                       "solicitacaoitens.hrsolicitacao, cadprod.descricao, cadprod.und, cadprod.ean13, "
                       "solicitacaoitens.qt, solicitacaoitens.ptabela, solicitacaoitens.obs "
                       "from solicitacaoitens, cadprod where solicitacaoitens.codprod = cadprod.codprod "
                       "and solicitacaoitens.numped=? and solicitacaoitens.status='R' "
                       "order by solicitacaoitens.dtsolicitacao, solicitacaoitens.hrsolicitacao"),
        {numped}));
}

QList<QSqlRecord> OsEditorLogic::profissionais(const QString& tipo) const {
    return rows(db::exec(
        QStringLiteral("select  tecnicos.id, tecnicos.codfunc, tecnicos.tipo, tecnicos.numped  , "
                       "cadfunc.nome from tecnicos  left join cadfunc on tecnicos.codfunc = "
                       "cadfunc.codfunc where tecnicos.numped=? and tecnicos.tipo=? order by cadfunc.nome"),
        {numped, tipo}));
}

void OsEditorLogic::inserirProfissional(const QVariant& codfunc, const QString& tipo) {
    db::exec(QStringLiteral("insert into tecnicos set codfunc=?,tipo=?,numped=?"), {codfunc, tipo, numped});
}

void OsEditorLogic::excluirProfissional(const QVariant& id) {
    db::exec(QStringLiteral("delete from tecnicos where id=?"), {id});
}

std::optional<OsEditorLogic::Query> OsEditorLogic::historicoVeiculo() const {
    const QString placa = tblPedido.text(QStringLiteral("placa"));
    const QString chassi = tblPedido.text(QStringLiteral("numchassi"));
    auto hasDigit = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    };
    const QString select = QStringLiteral(
        " select pedido.dtpedido, pedido.numped, pedido.HrPedido, cadcliente.codcli, cadcliente.cliente, "
        "pedido.kilometragem, pedido.placa, pedido.numchassi, cadfunc.nome, pedido.Cor, pedido.modelo, "
        "pedido.ano, "
        "pedido.Marca, 'NOVO' sistema");
    const QString joins =
        QStringLiteral(" from pedido left join cadcliente on pedido.codcli = cadcliente.codcli "
                       "left join cadfunc on pedido.codfunc = cadfunc.codfunc");
    if (hasDigit(placa)) {
        return Query{
            select +
                QStringLiteral(", (select cadfunc.nome from cadfunc where cadfunc.codfunc=pedido.codfunc) "
                               "Responsavel, (select cadfunc.nome from cadfunc where "
                               "cadfunc.codfunc=pedido.codfuncTecnico) Tecnico, (select cadfunc.nome from "
                               "cadfunc where cadfunc.codfunc=pedido.codfuncOrcamento) Orcamentista") +
                joins + QStringLiteral(" where pedido.placa_sem_traco = ? order by dtpedido desc"),
            {placa}};
    }
    if (hasDigit(chassi))
        return Query{
            select + joins +
                QStringLiteral(" where REPLACE(pedido.numchassi,'-', '') = ? order by dtpedido desc"),
            {chassi}};
    return std::nullopt;
}

bool OsEditorLogic::agendarProximoServico() {
    if (db::exec(QStringLiteral("select * from cadcliente where codcli=?"), {customerCode()}).next())
        return true;
    ui::interaction().message(QStringLiteral("Atenção!"),
                              QStringLiteral("Informe um cliente antes de prosseguir!"), ui::Icon::Warning);
    // Starting an order from here must not abandon the one being typed.
    if (isEnabled(Control::Novo))
        novo();
    return false;
}

QList<QSqlRecord> OsEditorLogic::itens() const {
    // A line whose employee left the registry still shows (with a blank name): it counts in the totals.
    const QString perdesc = Novo == 1
                                ? QStringLiteral("round(((pedidoitens.ptabela-pedidoitens.punit)*100)/"
                                                 "pedidoitens.ptabela,2) perdesc")
                                : QStringLiteral("ifnull(round(((pedidoitens.ptabela-pedidoitens.punit)*100)/"
                                                 "pedidoitens.ptabela,2),0) perdesc");
    return rows(db::exec(
        QStringLiteral("SELECT cadprod.referencia, pedidoitens.numped, pedidoitens.codprod, cadprod.und, ") +
            perdesc +
            QStringLiteral(", cadprod.descricao, cadprod.revenda, cadprod.codfabricante, cadprod.ean13, "
                           "pedidoitens.qt, pedidoitens.punit, pedidoitens.vldesc, pedidoitens.coditem, "
                           "pedidoitens.vlliq, pedidoitens.ptabela, pedidoitens.codproblema, "
                           "ifnull(pedidoitens.codfunc, 0) codfunc, ifnull(cadfunc.nome, ' ') nome "
                           "FROM pedidoitens join cadprod on cadprod.codprod = pedidoitens.codprod "
                           "left join cadfunc on cadfunc.codfunc = pedidoitens.codfunc "
                           "WHERE pedidoitens.numped = ? order by pedidoitens.coditem"),
        {numped}));
}

void OsEditorLogic::selecionaItem(const QVariant& codprod) {
    EstouEditando = true;
    QSqlQuery produto = db::exec(QStringLiteral("select * from cadprod where codprod=?"), {codprod});
    qryProduto = produto.next() ? produto.record() : QSqlRecord();
    if (!qryProduto.isEmpty() && !qryClientes.isEmpty())
        itemGridLocked = true;
}

void OsEditorLogic::excluirItem(const QSqlRecord& line) {
    const db::Action action(QStringLiteral("Excluir item da OS"));
    QSqlQuery usuario = db::exec(QStringLiteral("select * from cadusuario where codusur = ?"),
                                 {digits(app::session().CODUSUARIO)});
    const bool podeExcluir =
        !usuario.next() || usuario.value(QStringLiteral("ExcluiItemPedido")).toString() != codes::Nao;
    if (Novo == 0 && !podeExcluir) {
        ui::interaction().message(kAtencao, QStringLiteral("Usuario sem permissão para excluir itens"),
                                  ui::Icon::Warning);
        return;
    }
    if (!ui::interaction().question(QStringLiteral("Pergunta"),
                                    QStringLiteral("Tem certeza de que quer excluir esse item?")))
        return;
    const bool existente = Novo == 0;
    removeLinha(line.value(QStringLiteral("coditem")), [this, existente](const QSqlRecord& item) {
        if (existente) {
            db::exec(QStringLiteral(
                         "insert into imprimir set numped=?, codprod=?, impressao='N', qtde=?, CodBox=?, "
                         "TIPO='C'"),
                     {numped, item.value(QStringLiteral("codprod")), item.value(QStringLiteral("qt")),
                      item.value(QStringLiteral("codbox"))});
        }
    });
    gravaTotais();
    tblPedido.refresh();
    Q_EMIT orderChanged();
}

void OsEditorLogic::removeLinha(const QVariant& coditem,
                                const std::function<void(const QSqlRecord& item)>& cancelaImpressao) const {
    db::Transaction transaction;
    QSqlQuery item = db::exec(
        QStringLiteral("select codbox, impresso, codprod, qt from pedidoitens where coditem=?"), {coditem});
    if (!item.next())
        return;
    if (item.value(QStringLiteral("impresso")).toString() == codes::Sim)
        cancelaImpressao(item.record());
    db::exec(QStringLiteral("delete from pedidoitens where coditem=?"), {coditem});
    devolveEstoque(item.value(QStringLiteral("codprod")), item.value(QStringLiteral("qt")).toDouble());
    transaction.commit();
}

bool OsEditorLogic::isOrcamento() const {
    return tblPedido.isLoaded() &&
           tblPedido.text(QStringLiteral("tipopedido")) == codes::tipopedido::Orcamento;
}

void OsEditorLogic::tiraEstoque(const QVariant& codprod, double qt) const {
    if (!isOrcamento() && qt != 0)
        db::exec(QStringLiteral("update cadprod set qtestoque=qtestoque-? where codprod=? and revenda='S'"),
                 {qt, codprod});
}

void OsEditorLogic::devolveEstoque(const QVariant& codprod, double qt) const {
    tiraEstoque(codprod, -qt);
}

QVariant OsEditorLogic::problemaDoItem(const QVariant& coditem) const {
    return db::scalar(QStringLiteral("SELECT  CODPROBLEMA FROM PEDIDOITENS WHERE CODITEM=?"), {coditem});
}

void OsEditorLogic::TestaInventario(const QVariant& codprod) const {
    if (PedidoAuteracao <= 0 || isOrcamento())
        return;
    const QDateTime abertura(tblPedido.value(QStringLiteral("dtpedido")).toDate(),
                             tblPedido.value(QStringLiteral("HrPedido")).toTime());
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
        throw ui::Abort{};
    }
}

bool OsEditorLogic::podeAbrirDefeito() {
    postIgnoringErrors();
    if (!db::exec(QStringLiteral("select * from cadcliente where codcli = ? and codcli<>1"), {customerCode()})
             .next()) {
        ui::interaction().message(QStringLiteral("Abertura de OS"),
                                  QStringLiteral("Antes de Inserir o Item, informar Cliente"),
                                  ui::Icon::Information);
        Q_EMIT focusRequested(Field::CodCli);
        return false;
    }
    if (customerCode() == 0) {
        ui::interaction().message(kAtencao, QStringLiteral("Precisa selecionar um cliente"),
                                  ui::Icon::Warning);
        return false;
    }
    Q_EMIT suggestionsHidden();
    return true;
}

OrderTotals OsEditorLogic::totais(OrderTotals::Scope scope) const {
    return numped > 0 ? OrderTotals::read(numped, scope) : OrderTotals{};
}

double OsEditorLogic::maximoDesconto() const {
    QSqlQuery parametros = db::exec(QStringLiteral("select * from cadparametos"));
    return parametros.next() ? parametros.value(QStringLiteral("MaxDescPed")).toDouble() : 0;
}

void OsEditorLogic::recalculaDescontoPorPercentual() {
    const double maxDesc = maximoDesconto();
    if (tblPedido.isNull(QStringLiteral("percdesconto")))
        tblPedido.setValue(QStringLiteral("percdesconto"), 0);
    if (OrderTotals::read(numped).TotalLiquido == 0)
        return;
    tblPedido.post();
    if (maxDesc > 0 && tblPedido.value(QStringLiteral("percdesconto")).toDouble() > maxDesc) {
        ui::interaction().message(kAtencao, QStringLiteral("Máximo desconto permitido atingido"),
                                  ui::Icon::Warning);
        tblPedido.setValue(QStringLiteral("percdesconto"), 0);
        tblPedido.post();
    }
    db::exec(QStringLiteral("update pedido set vldesconto=((?/100)*vltotal) where numped=?"),
             {tblPedido.value(QStringLiteral("percdesconto")).toDouble(), numped});
    const OrderTotals totals = OrderTotals::read(numped);
    db::exec(QStringLiteral("update pedido set percdesconto=round ((?)*100/?,2) where numped=?"),
             {totals.Desconto, totals.TotalReal, numped});
    QSqlQuery back =
        db::exec(QStringLiteral("select percdesconto, vldesconto from pedido where numped=?"), {numped});
    back.next();
    tblPedido.refresh();
    gravaTotais();
    Q_EMIT orderChanged();
}

bool OsEditorLogic::pagamentoHabilitado() const {
    if (qryClientes.isEmpty() ||
        qryClientes.value(QStringLiteral("tipovenda")).toString() != QLatin1String("T") || !hasLines())
        return true;
    // Only this order's own lines decide, not every order that ever sold such a part.
    return !db::exec(
                QStringLiteral("select 1 from pedidoitens, cadprod where pedidoitens.codprod=cadprod.codprod "
                               "and cadprod.codsecao=1 and pedidoitens.numped=? limit 1"),
                {numped})
                .next();
}

bool OsEditorLogic::descontoEspecialPermitido() const {
    if (!isEnabled(Control::Novo))
        return true;
    ui::interaction().message(kAtencao,
                              QStringLiteral("Rotina somente pode ser acessada se tiver um pedido aberto"),
                              ui::Icon::Warning);
    return false;
}

bool OsEditorLogic::hasLines() const {
    return db::exec(QStringLiteral("select 1 from pedidoitens where numped=? limit 1"), {numped}).next();
}

void OsEditorLogic::recalculaDescontoPorValor() {
    const double maxDesc = maximoDesconto();
    if (tblPedido.isNull(QStringLiteral("vldesconto")))
        tblPedido.setValue(QStringLiteral("vldesconto"), 0);
    if (OrderTotals::read(numped).TotalLiquido == 0)
        return;
    tblPedido.post();
    OrderTotals totals = OrderTotals::read(numped);
    // The limit applies to the percentage this value makes, not the one of the previous change.
    const double percentual = totals.TotalReal != 0 ? totals.Desconto * 100 / totals.TotalReal : 0;
    if (maxDesc > 0 && percentual > maxDesc) {
        ui::interaction().message(kAtencao, QStringLiteral("Máximo desconto permitido atingido"),
                                  ui::Icon::Warning);
        tblPedido.setValue(QStringLiteral("percdesconto"), 0);
        tblPedido.setValue(QStringLiteral("vldesconto"), 0);
        tblPedido.post();
        totals = OrderTotals::read(numped);
    }
    db::exec(QStringLiteral("update pedido set percdesconto=round ((?)*100/?,2) where numped=?"),
             {totals.Desconto, totals.TotalReal, numped});
    tblPedido.setValue(
        QStringLiteral("percdesconto"),
        db::scalar(QStringLiteral("select percdesconto from pedido where numped=?"), {numped}));
    gravaTotais();
}

void OsEditorLogic::gravaTotais() {
    const OrderTotals t = OrderTotals::read(numped);
    // Percentages over a net total of 0 are stored as null, as the database computes them.
    const auto percent = [&t](double part) {
        return t.TotalLiquido != 0 ? QVariant(part * 100 / t.TotalLiquido)
                                   : QVariant(QMetaType(QMetaType::Double));
    };
    tblPedido.setValue(QStringLiteral("vltotal"), t.TotalReal);
    tblPedido.setValue(QStringLiteral("vlliquido"), t.TotalLiquido);
    tblPedido.setValue(QStringLiteral("vldesconto"), t.Desconto);
    tblPedido.setValue(QStringLiteral("vlcusto"), t.vlcusto);
    tblPedido.setValue(QStringLiteral("vlcomissao"), t.vlcomissao);
    tblPedido.setValue(QStringLiteral("PercComiss"), percent(t.vlcomissao));
    tblPedido.setValue(QStringLiteral("perlucro"), t.PERLUCRO);
    tblPedido.setValue(QStringLiteral("perlucroreal"), percent(t.TotalLiquido - t.VLPCUSTOVENDAREAL));
    tblPedido.setValue(QStringLiteral("vlpcustovenda"), t.VLPCUSTOVENDA);
    tblPedido.setValue(QStringLiteral("vlpcustovendareal"), t.VLPCUSTOVENDAREAL);
    tblPedido.post();
}

void OsEditorLogic::corrigeMultiplicacao() {
    db::exec(QStringLiteral("update pedidoitens set  vlliq= qt*punit, vlorigin= qt*punit where numped=?"),
             {numped});
}

void OsEditorLogic::gravaTotaisAoSalvar() {
    const OrderTotals t = OrderTotals::read(numped);
    tblPedido.setValue(QStringLiteral("vltotal"), t.TotalReal);
    tblPedido.setValue(QStringLiteral("vlliquido"), t.TotalLiquido);
    tblPedido.setValue(QStringLiteral("vldesconto"), t.Desconto);
    tblPedido.setValue(QStringLiteral("vlcusto"), t.vlcusto);
    tblPedido.setValue(QStringLiteral("vlcomissao"), t.vlcomissao);
    double percComiss = 0, perlucro = 0, perlucroreal = 0, custoVenda = 0, custoVendaReal = 0;
    if (t.TotalReal > 0) {
        percComiss = t.TotalLiquido != 0 ? t.vlcomissao * 100 / t.TotalLiquido : 0;
        perlucro = t.PERLUCRO;
        perlucroreal =
            t.TotalLiquido != 0 ? (t.TotalLiquido - t.VLPCUSTOVENDAREAL) * 100 / t.TotalLiquido : 0;
        custoVenda = t.VLPCUSTOVENDA;
        custoVendaReal = t.VLPCUSTOVENDAREAL;
    }
    tblPedido.setValue(QStringLiteral("PercComiss"), percComiss);
    tblPedido.setValue(QStringLiteral("perlucro"), perlucro);
    tblPedido.setValue(QStringLiteral("perlucroreal"), perlucroreal);
    tblPedido.setValue(QStringLiteral("vlpcustovenda"), custoVenda);
    tblPedido.setValue(QStringLiteral("vlpcustovendareal"), custoVendaReal);
}

} // namespace orders
