#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace monitor {

// The parts requests of one service order and what leaving their window queues for the bay
// printer, without widgets. Each throws db::Error.
namespace attendance {

// Every request of the order, pending, attended or refused; a request whose defect or product
// was deleted is listed too, so it can still be answered.
QList<QSqlRecord> lista(qlonglong numped);
// The vehicle and the customer of the order, for the window's header; empty when it has no request.
QSqlRecord dados(qlonglong numped);
// The order's defects, the newest first, with the mechanics' notes.
QList<QSqlRecord> defeitos(qlonglong numped);
// The request's status as stored now; an invalid value when it is gone.
QVariant status(qlonglong codsolicitacao);

// What attending a request leads to.
enum class Atender { Nada, Recusada, Atendida, Lancar };
// Reads the request again and tells the user when it was answered already.
Atender atender(qlonglong codsolicitacao);

// "Sair [ESC]": when the defect is under repair, its lines not yet printed are queued for the bay
// printer, each line once even when two windows leave together. Returns how many were queued.
int sair(const QVariant& codproblema, qlonglong numped);

} // namespace attendance
} // namespace monitor
