#pragma once

#include "db/Statement.h"
#include "items/ItemGrid.h"
#include "orders/OsEditorLogic.h"
#include "ui/FormBinding.h"
#include "ui/TfrmModelo.h"

#include <QHash>
#include <functional>
#include <memory>

class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace db {
class AsyncQuery;
}

namespace orders {

class PhotoStrip;

// "Abertura de "OS"": the window over OsEditorLogic. It shows the order row and the
// customer, forwards what the user types, and opens the windows the logic asks for.
class TfrmOsParticular : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Opens the order numped (found by the order search), or none, ready for "Novo", when 0.
    explicit TfrmOsParticular(qlonglong numped = 0, QWidget* parent = nullptr);
    ~TfrmOsParticular() override;

    OsEditorLogic& logic() { return *m_logic; }
    // Finds a control by the caption the user reads next to it (tests, screen readers).
    QWidget* control(const QString& caption) const;
    QPushButton* button(const QString& caption) const;
    QListWidget* suggestionList() const { return m_suggestions; }
    items::ItemGrid* itemGrid() const { return m_itens; }
    QLabel* total(const QString& caption) const { return m_itens->total(caption); }
    QTabWidget* tabs() const { return m_tabs; }

    // Windows of other parts of the program, opened when the editor asks for them.
    struct Openers {
        std::function<void(TfrmOsParticular*)> customerPicker;   // "Procura Cliente"
        std::function<void(TfrmOsParticular*)> vehiclePicker;    // the customer's vehicles
        std::function<void(TfrmOsParticular*)> customerSearch;   // "Pesquisar Cliente"
        std::function<void(TfrmOsParticular*)> technicianPicker; // "Procura Técnico"
        std::function<void(TfrmOsParticular*)> phoneCorrection;  // "Fone 1:" / "Fone 2:"
        std::function<void(TfrmOsParticular*)> customerRegistry; // "Cadastro de Clientes"
        std::function<void(TfrmOsParticular*)> vehicleHistory;   // "HISTÓRICO DO VEÍCULO"
        // "Relação de Garantias": the vehicle's earlier orders that may carry the warranty.
        std::function<void(TfrmOsParticular*, const db::Statement&)> warrantyList;
        std::function<void(TfrmOsParticular*)> quickAgenda; // "Agendar Próximo Serviço"
        std::function<void(TfrmOsParticular*)> checkList;   // "Check List"
    };
    // Each window library fills in the windows it has.
    static Openers& openers();

    PhotoStrip* photos() const { return m_photos; }
    // The photos of the open order shown again (after another window changed them).
    void refreshPhotos();

protected:
    bool windowKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildVehicle();
    QWidget* buildCustomerPanel();
    QWidget* buildTabs();
    QWidget* buildProfessionals(const QString& tipo);
    QWidget* buildItems();
    QWidget* buildTotals();
    void refreshItems();
    void verificaGarantia();
    void openDefect(const QVariant& codproblema);
    void chooseItem();
    void specialDiscount();
    QLineEdit* boundEdit(const QString& caption, const QString& column, ui::FormBinding::Kind kind,
                         int maxLength = 0);
    QComboBox* boundCombo(const QString& caption, const QString& column);
    void refreshCustomer();
    void refreshTechnician();
    void refreshLists();
    void inserirProfissional(QComboBox* combo);
    void applyState();
    void showSuggestions(OsEditorLogic::Field field, QLineEdit* edit);
    void pickSuggestion(bool byEnter);
    void hideSuggestions();
    void agendar();
    // Runs a user action; a database error reaches the user as the default error box.

    std::unique_ptr<OsEditorLogic> m_logic;
    std::unique_ptr<db::AsyncQuery> m_suggestionQuery;
    QHash<QString, QWidget*> m_controls;   // by caption
    ui::FormBinding* m_fields = nullptr;   // the order's columns
    ui::FormBinding* m_customer = nullptr; // the customer panel
    QLineEdit* m_codCli = nullptr;
    QLineEdit* m_placa = nullptr;
    QLineEdit* m_chassi = nullptr;
    QLineEdit* m_km = nullptr;
    QLineEdit* m_codFunc = nullptr;
    QLabel* m_nomeFunc = nullptr;
    QLabel* m_numero = nullptr;
    QLabel* m_entrada = nullptr;
    QLabel* m_horaEntrada = nullptr;
    QDateEdit* m_previsao = nullptr;
    QTimeEdit* m_horaPrevisao = nullptr;
    QComboBox* m_formas = nullptr;
    QComboBox* m_condicoes = nullptr;
    bool m_pagamentoHabilitado = true; // from the order's lines: refreshed with the item list
    QComboBox* m_garantia = nullptr;
    PhotoStrip* m_photos = nullptr;
    qlonglong m_photosOf = -1;
    QComboBox* m_tipoGarantia = nullptr;
    QComboBox* m_responsavel = nullptr;
    QHash<QString, QComboBox*> m_profCombo;   // 'T', 'O'
    QHash<QString, QTableWidget*> m_profList; // 'T', 'O'
    QButtonGroup* m_atendimento = nullptr;
    QButtonGroup* m_tipoVenda = nullptr;
    QPlainTextEdit* m_obs = nullptr;
    QPlainTextEdit* m_obsInterna = nullptr;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_defeitos = nullptr;
    QTableWidget* m_obsMecanicos = nullptr;
    QTableWidget* m_solicitacoes = nullptr;
    QListWidget* m_suggestions = nullptr;
    items::ItemGrid* m_itens = nullptr;
    QLineEdit* m_percDesc = nullptr;
    QLineEdit* m_descs = nullptr;
    QLineEdit* m_suggestionField = nullptr;
    OsEditorLogic::Field m_campoPesquisa = OsEditorLogic::Field::Placa;
};

} // namespace orders
