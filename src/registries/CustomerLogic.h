#pragma once

#include "registries/RegistryLogic.h"
#include "ui/SearchList.h"

#include <QSqlRecord>
#include <optional>

namespace registries {

struct CompanyData;

// The customer list: customers whose name, nickname, trade name or documents contain the text, by
// name, in pages read on the search index with the address and phones of the page's rows only.
class CustomerList : public ui::SearchList {
    Q_OBJECT
public:
    explicit CustomerList(QObject* parent = nullptr);
    // The count label: "QUANTIDADE: 07".
    static QString quantidade(qlonglong count);
    static constexpr int kPageSize = 300;

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
    std::optional<db::Statement> countStatement(const QString& text) const override;
};

// The customer registry's rules: the code a new customer is stored under, the CPF and CNPJ checks,
// the lookup's company data, the municipality, and what keeps a customer from being deleted.
class CustomerLogic : public RegistryLogic {
    Q_OBJECT
public:
    explicit CustomerLogic(QObject* parent = nullptr);

    // The acquisition forms, in the order the list offers them.
    static const QStringList& captacoes();

    void novo() override;
    // Refuses (with its message) a new customer without an acquisition form and a document that
    // is wrong or used by another customer; the new code is taken as the row is stored.
    void salvar() override;
    bool excluir(bool ask) override;

    // Leaving the CPF field: the text as the field keeps it; false when the focus goes back to it.
    bool verificaCpf(QString& text);
    // Leaving the CNPJ field; true with a complete, new and valid CNPJ, which may be looked up.
    enum class Cnpj { Empty, Refused, Valid };
    Cnpj verificaCnpj(QString& text);
    // The company the lookup found, written into the row being inserted or edited.
    void applyCompany(const CompanyData& company);
    // Enter in the municipality code: true when the code was found and written.
    bool municipioPorCodigo(const QString& text);
    // A municipality chosen in the search (a row of u_nfe_municipios).
    void setMunicipio(const QSqlRecord& municipio);
    // Leaving a phone field the user changed: an incomplete number becomes the empty mask.
    static QString telefoneDigitado(const QString& text);

private:
    // "code - name" of another customer with this document, if any; locks what it reads when
    // called inside a transaction.
    std::optional<QString> usedBy(const QString& column, const QString& text, bool locking) const;
    // Why a document is refused: used by another customer, or its check digits wrong.
    enum class Document { Cpf, Cnpj };
    struct Refusal {
        QString caption;
        QString text;
    };
    std::optional<Refusal> documentRefusal(Document kind, const QString& text, bool locking) const;
    // The same, with the refusal shown; false then.
    bool documentOk(Document kind, const QString& text) const;
    void insertWithNewCode();
};

} // namespace registries
