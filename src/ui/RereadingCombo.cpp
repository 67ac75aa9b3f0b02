#include "ui/RereadingCombo.h"

#include "db/Database.h"
#include "ui/Interaction.h"

#include <QSignalBlocker>

namespace ui {

RereadingCombo::RereadingCombo(Source source, QWidget* parent)
    : QComboBox(parent), m_source(std::move(source)) {}

void RereadingCombo::reload() {
    const QVariant current = currentData();
    const QSignalBlocker block(this);
    clear();
    try {
        for (const ListItem& item : m_source())
            addItem(item.text, item.code);
    } catch (const db::Error& error) {
        showError(error.message());
    }
    // A list never shown before starts on its first row ("<< NENHUM >>" where there is one).
    const int index = findData(current);
    setCurrentIndex(index >= 0 || count() == 0 ? index : 0);
}

void RereadingCombo::showPopup() {
    reload();
    QComboBox::showPopup();
}

} // namespace ui
