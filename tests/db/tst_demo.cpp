/*
 * Checks the demo workshop that TestDatabase::Demo loads. Its rows must reference each other
 * consistently, and every status and type code must appear somewhere. Stored CPF and CNPJ numbers
 * must pass their check digits, and the demo logins must give the expected outcomes. The
 * data-driven tests pair named SQL rows with a checker. nothingDangles expects each query to
 * return no rows and prints any it finds, while everyCodeAppears compares the values a query
 * returns with a list of codes. column runs each query and gathers its first column as text for
 * both.
 */
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "app/LoginLogic.h"
#include "core/Session.h"
#include "db/Codes.h"
#include "db/Database.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>

using namespace testing;
using namespace Qt::StringLiterals;
using Outcome = app::LoginResult::Outcome;
// Lets the login outcome enum be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Outcome)

namespace {

// Returns the first column of each row as text, in the order the server gives; an empty result
// gives an empty list.
QStringList column(const QString& sql) {
    QStringList values;
    QSqlQuery q = db::exec(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The modulo-11 check digits of a CPF (11 digits) or CNPJ (14 digits), masked as the
// customer registry stores them; the registry refuses a wrong one.
bool validDocument(const QString& text) {
    // The masks are checked before any digit is read, so a document without its dots, slash and
    // dash fails at once.
    static const QRegularExpression cpfMask(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    static const QRegularExpression cnpjMask(QStringLiteral("^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"));
    const bool cpf = cpfMask.match(text).hasMatch();
    if (!cpf && !cnpjMask.match(text).hasMatch())
        return false;
    // Only digits are kept, 11 for a CPF and 14 for a CNPJ; the last two are the check digits and
    // body counts the rest.
    QList<int> d;
    for (const QChar c : text)
        if (c.isDigit())
            d << c.digitValue();
    const int body = d.size() - 2;
    // The first check digit covers the body, and the second covers the body plus the first check
    // digit, so n is body and then body + 1.
    for (int k = 0; k < 2; ++k) {
        const int n = body + k;
        int sum = 0;
        for (int i = 0; i < n; ++i) {
            // CPF weights run n+1 down to 2; CNPJ weights cycle 2..9 from the right.
            const int weight = cpf ? n + 1 - i : 2 + (n - 1 - i) % 8;
            sum += d[i] * weight;
        }
        // A remainder of 0 or 1 gives check digit 0 and any other r gives 11 - r. For
        // 529.982.247-25 the first sum is 295, remainder 9, digit 2; the second is 347, remainder
        // 6, digit 5.
        const int rest = sum % 11;
        if (d[n] != (rest < 2 ? 0 : 11 - rest))
            return false;
    }
    return true;
}

} // namespace

// The demo workshop is what a new user sees first and what the window tests and the
// gallery run on: its rows must hang together the way the program keeps them.
class DemoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;

private Q_SLOTS:
    // The checks only read, so one load serves them all.
    void initTestCase() {
        // Demo loads the full demo data, not an empty schema.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Demo);
        m_ui = std::make_unique<ScriptedInteraction>();
    }
    void cleanupTestCase() {
        // Torn down in reverse order of creation.
        m_ui.reset();
        m_db.reset();
    }

    // Each statement lists the offending rows.
    void nothingDangles_data() {
        QTest::addColumn<QString>("sql");
        // The left joins keep a line whose order or product is missing, and the null key on the
        // joined side is what marks it.
        QTest::newRow("line of a missing order or product")
            << "select i.coditem from pedidoitens i left join pedido p on p.numped = i.numped "
               "left join cadprod c on c.codprod = i.codprod where p.numped is null or c.codprod is null";
        // A null or zero codproblema means the line has no defect and is skipped; any other value
        // must exist and belong to the line's own order.
        QTest::newRow("line whose defect belongs to another order")
            << "select i.coditem from pedidoitens i left join problemaitens pr "
               "on pr.codproblema = i.codproblema where ifnull(i.codproblema, 0) <> 0 "
               "and (pr.codproblema is null or pr.numped <> i.numped)";
        // Both sides are rounded to two places, so only differences of a cent or more count.
        QTest::newRow("line value or cost is not quantity times price")
            << "select coditem from pedidoitens where round(vlliq, 2) <> round(qt * punit, 2) "
               "or round(vlcusto, 2) <> round(qt * pcusto, 2)";
        // A deleted order that had been invoiced keeps its row and totals but loses its lines.
        QTest::newRow("order totals differ from its lines")
            << "select p.numped from pedido p left join (select numped, sum(vlliq) liq, sum(vlcusto) custo "
               "from pedidoitens group by numped) s on s.numped = p.numped where p.tipopedido <> 'C' and "
               "(round(p.vltotal, 2) <> round(ifnull(s.liq, 0), 2) or round(p.vlcusto, 2) <> "
               "round(ifnull(s.custo, 0), 2) or round(p.vlliquido, 2) <> round(p.vltotal - p.vldesconto, 2))";
        // Only rows with revenda = 'S' are held to non-negative stock.
        QTest::newRow("negative stock")
            << "select codprod from cadprod where revenda = 'S' and qtestoque < 0";
        QTest::newRow("order of a missing customer, payment form or condition")
            << "select p.numped from pedido p left join cadcliente c on c.codcli = p.codcli "
               "left join cadformapagamento f on f.CodForma = p.CodForma "
               "left join cadmoeda m on m.codmoeda = p.CodMoeda "
               "where c.codcli is null or f.CodForma is null or m.codmoeda is null";
        // A zero CodBox means no bay and passes; any other must exist in cadbox, and the defect's
        // customer must be its order's.
        QTest::newRow("defect of a missing order, another customer or a missing bay")
            << "select pr.codproblema from problemaitens pr left join pedido p on p.numped = pr.numped "
               "left join cadbox b on b.CodBox = pr.CodBox where p.numped is null or p.codcli <> pr.codcli "
               "or (pr.CodBox <> 0 and b.CodBox is null)";
        // A request whose defect is missing gets a null pr.numped and is caught by the first
        // condition.
        QTest::newRow("parts request whose defect belongs to another order")
            << "select s.codsolicitacao from solicitacaoitens s left join problemaitens pr on "
               "pr.codproblema = s.codproblema where pr.numped is null or pr.numped <> s.numped";
        // A warranty order must point at an invoiced order of the same plate, with dashes ignored.
        // It must be opened within that order's warranty days, 90 when no warranty type matches,
        // and be at most 10000 further on the odometer.
        QTest::newRow("warranty taken from an order of another vehicle or out of its warranty")
            << "select g.numped from pedido g left join pedido o on o.numped = g.PedidoGrarantia "
               "left join cadgarantia t on t.CodGarantia = o.codGarantia "
               "where ifnull(g.PedidoGrarantia, 0) <> 0 "
               "and (o.numped is null or g.osgarantia <> 'S' or replace(o.placa, '-', '') <> "
               "replace(g.placa, '-', '') or o.dtfatura is null or datediff(g.dtpedido, o.dtfatura) > "
               "ifnull(t.Dias, 90) or g.kilometragem - o.kilometragem > 10000)";
        // Each release needs existing origin and destination orders, both of its customer, and a
        // destination that is a warranty order. Its user must have LiberacaoGarantia 'S' and a
        // profile equal to the release's Usuario.
        QTest::newRow("release not used by a warranty order of its customer, or by someone without the right")
            << "select l.CodLib from liberacoes l left join pedido d on d.numped = l.NumPedDestino "
               "left join pedido o on o.numped = l.Pedido left join cadusuario u on u.codusur = l.CodUsur "
               "where d.numped is null or o.numped is null or d.osgarantia <> 'S' or d.codcli <> l.CodCli "
               "or o.codcli <> l.CodCli or ifnull(u.LiberacaoGarantia, '') <> 'S' or l.Usuario <> u.perfil";
        // Grouped per order, the receivables' vlliq must sum to the order's vlliquido, and the
        // order must be invoiced; max() only lifts the single joined order value into the group.
        QTest::newRow("receivables that do not add up to an invoiced order")
            << "select c.numped from contasreceber c left join pedido p on p.numped = c.numped "
               "group by c.numped "
               "having max(p.dtfatura) is null or round(sum(c.vlliq), 2) <> round(max(p.vlliquido), 2)";
        // Two checks joined with union all, so one list holds technician ids and appointment codes
        // alike.
        QTest::newRow("technician or appointment of nobody")
            << "select t.id from tecnicos t left join cadfunc f on f.codfunc = t.codfunc "
               "where f.codfunc is null "
               "union all select a.codagenda from cadagenda a left join cadcliente c on c.codcli = a.codcli "
               "where c.codcli is null";
        // A zero CodBox or a null codequipe means none and passes; any other value must resolve to
        // a row.
        QTest::newRow("employee in a missing bay or team")
            << "select f.codfunc from cadfunc f left join cadbox b on b.CodBox = f.CodBox "
               "left join cadequipe e on e.codequipe = f.codequipe "
               "where (f.CodBox <> 0 and b.CodBox is null) "
               "or (f.codequipe is not null and e.codequipe is null)";
        // A user whose profile or employee row is missing comes back with a null key from the
        // matching join.
        QTest::newRow("user of a missing profile or employee")
            << "select u.codusur from cadusuario u left join cadperfil p on p.codperfil = u.perfil "
               "left join cadfunc f on f.codfunc = u.CodFunc where p.codperfil is null or f.codfunc is null";
        // A null municipality is allowed. A customer with tipofj 'F' must have no cnpj, and one
        // with 'J' no cpf.
        QTest::newRow("customer in an unlisted municipality, or with the other kind's document")
            << "select c.codcli from cadcliente c left join u_nfe_municipios m on m.id = c.codmunicipio "
               "where (c.codmunicipio is not null and m.id is null) "
               "or (c.tipofj = 'F' and c.cnpj is not null) or (c.tipofj = 'J' and c.cpf is not null)";
        // Old orders carry the plate with its dash; Mercosul plates have a letter in fifth place.
        QTest::newRow("malformed plate or chassis")
            << "select numped from pedido where binary placa not regexp '^[A-Z]{3}-?[0-9][0-9A-Z][0-9]{2}$' "
               "or binary numchassi not regexp '^[A-HJ-NPR-Z0-9]{17}$' union all select placa from cadagenda "
               "where binary placa not regexp '^[A-Z]{3}[0-9][0-9A-Z][0-9]{2}$' union all select placa from "
               "cadveiculo where binary placa not regexp '^[A-Z]{3}[0-9][0-9A-Z][0-9]{2}$'";
    }
    // Any row the query returns is an offender, and the keys of all of them go into the failure
    // message.
    void nothingDangles() {
        QFETCH(QString, sql);
        const QStringList offending = column(sql);
        QVERIFY2(offending.isEmpty(), qPrintable(offending.join(u", ")));
    }

    // Every code has a row, so every colour, tab, filter and counter shows something.
    void everyCodeAppears_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("codes");
        namespace st = codes::status;
        namespace tp = codes::tipopedido;
        QTest::newRow("order statuses")
            << "select status from pedido"
            << QStringList{st::EmInspecao,         st::Orcamento, st::Aprovado,       st::AguardandoPecas,
                           st::AguardandoRetirada, st::Entregue,  st::GarantiaVencida};
        QTest::newRow("order types") << "select tipopedido from pedido"
                                     << QStringList{tp::Interno, tp::Orcamento, tp::Bonificacao, tp::Externo,
                                                    tp::Cancelado};
        // Narrowed to recent, uninvoiced orders with TipoOS 'S' and type 'I', where every open
        // status must still be present.
        QTest::newRow("open orders of the last days in the yard")
            << "select status from pedido where TipoOS = 'S' and tipopedido = 'I' and dtfatura is null "
               "and dtpedido >= current_date - interval 30 day"
            << QStringList{st::EmInspecao, st::Orcamento, st::Aprovado, st::AguardandoPecas,
                           st::AguardandoRetirada};
        QTest::newRow("defect statuses")
            << "select status from problemaitens"
            << QStringList{codes::problema::Digitando, codes::problema::Liberado, codes::problema::EmReparo,
                           codes::problema::Finalizado};
        QTest::newRow("parts requests")
            << "select status from solicitacaoitens"
            << QStringList{codes::solicitacao::Pendente, codes::solicitacao::Aprovada,
                           codes::solicitacao::Recusada};
        QTest::newRow("people on orders")
            << "select tipo from tecnicos"
            << QStringList{codes::tecnico::Tecnico, codes::tecnico::Orcamentista,
                           codes::tecnico::Responsavel};
        // current_date ties these rows to the day the test runs, so the demo has to place
        // appointments relative to today.
        QTest::newRow("today's appointments")
            << "select status from cadagenda where dtagendamento = current_date"
            << QStringList{codes::agenda::Aguardando, codes::agenda::Confirmado, codes::agenda::Cancelado};
        QTest::newRow("appointments to come")
            << "select status from cadagenda where dtagendamento > current_date"
            << QStringList{codes::agenda::Aguardando, codes::agenda::Confirmado};
        QTest::newRow("payment conditions")
            << "select tipo from cadmoeda"
            << QStringList{codes::moeda::Dinheiro,     codes::moeda::Cheque,    codes::moeda::CartaoCredito,
                           codes::moeda::CartaoDebito, codes::moeda::Duplicata, codes::moeda::Promissoria,
                           codes::moeda::Boleto,       codes::moeda::Pix};
        QTest::newRow("customers") << "select tipofj from cadcliente"
                                   << QStringList{codes::pessoa::Fisica, codes::pessoa::Juridica};
        QTest::newRow("catalog") << "select revenda from cadprod"
                                 << QStringList{codes::produto::Mercadoria, codes::produto::Servico};
    }
    void everyCodeAppears() {
        QFETCH(QString, sql);
        QFETCH(QStringList, codes);
        const QStringList rows = column(sql);
        // Only presence counts: repeated rows and codes outside the list are ignored.
        const QSet<QString> present(rows.begin(), rows.end());
        QStringList missing;
        for (const QString& code : codes)
            if (!present.contains(code))
                missing << code;
        QVERIFY2(missing.isEmpty(), qPrintable(u"missing: "_s + missing.join(u", ")));
    }

    void documentsPassTheirCheckDigits() {
        QStringList wrong;
        // Customers' and employees' documents are gathered while the query drops nulls, so every
        // stored value, even one without its mask, has to validate.
        for (const QString& document : column(
                 QStringLiteral("select cpf from cadcliente where cpf is not null union all select cnpj from "
                                "cadcliente where cnpj is not null union all select cpf from cadfunc where "
                                "cpf is not null")))
            if (!validDocument(document))
                wrong << document;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", ")));
        // the check itself: one digit off is refused
        QVERIFY(validDocument(QStringLiteral("529.982.247-25")));
        // Lowering the last digit breaks the second check, whose expected digit is 5.
        QVERIFY(!validDocument(QStringLiteral("529.982.247-24")));
        // Weights for the first CNPJ digit run 5,4,3,2 then 9 down to 2, giving sum 222, remainder
        // 2 and digit 9. The second pass gives 237, remainder 6 and digit 5.
        QVERIFY(validDocument(QStringLiteral("12.345.678/0001-95")));
        // Swapping the two check digits already fails the first check, which expects 9.
        QVERIFY(!validDocument(QStringLiteral("12.345.678/0001-59")));
    }

    void demoLogins_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("administrator") << "ADMIN"
                                       << "admin" << Outcome::LoggedIn;
        QTest::newRow("counter") << "BALCAO"
                                 << "balcao" << Outcome::LoggedIn;
        QTest::newRow("blocked") << "ESTAGIO"
                                 << "estagio" << Outcome::Blocked;
        // The last two rows use the same password, so their different outcomes come from the
        // accounts themselves.
        QTest::newRow("chief of the floor, BALCAO's password") << "WAGNER"
                                                               << "balcao" << Outcome::LoggedIn;
        QTest::newRow("dismissed, BALCAO's password") << "TIAO"
                                                      << "balcao" << Outcome::Blocked;
    }
    void demoLogins() {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(Outcome, outcome);
        // The global session is reset before each attempt, so the previous row's login cannot
        // affect this one.
        core::session() = core::Session{};
        QCOMPARE(app::LoginLogic().attempt(login, password).outcome, outcome);
    }
};

QTEST_GUILESS_MAIN(DemoTest)
#include "tst_demo.moc"
