#pragma once

#include "monitor/PartsEntry.h"
#include "ui/TfrmModelo.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace monitor {

// "Atendimento de Solicitação": every parts request of one order, coloured by its state, with the
// vehicle, the customer and the mechanics' notes. A pending request is attended in the parts
// entry; leaving queues the bay tickets of the current request's defect when it is under repair.
class TfrmAtendimentoSolicitacao : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAtendimentoSolicitacao(QWidget* parent = nullptr);

    // Lists the requests of the order (its number as text).
    void MeuPedido(const QString& pedidoN);

    // What attending a pending request opens; tests put a stand-in here.
    using PartsEntryOpener = std::function<void(const Solicitacao& solicitacao, QWidget* parent)>;
    static void setPartsEntry(PartsEntryOpener opener);

    QTableWidget* grid() const { return m_grid; }
    QTabWidget* tabs() const { return m_tabs; }
    QPlainTextEdit* observacoes() const { return m_obs; }
    // The value shown under a header caption ("O.S.", "PLACA", ...).
    QLabel* header(const QString& caption) const { return m_header.value(caption); }
    const QList<QSqlRecord>& rows() const { return m_rows; }

    // Double-click or Enter on a request.
    void atender();
    // "Atualizar".
    void atualizar();
    // "Sair [ESC]".
    void sair();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lists the requests again, back on the request of that code when it is still there.
    void mostraLista(qlonglong codsolicitacao);
    qlonglong codigoAtual() const;

    qlonglong m_numped = 0;
    QList<QSqlRecord> m_rows;
    QTableWidget* m_grid = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_obs = nullptr;
    QHash<QString, QLabel*> m_header;
};

} // namespace monitor
