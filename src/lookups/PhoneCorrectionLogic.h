#pragma once

#include <QString>

namespace orders {
class OrderEditor;
class ServiceOrder;
}

namespace lookups {

// Corrects the phone of the editor's customer that the user clicked: tel1 when the
// editor's Telefone is 1, tel2 otherwise.
class PhoneCorrectionLogic {
public:
    explicit PhoneCorrectionLogic(orders::OrderEditor& editor) : m_editor(editor) {}

    // The number the field starts with.
    QString currentNumber() const;
    // Stores the number and refreshes the editor's customer. False when the database
    // refused (the error has been shown).
    bool salvar(const QString& number);

private:
    QString column() const;

    orders::OrderEditor& m_editor;
};

} // namespace lookups
