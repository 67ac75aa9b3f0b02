#pragma once

#include <QList>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <random>

namespace load {

// What every workstation of a run shares: the products they fight over and where the orders made
// during the run start.
struct Shared {
    QList<qlonglong> produtos; // merchandise and services, a small set so that lines collide
    QList<qlonglong> clientes;
    QStringList placas;
    qlonglong primeiroPedido = 0; // orders numbered from here on were made by the run
    QStringList somente;          // only these actions (all when empty), to narrow a fault down
};

// One counter of the workshop, driving the program's logic (no windows) through random actions on
// its own connection. Every outcome is written as a line of its journal:
//   ok ACTION KEY          the action reported success (KEY: its order, request or appointment)
//   recusa ACTION KEY TEXT the program refused it with a message (a collision, a rule)
//   falha ACTION KEY TEXT  a database error reached the counter
//   violacao TEXT        an action's result does not match what it reported
//   reinicio ACTION      a cluster conflict (1213): the action ran again from its start
class Workstation {
public:
    Workstation(int id, quint32 seed, Shared shared, QTextStream& journal);

    // Runs random actions until the count is done or the seconds are up, then saves every order it
    // still has open, as a counter does at the end of the day.
    void run(int actions, int seconds);

private:
    struct Action {
        const char* name;
        int weight;
        std::function<QString()> run; // returns the key to journal (order, request) on success
    };
    QList<Action> actions();
    // Runs the action, again from its start after a cluster conflict; journals the outcome.
    void perform(const Action& action);

    qlonglong anyOrder(); // one of the run's orders, of any workstation
    qlonglong ownOrder(); // one of this workstation's orders still there
    qlonglong product();
    int between(int low, int high);

    QString novaOs();
    QString achaPlaca();
    QString inserirLinha();
    QString reescreverLinha();
    QString excluirLinha();
    QString descontoEspecial();
    QString salvar(qlonglong numped);
    QString cancelar();
    QString moverStatus();
    QString converter();
    QString excluirPedido();
    QString pedirPeca();
    QString aprovarPeca();
    QString preencherChecklist();
    QString agendar();

    void violation(const QString& text);

    int m_id;
    std::mt19937 m_random;
    Shared m_shared;
    QTextStream& m_journal;
    QList<qlonglong> m_orders; // orders this workstation made and may still type in
    QString m_key;             // the order the running action works on, for the journal
    int m_requests = 0;
};

} // namespace load
