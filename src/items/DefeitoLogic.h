#pragma once

#include "core/Money.h"
#include "db/RowBuffer.h"
#include "orders/OrderEditor.h"
#include "orders/ServiceOrder.h"

#include <QObject>
#include <QSqlRecord>
#include <optional>

namespace items {

// One reported problem of the open order and the lines that repair it: the defect
// window without its widgets. Lines are order lines carrying the problem's code.
class DefeitoLogic : public QObject {
    Q_OBJECT
public:
    enum class State { Browsing, Inserting, Editing };

    explicit DefeitoLogic(orders::OrderEditor& editor, QObject* parent = nullptr);

    orders::ServiceOrder& order() { return m_editor.order(); }
    const orders::ServiceOrder& order() const { return m_editor.order(); }
    // Loads an existing problem of the order.
    void abrir(const QVariant& codproblema);

    db::RowBuffer tblProblema;
    bool Editando = false;
    bool Orcamento = false;
    // 1 while the price of the line being typed comes from the price by payment means.
    int Precificacao = 0;

    State state() const { return m_state; }
    bool podeNovo() const;
    bool podeSalvar() const { return m_state != State::Browsing; }
    bool podeEditar() const { return m_state == State::Browsing && tblProblema.isLoaded() && editorAberto(); }
    bool podeSair() const { return m_state == State::Browsing; }
    // Lines are entered only on a stored problem that is not finished, of an order open for editing.
    bool itensHabilitados() const;
    QString statusText() const;
    bool finalizado() const;

    void novo();
    void editar();
    void salvar();
    void cancelar();
    void excluir();

    // The problem's lines and totals.
    QList<QSqlRecord> itens() const;
    struct Totais {
        core::Money TotalReal;
        core::Money Desconto;
        core::Money TotalLiquido;
        core::Money produtos;
        core::Money servicos;
    };
    Totais totais() const;

    // The product of the code field (empty when none).
    QSqlRecord qryProduto;
    void carregaProduto(const QString& codigo);
    enum class Busca { Encontrado, PrecoPorFormaPgto, ProcuraItens };
    // Enter in the code field: the product, or which search to open.
    Busca procuraProduto(const QString& codigo);
    bool usaTabDesconto() const;
    // The price of a product for the order's payment type: goods less that type's discount.
    // Nothing when the product is gone (the user is told).
    std::optional<core::Money> precoFormaPgto(const QVariant& codprod) const;

    // Price after a percentage discount and the line's subtotal, with four decimals; a fifth
    // decimal of 5 rounds away from zero, as the lines have always been priced.
    struct Linha {
        core::Money preco;
        core::Money subtotal;
    };
    static Linha calculaLinha(double quantidade, core::Money desconto, core::Money base);
    // A price or cost column at four decimals, rounded as the lines round.
    static core::Money precoDaColuna(const QVariant& value);
    // The line being typed, priced from the product's list price (or, with the price table per
    // payment means, from the price shown); nothing while the user types the price himself.
    std::optional<Linha> valorDaLinha(double quantidade, core::Money desconto,
                                      core::Money unitarioMostrado) const;

    // "INSERIR": adds the line, or rewrites the selected one while the editor's EstouEditando is set.
    // A quantity or price that is missing or out of range is refused, with a message, before
    // anything is written.
    void inserir(const QString& quantidade, const QString& unitario, const QVariant& linhaSelecionada);
    // "EXCLUIR" on one of itens(); the bay description goes to the cancellation ticket.
    void excluirLinha(const QSqlRecord& linha, const QString& box);
    // "INFORMAR FALTA": a shortage report, then the line's removal.
    void informarFalta(const QSqlRecord& linha, const QString& box);
    // "Sair [ESC]": every line of the problem carries its bay.
    void sair();

    // The order is open for typing in the editor.
    bool editorAberto() const;

Q_SIGNALS:
    void changed();
    void linesChanged();

private:
    void setState(State state);
    // The question, then the line's removal with its cancellation ticket.
    void removeLinha(const QSqlRecord& linha, const QString& box);

    orders::OrderEditor& m_editor;
    State m_state = State::Browsing;
};

} // namespace items
