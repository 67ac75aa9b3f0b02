/*
 * Binds line edits to registry columns through two conversions: a show function that turns the
 * column's value into text, kept in m_fields for refresh, and a store function run on each user
 * edit that writes through RegistryLogic::setValue. Each bind method first gives the edit its mask
 * or validator and then registers both conversions; bindLower writes through ui::convertAsTyped
 * instead of textEdited. refresh must be called after the row changes, and as setText does not
 * emit textEdited, refreshing never writes back.
 */
#include "registries/ConvertedFields.h"

#include "core/Money.h"
#include "ui/LetterCase.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace registries {

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A masked field that was never typed in still holds its literals and blanks, so the presence of a
// digit decides whether anything was entered.
bool hasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QString asText(const QVariant& value) {
    return value.toString();
}
} // namespace

ConvertedFields::ConvertedFields(RegistryLogic& logic, QObject* parent) : QObject(parent), m_logic(logic) {}

void ConvertedFields::add(QLineEdit* edit, const QString& column,
                          std::function<QString(const QVariant&)> show,
                          std::function<QVariant(const QString&)> store) {
    m_fields.append({edit, column, std::move(show)});
    // Only what the user types is written: filling the field writes nothing.
    connect(edit, &QLineEdit::textEdited, this,
            [this, column, store = std::move(store)](const QString& text) {
                m_logic.setValue(column, store(text));
            });
}

void ConvertedFields::bindDate(QLineEdit* edit, const QString& column) {
    edit->setInputMask(QStringLiteral("00/00/0000;_"));
    add(
        edit, column,
        [](const QVariant& value) {
            // A null column shows empty text, which the mask then displays as blanks.
            return value.isNull() ? QString() : value.toDate().toString(kDateFormat);
        },
        [](const QString& text) -> QVariant {
            // "__/__/____" has no digit and stores null; a partial "12/__/____" is no valid date
            // and is stored as the typed text.
            if (!hasDigit(text))
                return {};
            const QDate date = QDate::fromString(text, kDateFormat);
            return date.isValid() ? QVariant(date) : QVariant(text);
        });
}

void ConvertedFields::bindMasked(QLineEdit* edit, const QString& column, const QString& mask) {
    edit->setInputMask(mask);
    add(edit, column, asText,
        [](const QString& text) { return hasDigit(text) ? QVariant(text) : QVariant(); });
}

void ConvertedFields::bindDecimal(QLineEdit* edit, const QString& column, int decimals) {
    // Up to nine digits, then an optional comma with up to the given decimals: with 2, "123,45" is
    // accepted and "1,234" is not.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}(,\\d{0,%1})?").arg(decimals)), edit));
    edit->setAlignment(Qt::AlignRight);
    add(
        edit, column,
        [decimals](const QVariant& value) {
            // The value is shown with exactly the given number of decimals through core::Money.
            return value.isNull() ? QString() : core::Money::fromVariant(value).toPlainString(decimals);
        },
        [](const QString& text) {
            // Text that core::Money::parse does not accept, such as an empty field, stores null.
            const std::optional<core::Money> number = core::Money::parse(text);
            return number ? number->toVariant() : QVariant();
        });
}

void ConvertedFields::bindLower(QLineEdit* edit, const QString& column) {
    // Only the show side goes in m_fields here; the store side is the convertAsTyped callback,
    // where empty text stores null.
    m_fields.append({edit, column, asText});
    ui::convertAsTyped(edit, ui::LetterCase::Lower, [this, column](const QString& text) {
        m_logic.setValue(column, text.isEmpty() ? QVariant() : QVariant(text));
    });
}

void ConvertedFields::refresh() {
    // Without a loaded row every field is emptied.
    const bool loaded = m_logic.hasRow();
    for (const Field& field : std::as_const(m_fields)) {
        const QString text = loaded ? field.show(m_logic.value(field.column)) : QString();
        // Text is set only when it differs, so a field whose text already matches is left
        // untouched while the user is in it.
        if (field.edit->text() != text)
            field.edit->setText(text);
    }
}

} // namespace registries
