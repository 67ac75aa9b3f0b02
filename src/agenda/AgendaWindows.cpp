/*
 * Installs the order editor's quickAgenda opener, which opens the quick agenda modally for the
 * editor's customer.
 */
#include "agenda/AgendaWindows.h"

#include "agenda/TfrmAgendaRapida.h"
#include "orders/TfrmOsParticular.h"

#include <QLineEdit>

namespace agenda {

void registerAgendaWindows() {
    orders::TfrmOsParticular::openers().quickAgenda = [](orders::TfrmOsParticular* editor) {
        // A missing PLACA control, or one that is not a line edit, yields an empty plate.
        const auto* placa = qobject_cast<QLineEdit*>(editor->control(QStringLiteral("PLACA")));
        TfrmAgendaRapida window(editor->logic().order().customerCode(), placa ? placa->text() : QString(),
                                editor);
        window.exec();
    };
}

} // namespace agenda
