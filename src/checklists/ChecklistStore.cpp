#include "checklists/ChecklistStore.h"

#include "checklists/ChecklistItems.h"
#include "core/Session.h"
#include "db/Clock.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlQuery>
#include <QStringList>

namespace checklists {

namespace {

QSqlRecord firstRow(const QString& sql, const QVariantList& values) {
    QSqlQuery query = db::exec(sql, values);
    return query.next() ? query.record() : QSqlRecord();
}

// Fresh rows hold nulls in their markers; the window shows "X" for the first ones. Only this row
// is touched, so opening a checklist never locks anybody else's.
void normaliseMarkers(qlonglong codCheck) {
    QStringList sets;
    for (int i = 1; i <= kNormalisedMarkers; ++i)
        sets << QStringLiteral("%1=if(%1 is null or %1='', 'X', %1)").arg(markerColumn(i));
    db::exec(QStringLiteral("update checklist set ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" where CodCheck=?"),
             {codCheck});
}

qlonglong createOrFind(qlonglong numped) {
    db::Transaction transaction;
    // The order's row is the lock every workstation takes first: a second one waits here until the
    // first has committed its checklist, and then finds it. A named lock would hold on one server only.
    // An order deleted at another workstation gets no checklist of its own.
    if (!db::exec(QStringLiteral("select numped from pedido where numped=? for update"), {numped}).next())
        throw db::Error(QStringLiteral("A \"OS\" %1 não foi encontrada; ela pode ter sido excluída em outra "
                                       "estação.")
                            .arg(numped));
    QVariant code =
        db::scalar(QStringLiteral("select min(CodCheck) from checklist where numped=? for update"), {numped});
    if (code.isNull()) {
        const QDateTime now = db::clock().serverNow();
        const core::Session& session = core::session();
        const QSqlQuery insert =
            db::exec(QStringLiteral("insert into checklist (numped, dtchegada, hrchegada, codusur, usuario) "
                                    "values (?, ?, ?, ?, ?)"),
                     {numped, now, now, session.CODUSUARIO, session.USUARIO});
        code = insert.lastInsertId();
        // On a cluster the order-row lock does not hold across nodes: two creating this checklist
        // both write this row, and the later commit is refused (1213); its retry finds the checklist.
        db::exec(QStringLiteral("insert into checklist_pedido (numped, CodCheck) values (?, ?) "
                                "on duplicate key update CodCheck = values(CodCheck)"),
                 {numped, code});
    }
    normaliseMarkers(code.toLongLong());
    transaction.commit();
    return code.toLongLong();
}

} // namespace

qlonglong openChecklist(qlonglong numped) {
    for (int attempt = 1;; ++attempt) {
        try {
            return createOrFind(numped);
        } catch (const db::Error& error) {
            // A cluster refuses the second of two commits on one row: the whole action runs again.
            if (error.number() != QLatin1String("1213") || attempt == 3)
                throw;
        }
    }
}

qlonglong findChecklist(qlonglong numped) {
    return db::scalar(QStringLiteral("select min(CodCheck) from checklist where numped=?"), {numped})
        .toLongLong();
}

db::Statement headerStatement(qlonglong codCheck) {
    return {QStringLiteral(
                "select c.cliente, c.tel1, p.cor, p.placa, p.kilometragem, p.modelo, p.marca, p.numped "
                "from checklist k left join pedido p on k.numped = p.numped "
                "left join cadcliente c on c.codcli = p.codcli where k.CodCheck=?"),
            {codCheck}};
}

QSqlRecord readHeader(qlonglong codCheck) {
    const db::Statement statement = headerStatement(codCheck);
    return firstRow(statement.sql, statement.values);
}

QSqlRecord readChecklist(qlonglong codCheck) {
    return firstRow(QStringLiteral("select * from checklist where CodCheck=?"), {codCheck});
}

} // namespace checklists
