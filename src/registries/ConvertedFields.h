#pragma once

#include "registries/RegistryLogic.h"

#include <QList>
#include <QObject>
#include <functional>

class QLineEdit;

namespace registries {

// Fields whose text is not the column's value as it stands: dates typed in a mask, masked
// documents and phones that are nothing until a digit is typed, decimals with a comma, texts kept
// in small letters. Each is filled from the registry's row by refresh() and writes to it as the
// user types, like the form binding does for plain fields.
class ConvertedFields : public QObject {
    Q_OBJECT
public:
    explicit ConvertedFields(RegistryLogic& logic, QObject* parent = nullptr);

    // dd/mm/yyyy in a mask; a date that is no date is kept as the typed text, for the save to refuse.
    void bindDate(QLineEdit* edit, const QString& column);
    // Stored with the mask's literals; a field without any digit stores nothing.
    void bindMasked(QLineEdit* edit, const QString& column, const QString& mask);
    // A decimal number with a comma and up to this many decimals, stored exactly.
    void bindDecimal(QLineEdit* edit, const QString& column, int decimals);
    // Turned to small letters as it is typed.
    void bindLower(QLineEdit* edit, const QString& column);

    void refresh();

private:
    struct Field {
        QLineEdit* edit;
        QString column;
        std::function<QString(const QVariant&)> show;
    };
    void add(QLineEdit* edit, const QString& column, std::function<QString(const QVariant&)> show,
             std::function<QVariant(const QString&)> store);

    RegistryLogic& m_logic;
    QList<Field> m_fields;
};

} // namespace registries
