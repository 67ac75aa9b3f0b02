/*
 * Installs the editor's warrantyList opener, which shows TfrmRelGarantias modally on the editor's
 * order. It passes the KILOMETRAGEM text, or an empty text when that control is no QLineEdit.
 */
#include "warranty/WarrantyWindows.h"

#include "orders/TfrmOsParticular.h"
#include "warranty/TfrmRelGarantias.h"

#include <QLineEdit>

namespace warranty {

void registerEditorWindows() {
    orders::TfrmOsParticular::openers().warrantyList = [](orders::TfrmOsParticular* editor,
                                                          const db::Statement& anteriores) {
        const auto* km = qobject_cast<QLineEdit*>(editor->control(QStringLiteral("KILOMETRAGEM")));
        TfrmRelGarantias list(editor->logic().order(), km ? km->text() : QString(), anteriores, editor);
        list.exec();
    };
}

} // namespace warranty
