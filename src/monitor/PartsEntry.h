#pragma once

#include "core/Money.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QTime>
#include <QVariant>

namespace monitor {

// One parts request of an order, as the attendance list shows it.
struct Solicitacao {
    qlonglong codsolicitacao = 0;
    qlonglong numped = 0;
    qlonglong codcli = 0;
    QVariant codprod;
    QString descricao;
    QString und;
    core::Money qtestoque;
    core::Money qt;
    core::Money ptabela;
    core::Money total;
    QVariant codproblema;
    QVariant codbox;
    QString box;
    QDate dtsolicitacao;
    QTime hrsolicitacao;
    QString usuario;
    QString status;

    static Solicitacao fromRecord(const QSqlRecord& row);
};

// The counter's figures for one request: quantity, discount per unit (value and percent of the
// request's price), final unit price and subtotal. A rule that would divide by a zero price or
// quantity gives 0.
struct Valores {
    core::Money qt;
    core::Money desconto;
    core::Money percentual;
    core::Money preco;
    core::Money subtotal;

    static Valores inicial(const Solicitacao& s);
    // Each follows the one field the user typed in; the others are recomputed from it.
    Valores porDesconto(core::Money ptabela) const;
    Valores porPercentual(core::Money ptabela) const;
    Valores porPreco(core::Money ptabela) const; // also after the quantity
    Valores porSubtotal(core::Money ptabela) const;
};

// The parts entry without its widgets: price warnings, the cost check and the approval or
// refusal of one pending request.
class PartsEntry {
public:
    // Reads the product's price thresholds. Throws db::Error.
    explicit PartsEntry(Solicitacao solicitacao);

    const Solicitacao& solicitacao() const { return m_s; }
    core::Money precoDeCusto() const { return m_precoDeCusto; }
    core::Money precoLucroZero() const { return m_precoLucroZero; }
    core::Money precoMenorPreco() const { return m_precoMenorPreco; }

    // The blinking warning for a final price; empty when none applies.
    QString recado(core::Money preco) const;

    struct Custos {
        core::Money vllucro;
        core::Money perclucro;
        core::Money vllucroreal;
        core::Money perclucroreal;
        QVariant lucrozero; // as the product row keeps them: null when unset
        QVariant vlmenorpreco;
    };
    // The profit of selling at the price, from the product's taxes and costs. Throws db::Error.
    Custos calculaCustos(core::Money preco, core::Money qt) const;

    // "Aprovar": the questions and checks, then in one transaction the request claimed, its line
    // inserted with its stock taken and the order's totals stored. False when nothing was written
    // (the user was told why, or said No).
    bool aprovar(const QString& qtText, const QString& precoText, const QString& subtotalText,
                 const QString& obs);
    // "Desaprovar": the question, the note's check, then the request marked refused.
    // invalidNote is set when the note was too short (the window marks the field).
    bool desaprovar(const QString& obs, bool* invalidNote = nullptr);

private:
    // The request already left pending: tells the user how. Called outside any transaction.
    static void avisaAtendida(const QString& status);

    Solicitacao m_s;
    core::Money m_precoDeCusto;
    core::Money m_precoLucroZero;
    core::Money m_precoMenorPreco;
};

} // namespace monitor
