/*
 * Database work behind the window of one service order's parts requests. lista, dados and defeitos
 * are plain reads for display. status and atender read one request again just before it is
 * attended and warn when it was refused or answered already. sair, inside one transaction, claims
 * the defect's unprinted lines, replaces the defect's jobs in imprimir with them, and then marks
 * those jobs with impressao='N' for the bay printer's program.
 */
#include "monitor/Attendance.h"

#include "db/Codes.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "ui/Interaction.h"
#include "ui/TextHelpers.h"

#include <QSqlQuery>

namespace monitor::attendance {

QList<QSqlRecord> lista(qlonglong numped) {
    // Total is qt × ptabela computed in SQL. BOX and codcli come from subqueries and are NULL when
    // the bay or the order row is missing. Rows are sorted by request code.
    return db::rows(
        db::exec(QStringLiteral(
                     "select solicitacaoitens.dtsolicitacao, solicitacaoitens.hrsolicitacao, "
                     "problemaitens.descricao descricaoProblema, solicitacaoitens.codbox, "
                     "solicitacaoitens.codproblema, "
                     "solicitacaoitens.codusur, solicitacaoitens.usuario, solicitacaoitens.codprod, "
                     "cadprod.descricao, "
                     "cadprod.und, solicitacaoitens.qt, solicitacaoitens.ptabela, "
                     "solicitacaoitens.qt*solicitacaoitens.ptabela as Total, solicitacaoitens.hrApv, "
                     "solicitacaoitens.dtApv, "
                     "solicitacaoitens.usuarioApv, solicitacaoitens.codusurApv, solicitacaoitens.status, "
                     "cadprod.qtestoque, "
                     "(select cadbox.Descricao from cadbox where cadbox.codbox=solicitacaoitens.codbox) BOX, "
                     "solicitacaoitens.numped, "
                     "(select pedido.codcli from pedido where pedido.numped=solicitacaoitens.numped) codcli, "
                     "solicitacaoitens.codsolicitacao "
                     "from solicitacaoitens "
                     "left join problemaitens on problemaitens.codproblema=solicitacaoitens.codproblema "
                     "left join cadprod on cadprod.codprod=solicitacaoitens.codprod "
                     "where solicitacaoitens.numped=? order by solicitacaoitens.codsolicitacao"),
                 {numped}));
}

QSqlRecord dados(qlonglong numped) {
    // The grouping gives one row per order however many requests it has. Its box comes from
    // whichever request the grouping keeps.
    QSqlQuery query = db::exec(
        QStringLiteral(
            "select pedido.placa, pedido.modelo, pedido.numchassi, cadcliente.cliente, "
            "cadcliente.tel1 FONE1, cadcliente.tel2 FONE2, cadcliente.tel3 FONE3, "
            "CONCAT(cadcliente.endereco,', ',cadcliente.numero) endereco, "
            "CONCAT(cadcliente.cidade,'-',cadcliente.uf) cidade, pedido.marca, solicitacaoitens.numped, "
            "(select cadbox.Descricao from cadbox where cadbox.CodBox=solicitacaoitens.codbox) box "
            "from solicitacaoitens "
            "left join pedido on pedido.numped=solicitacaoitens.numped "
            "left join cadcliente on cadcliente.codcli=pedido.codcli "
            "WHERE solicitacaoitens.numped=? group by solicitacaoitens.numped"),
        {numped});
    // The query starts from solicitacaoitens, so an order without requests gives an empty record.
    return query.next() ? query.record() : QSqlRecord();
}

QList<QSqlRecord> defeitos(qlonglong numped) {
    return db::rows(db::exec(
        QStringLiteral("select * from problemaitens where numped=? order by codproblema desc"), {numped}));
}

QVariant status(qlonglong codsolicitacao) {
    QSqlQuery query = db::exec(QStringLiteral("select status from solicitacaoitens where codsolicitacao=?"),
                               {codsolicitacao});
    // A NULL status becomes a valid empty string, so it stays distinct from a request that is
    // gone, which gives an invalid value.
    return query.next() ? QVariant(query.value(0).toString()) : QVariant();
}

// A request that is gone gives Nada with no message. Any status other than refused or approved,
// empty included, gives Lancar.
Atender atender(qlonglong codsolicitacao) {
    const QVariant atual = status(codsolicitacao);
    if (!atual.isValid())
        return Atender::Nada;
    if (atual.toString() == codes::solicitacao::Recusada) {
        ui::interaction().message(QStringLiteral("Atenção"), QStringLiteral("Item RECUSADO PELO CLIENTE"),
                                  ui::Icon::Warning);
        return Atender::Recusada;
    }
    if (atual.toString() == codes::solicitacao::Aprovada) {
        ui::interaction().message(QStringLiteral("Atenção"), QStringLiteral("Item JÁ ATENDIDO"),
                                  ui::Icon::Warning);
        return Atender::Atendida;
    }
    return Atender::Lancar;
}

int sair(const QVariant& codproblema, qlonglong numped) {
    // Without a defect there is nothing to queue and the database is not touched.
    if (codproblema.isNull())
        return 0;
    const db::Action action(QStringLiteral("Fila de impressão do box"));
    db::Transaction transaction;
    // The defect locked: two windows leaving together queue one after the other.
    if (!db::exec(QStringLiteral("select codproblema from problemaitens where status='M' AND codproblema=? "
                                 "for update"),
                  {codproblema})
             .next())
        return 0;
    // The inner join with cadprod leaves out lines whose product no longer exists, so they are
    // never queued.
    const QList<QSqlRecord> linhas = db::rows(
        db::exec(QStringLiteral(
                     "select pedidoitens.coditem, pedidoitens.codprod, pedidoitens.qt, "
                     "(select cadbox.Descricao from cadbox where cadbox.CodBox=pedidoitens.codbox) nome_box "
                     "from pedidoitens join cadprod on cadprod.codprod=pedidoitens.codprod "
                     "where pedidoitens.codproblema=? and pedidoitens.numped=? order by pedidoitens.coditem"),
                 {codproblema, numped}));
    // Each line is claimed before its ticket is written, so it is queued once. A line as the editor
    // and the approval store it has never been printed: no mark at all counts as 'N'.
    QList<QSqlRecord> novas;
    for (const QSqlRecord& linha : linhas) {
        const QSqlQuery claim =
            db::exec(QStringLiteral("update pedidoitens set impresso='S' where coditem=? and ifnull(impresso, 'N')='N'"),
                     {linha.value(QStringLiteral("coditem"))});
        if (claim.numRowsAffected() == 1)
            novas << linha;
    }
    // A leave with nothing new to print keeps the queue as it is: clearing it would drop the
    // tickets another window has just queued.
    if (novas.isEmpty())
        return 0;
    // The bay printer's program reads the queue: the defect's earlier jobs are replaced by this one.
    db::exec(QStringLiteral("delete from imprimir where CodProblema=?"), {codproblema});
    for (const QSqlRecord& linha : novas) {
        // Each job carries the product, the quantity and the bay's name without accents. It is
        // written as 'O' and waits for the update below.
        db::exec(QStringLiteral("insert into imprimir set numped=?, codprod=?, impressao='O', qtde=?, Box=?, "
                                "CodProblema=?"),
                 {numped, linha.value(QStringLiteral("codprod")), linha.value(QStringLiteral("qt")),
                  ui::RetiraAcentuacao(linha.value(QStringLiteral("nome_box")).toString()), codproblema});
    }
    // Released to the printer only once the whole job is written.
    db::exec(QStringLiteral("update imprimir set impressao='N' where CodProblema=?"), {codproblema});
    transaction.commit();
    // The count covers only lines claimed by this call, never those printed before.
    return int(novas.size());
}

} // namespace monitor::attendance
