#pragma once

#include "db/RowBuffer.h"
#include "db/Statement.h"
#include "orders/OrderTotals.h"

#include <QObject>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace orders {

// The order the search window asks the editor to open; 0 opens it empty, ready for "Novo".
extern qlonglong PedidoAuteracao;

struct ListItem {
    QVariant code;
    QString text;
    QString ativo; // employee lists only
};

// The service-order editor without its widgets: the order row, the customer, the
// state that decides which controls are usable, and every routine the other windows
// call (ProcuraCliente, AchaPlaca, ...). It asks the user only through the
// interaction layer and asks its window for other windows through signals.
class OsEditorLogic : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, EditingNew, EditingExisting, IdleAfterSave };
    enum class Control {
        Novo,
        Salvar,
        Cancelar,
        Sair,
        CheckList,
        PesquisarCliente, // the customer-and-vehicle search
        ProcuraCliente,   // the customer picker button
        Libera,           // the warranty-release button
        Cabecalho,        // the header fields
        DtPrevisao,
        HrPrevisao,
        TipoVenda,
        Desconto,
        Funcionarios, // the three employee drop-downs
        Observacao,
    };
    // The fields that take the focus or show suggestions.
    enum class Field { CodCli, Placa, Chassi, Marca, Modelo, Cor, Km };

    explicit OsEditorLogic(QObject* parent = nullptr);
    ~OsEditorLogic() override;

    // frmOsParticular: the editor that is open, if any.
    static OsEditorLogic* current();

    // The window's creation steps; opens PedidoAuteracao when it is above 0. Throws db::Error.
    void create();

    State state() const { return m_state; }
    bool isEnabled(Control control) const;

    // State shared with the defect window, the product searches, the pickers and the lookups.
    qlonglong numped = 0;
    int Novo = 0;
    bool EstouEditando = false;
    int ProcuraPlaca = 0;
    int Telefone = 1;
    double vlTotalitens = 0;
    int Precificacao = 0;
    db::RowBuffer tblPedido;
    QSqlRecord qryClientes;    // the customer panel; empty when no customer is shown
    QString edtCodfunc;        // the technician-code field
    QSqlRecord qryFuncionario; // the employee of that field, when he earns commission

    // The customer code as its field shows it.
    QString codCliText() const;
    // A keystroke in the customer code: the panel follows the code (customer 1 never shows).
    void setCodCliText(const QString& text);
    // The technician-code field: the employee is shown only when he earns commission.
    void setTecnico(const QString& codfunc);
    // A bound header control changed.
    void setField(const QString& column, const QVariant& value);

    void novo();
    void salvar();
    void cancelar();
    // Leaving the window: forgets PedidoAuteracao.
    void sair();

    void ProcuraCliente();
    void AchaPlaca();
    void procuraChassi();
    // Leaving the odometer: compares the reading with the vehicle's earlier orders.
    void checaKilometragem(const QString& typed);

    // The values earlier orders used for a field that contain the text; suggestions show only
    // while an order is being edited (no query then).
    std::optional<db::Statement> suggestionQuery(Field field, const QString& text) const;
    QStringList suggestions(Field field, const QString& text) const;
    static QString suggestionStatement(Field field);
    static QString column(Field field);
    // The customer's vehicles (bound value: the customer code); the vehicle picker lists them too.
    static QString vehiclesStatement();

    // The drop-downs' lists.
    static QList<ListItem> formasPagamento();
    static QList<ListItem> condicoesPagamento();
    static QList<ListItem> tiposGarantia();
    static QList<ListItem> funcionarios();
    // Warns when a chosen employee is no longer active; tipo is 'R', 'T' or 'O'.
    static void avisaFuncionarioInativo(const QString& tipo, const QVariant& codfunc);

    QList<QSqlRecord> defeitos() const;
    QList<QSqlRecord> obsMecanicos() const;
    QList<QSqlRecord> solicitacoesRecusadas() const;
    QList<QSqlRecord> profissionais(const QString& tipo) const;
    void inserirProfissional(const QVariant& codfunc, const QString& tipo);
    void excluirProfissional(const QVariant& id);

    // "HISTÓRICO DO VEÍCULO": the statement and its value, or nothing when neither the
    // plate nor the chassis has a digit.
    std::optional<db::Statement> historicoVeiculo() const;

    // "Agendar Próximo Serviço": true when the order has a customer to book for. Without
    // one the user is told so and, when no order is being typed, a new order starts.
    bool agendarProximoServico();

    bool hasLines() const;

    // The item list of the order, one row per line, service lines marked by revenda 'N'.
    QList<QSqlRecord> itens() const;
    // Double-click or Enter on a line: the defect window will rewrite its line instead of adding one.
    // The item grid is locked for good once a product line of a known customer was chosen.
    void selecionaItem(const QVariant& codprod);
    bool itemGridLocked = false;
    QSqlRecord qryProduto;
    // "EXCLUIR ITEM" on a line of the list (a row of itens()).
    void excluirItem(const QSqlRecord& line);
    // The problem a line belongs to ("VER DEFEITO").
    QVariant problemaDoItem(const QVariant& coditem) const;
    // Throws ui::Abort, after telling the user, when the product was counted in a stock inventory
    // after this order was opened.
    void TestaInventario(const QVariant& codprod) const;
    // Before the defect window opens: the order row is stored and a customer is required.
    bool podeAbrirDefeito();

    // The totals panel.
    OrderTotals totais(OrderTotals::Scope scope = OrderTotals::Scope::All) const;
    // Discount percentage changed: the value follows, within the branch's maximum.
    void recalculaDescontoPorPercentual();
    // The payment drop-downs; a taxi driver's order with certain parts keeps its payment fixed.
    bool pagamentoHabilitado() const;
    // F4 or a click on the net total: only while an order is open.
    bool descontoEspecialPermitido() const;

    // Stock follows the lines of real orders: a merchandise line takes its quantity when it is
    // entered and gives back exactly that when it goes; a budget's lines take nothing.
    bool isOrcamento() const;
    void tiraEstoque(const QVariant& codprod, double qt) const;
    void devolveEstoque(const QVariant& codprod, double qt) const;
    // Deletes a line and gives back its stock in one transaction; a line already printed at the bay
    // first gets its cancellation ticket.
    void removeLinha(const QVariant& coditem,
                     const std::function<void(const QSqlRecord& item)>& cancelaImpressao) const;
    // Discount value changed: the percentage follows, within the branch's maximum.
    void recalculaDescontoPorValor();
    // Every line's net value made exactly quantity x unit price.
    void corrigeMultiplicacao();
    // The order's totals, commission and profit figures stored in its row.
    void gravaTotais();
    // The same at save, where figures that can't be computed are stored as 0.
    void gravaTotaisAoSalvar();

Q_SIGNALS:
    void stateChanged();
    void orderChanged();    // the logic changed values of the order row
    void customerChanged(); // qryClientes was reloaded
    void technicianChanged();
    void focusRequested(orders::OsEditorLogic::Field field);
    void customerSearchRequested(); // the customer picker
    void vehiclePickerRequested();  // the customer has several vehicles
    void suggestionsHidden();
    void closeRequested();

private:
    void setState(State state);
    void loadOrder(qlonglong number);
    // Reads the customer of the code; customer 1 is left out where the panel must not show it.
    void loadCustomer(bool withoutConsumer);
    qlonglong customerCode() const;
    void postIgnoringErrors();
    void copia(const QSqlRecord& from, std::initializer_list<const char*> columns);
    double maximoDesconto() const;

    State m_state = State::Idle;
};

} // namespace orders
