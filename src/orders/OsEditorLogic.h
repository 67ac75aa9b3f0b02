#pragma once

#include "db/Database.h"
#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"
#include "ui/ListItem.h"

#include <QObject>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace orders {

// The service-order editor without its widgets: the editor's states and flags, the order it
// holds, and every routine the other windows call (ProcuraCliente, AchaPlaca, ...). It asks
// the user only through the interaction layer and asks its window for other windows through
// signals.
class OsEditorLogic : public QObject, public OrderEditor {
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

    // The window's creation steps. Throws db::Error.
    void create();
    // The order search opens an order it found. Throws db::Error.
    void open(qlonglong number);

    State state() const { return m_state; }
    // Opened from the order list, an order already made still takes both discount fields.
    void liberaDesconto() {
        m_descontoLiberado = true;
        Q_EMIT stateChanged();
    }
    bool isEnabled(Control control) const;

    ServiceOrder& order() override { return m_order; }
    const ServiceOrder& order() const override { return m_order; }

    // 1 while the order was made by "Novo" in this window.
    int Novo() const { return m_novo; }
    bool EstouEditando() const override { return m_estouEditando; }
    void setEstouEditando(bool editing) { m_estouEditando = editing; }
    // 1 when a customer lookup may open the vehicle picker.
    int ProcuraPlaca() const { return m_procuraPlaca; }
    void setProcuraPlaca(int value) { m_procuraPlaca = value; }
    int Telefone() const override { return m_telefone; }
    void setTelefone(int telefone) { m_telefone = telefone; }

    bool isEditing() const override { return isEnabled(Control::Salvar); }
    bool isIdle() const override { return isEnabled(Control::Novo) && !isEnabled(Control::Salvar); }
    void customerPickerOpened() override { m_procuraPlaca = 0; }

    // The technician-code field and its employee, shown only when he earns commission.
    const QString& edtCodfunc() const { return m_edtCodfunc; }
    const QSqlRecord& qryFuncionario() const { return m_qryFuncionario; }
    void setTecnico(const QString& codfunc) override;

    void novo() override;
    void salvar();
    void cancelar();
    // Leaving the window.
    void sair();

    void ProcuraCliente() override;
    void AchaPlaca();
    void procuraChassi();
    // Leaving the odometer: compares the reading with the vehicle's earlier orders.
    void checaKilometragem(const QString& typed);

    // The values earlier orders used for a field that contain the text; suggestions show only
    // while an order is being edited (no statement then).
    std::optional<db::Statement> suggestionQuery(Field field, const QString& text) const;
    QStringList suggestions(Field field, const QString& text) const;
    static QString suggestionStatement(Field field);
    static QString column(Field field);

    // The drop-downs' lists.
    static QList<ui::ListItem> formasPagamento();
    static QList<ui::ListItem> condicoesPagamento();
    static QList<ui::ListItem> tiposGarantia();
    static QList<ui::ListItem> funcionarios();
    // Warns when a chosen employee is no longer active; tipo is 'R', 'T' or 'O'.
    static void avisaFuncionarioInativo(const QString& tipo, const QVariant& codfunc);

    QList<QSqlRecord> defeitos() const;
    QList<QSqlRecord> obsMecanicos() const;
    QList<QSqlRecord> solicitacoesRecusadas() const;
    QList<QSqlRecord> profissionais(const QString& tipo) const;
    // False, after telling the user, when no employee is chosen.
    bool inserirProfissional(const QVariant& codfunc, const QString& tipo);
    void excluirProfissional(const QVariant& id);

    // "Agendar Próximo Serviço": true when the order has a customer to book for. Without
    // one the user is told so and, when no order is being typed, a new order starts.
    bool agendarProximoServico();

    // The item list with the percentages as this editor shows them.
    QList<QSqlRecord> itens() const;
    // Double-click or Enter on a line: the defect window will rewrite its line instead of adding one.
    // The item grid is locked for good once a product line of a known customer was chosen.
    void selecionaItem(const QVariant& codprod);
    bool itemGridLocked() const { return m_itemGridLocked; }
    // "EXCLUIR ITEM" on a line of the list (a row of itens()).
    void excluirItem(const QSqlRecord& line);
    bool podeExcluirItem() const override;
    void TestaInventario(const QVariant& codprod) const override;
    // Before the defect window opens: the order row is stored and a customer is required.
    bool podeAbrirDefeito();

    // The payment drop-downs; a taxi driver's order with certain parts keeps its payment fixed.
    bool pagamentoHabilitado() const;
    // F4 or a click on the net total: only while an order is open.
    bool descontoEspecialPermitido() const;

Q_SIGNALS:
    void stateChanged();
    void technicianChanged();
    void focusRequested(orders::OsEditorLogic::Field field);
    void customerSearchRequested(); // the customer picker
    void vehiclePickerRequested();  // the customer has several vehicles
    void suggestionsHidden();
    void closeRequested();

private:
    void setState(State state);
    // "Salvar" after the Yes: the queue place and everything the closing writes.
    void encerra();

    ServiceOrder m_order;
    State m_state = State::Idle;
    // The order search opened this order (rather than "Novo").
    bool m_aberto = false;
    bool m_descontoLiberado = false;
    int m_novo = 0;
    bool m_estouEditando = false;
    int m_procuraPlaca = 0;
    int m_telefone = 1;
    bool m_itemGridLocked = false;
    QString m_edtCodfunc;
    QSqlRecord m_qryFuncionario;
};

} // namespace orders
