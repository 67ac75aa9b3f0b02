#pragma once

#include "db/RowBuffer.h"
#include "orders/OrderTotals.h"

#include <QObject>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace orders {

// The order open on this workstation: its row, its customer, its lines with the stock they
// take, and its totals. Every window that works on the order holds this object; none keeps a
// copy of its state, and each change is announced here so that no window shows stale data.
class ServiceOrder : public QObject {
    Q_OBJECT
public:
    explicit ServiceOrder(QObject* parent = nullptr);

    // numped; 0 while no order is open.
    qlonglong number() const { return m_number; }
    bool isLoaded() const { return m_row.isLoaded(); }

    // Reads an order's row; false when it no longer exists. Throws db::Error.
    bool open(qlonglong number);
    // The values of a new row, straight from its insert (the row's own key, so two
    // workstations of one user can't mix them up); opens it. Throws db::Error.
    void create(const QString& insertStatement, const QVariantList& values);
    // Forgets the order (the row stays in the database).
    void close();

    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    bool isNull(const QString& column) const;
    int maxLength(const QString& column) const { return m_row.maxLength(column); }
    // A value typed into a bound control; stored with the next post.
    void setValue(const QString& column, const QVariant& value);
    // Several values from a row found elsewhere (a vehicle, an earlier order of the plate).
    void copy(const QSqlRecord& from, const QStringList& columns);
    // Values typed since the last post.
    bool isModified() const { return m_row.isModified(); }
    // Stores the changed columns. Throws db::Error, also when the row was deleted elsewhere.
    void post();
    // Reads the row again from the database.
    void refresh();
    // Runs the steps in one transaction. When they fail, what they posted counts as not stored:
    // the row's changes are pending again, as before the steps.
    void atomically(const std::function<void()>& steps);

    // The customer panel; empty when no customer is shown.
    const QSqlRecord& customer() const { return m_customer; }
    // The customer code as its field shows it.
    QString customerCodeText() const;
    qlonglong customerCode() const;
    // A keystroke in the customer code: the panel follows the code (customer 1 never shows).
    void setCustomerCodeText(const QString& text);
    // Reads the customer of the code; customer 1 is left out where the panel must not show it.
    void loadCustomer(bool withoutConsumer);
    // The customer's own row read again (after a correction of his registry).
    void reloadCustomer();
    bool customerExists(bool withoutConsumer) const;

    // A budget's lines take no stock. As the editor's row holds it (typed, maybe not yet stored).
    bool isOrcamento() const;
    // Claims the order's lines for the caller's transaction and says whether the order is stored as
    // a budget: what moves stock goes by this. Throws db::Error when the order is gone.
    bool travaItens() const;
    // The claim itself: the order's row counts one more change to its lines. Being a write, it
    // makes a conversion, a deletion or another change to the lines wait on this server, and on
    // a cluster (where row locks hold on one node only) refuses the later of two such commits
    // made on different nodes. False when the order is gone.
    static bool contaMudancaDeItens(qlonglong numped);
    bool hasLines() const;
    // The lines of the order (or of one of its problems), one row per line; service lines are
    // marked by revenda 'N'. The discount percentage of a line without list price is null when
    // nullPercentages, else 0.
    QList<QSqlRecord> itens(bool nullPercentages, const QVariant& codproblema = QVariant()) const;
    // The problem a line belongs to.
    QVariant problemaDoItem(const QVariant& coditem) const;

    // Stock follows the lines of real orders: a merchandise line takes its quantity when it is
    // entered and gives back exactly that when it goes.
    void tiraEstoque(const QVariant& codprod, double qt) const;
    void devolveEstoque(const QVariant& codprod, double qt) const;
    // Deletes a line of this order and gives back its stock in one transaction; a line already
    // printed at the bay first gets its cancellation ticket. The line is locked first, so two
    // workstations removing it give its stock back once: false when it was gone already.
    bool removeLinha(const QVariant& coditem,
                     const std::function<void(const QSqlRecord& item)>& cancelaImpressao) const;
    // Tells the user that the line to remove was gone already; called once its transaction has ended.
    static void avisaLinhaAusente();
    // Deletes a problem of this order with its lines, giving back their stock, in one transaction.
    void excluiProblema(const QVariant& codproblema) const;
    // Deletes the order with its lines, giving back their stock, in one transaction, with the
    // order locked; false (and nothing deleted) when the cash desk has invoiced it.
    bool excluir();

    // The totals panel.
    OrderTotals totais(OrderTotals::Scope scope = OrderTotals::Scope::All) const;
    // The order's totals, commission and profit figures stored in its row.
    void gravaTotais();
    // The same at save, where figures that can't be computed are stored as 0.
    void gravaTotaisAoSalvar();
    // Every line's net value made exactly quantity x unit price.
    void corrigeMultiplicacao();
    // Discount percentage changed: the value follows, within the branch's maximum.
    void recalculaDescontoPorPercentual();
    // Discount value changed: the percentage follows, within the branch's maximum.
    void recalculaDescontoPorValor();
    // A discount percentage typed in the totals panel: stored, then the value follows.
    void aplicaPercentual(core::Money percentual);
    // A discount value typed in the totals panel or given in the special discount window:
    // stored, then the percentage follows.
    void aplicaDesconto(core::Money valor);

    // The customer's vehicles (bound value: the customer code); the vehicle picker lists them too.
    static QString vehiclesStatement();

Q_SIGNALS:
    // Values of the row changed (or another order was opened or closed).
    void changed();
    // One value changed by setValue.
    void fieldChanged(const QString& column);
    void customerChanged();

private:
    core::Money maximoDesconto() const;
    void avisaMaximoDesconto() const;
    // The customer of a code; customer 1 (the walk-in consumer) left out when asked.
    static QSqlRecord readCustomer(const QVariant& codcli, bool withoutConsumer);
    // The discount value's recalculation; false when the order has nothing to discount.
    bool recalculaPorValor();
    void storeTotals();
    // Deletes one line found locked; gives back its stock only when the delete removed it.
    void apagaLinha(const QSqlRecord& linha, bool orcamento) const;
    void moveEstoque(const QVariant& codprod, double qt, bool orcamento) const;
    void storeAmounts(const OrderTotals& totals);

    db::RowBuffer m_row;
    qlonglong m_number = 0;
    QSqlRecord m_customer;
};

} // namespace orders
