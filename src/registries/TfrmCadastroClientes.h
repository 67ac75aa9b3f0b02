#pragma once

#include "registries/CnpjLookup.h"
#include "registries/CustomerLogic.h"
#include "registries/RegistryWindow.h"

class QLabel;
class QLineEdit;

namespace registries {

class ConvertedFields;

// The customers: found by name or document in a list read page by page, kept with their CPF or
// CNPJ checked, the company's data brought by the CNPJ lookup and the municipality of the official
// list.
class TfrmCadastroClientes : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroClientes(QWidget* parent = nullptr);

    CustomerLogic& customer() { return *m_logic; }
    CustomerList& customerList() { return m_list; }
    CnpjLookup& cnpjLookup() { return m_lookup; }
    QLineEdit* filter() const { return m_filter; }
    QLabel* counter() const { return m_counter; }

protected:
    void applyState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addEdit(int row, int column, const QString& caption, const QString& field, int span = 1);
    void leaving(QLineEdit* edit, Qt::FocusReason reason);
    void refocus(QLineEdit* edit);
    void showDocumentFields();
    void companyFound(const QString& cnpj, const CompanyData& company);
    void searchMunicipality();

    CustomerLogic* m_logic;
    ConvertedFields* m_converted;
    CustomerList m_list;
    CnpjLookup m_lookup;
    QLineEdit* m_filter = nullptr;
    QLabel* m_counter = nullptr;
    QLineEdit* m_nome = nullptr;
    QLineEdit* m_cpf = nullptr;
    QLineEdit* m_rg = nullptr;
    QLineEdit* m_cnpj = nullptr;
    QLineEdit* m_codMunicipio = nullptr;
    QList<QLineEdit*> m_phones;
};

} // namespace registries
