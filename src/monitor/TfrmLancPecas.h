#pragma once

#include "monitor/PartsEntry.h"
#include "ui/TfrmModelo.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace monitor {

// "Lançamento de Peças": the counter prices one pending parts request (quantity, discount, final
// price, subtotal), with a blinking warning below the product's minimum, zero-profit or cost
// price, and approves it into the order or records the customer's refusal.
class TfrmLancPecas : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Reads the product's prices and the order's totals. Throws db::Error.
    explicit TfrmLancPecas(const Solicitacao& solicitacao, QWidget* parent = nullptr);

    QLineEdit* edtQtde() const { return m_qtde; }
    QLineEdit* edtVlDesconto() const { return m_vlDesconto; }
    QLineEdit* edtPercDesconto() const { return m_percDesconto; }
    QLineEdit* edtPrecoFinal() const { return m_precoFinal; }
    QLineEdit* edtSubTotal() const { return m_subTotal; }
    QPlainTextEdit* memObs() const { return m_obs; }
    QLabel* lblRecado() const { return m_recado; }
    QLabel* estoque() const { return m_estoque; }
    QTimer* blinkTimer() const { return m_blink; }
    // A figure of "VALORES DO PEDIDO" by its caption.
    QLabel* total(const QString& caption) const { return m_totals.value(caption); }

    void aprovar();
    void desaprovar();

private:
    enum class Campo { Desconto, Percentual, Preco, Subtotal };
    // The rule of the field the user typed in; the fields it sets do not run theirs.
    void recalcula(Campo campo);
    Valores valores() const;
    void mostra(QLineEdit* edit, core::Money value);

    PartsEntry m_logic;
    QLineEdit* m_qtde = nullptr;
    QLineEdit* m_vlDesconto = nullptr;
    QLineEdit* m_percDesconto = nullptr;
    QLineEdit* m_precoFinal = nullptr;
    QLineEdit* m_subTotal = nullptr;
    QPlainTextEdit* m_obs = nullptr;
    QLabel* m_recado = nullptr;
    QLabel* m_estoque = nullptr;
    QTimer* m_blink = nullptr;
    QHash<QString, QLabel*> m_totals;
    bool m_red = false;
};

} // namespace monitor
