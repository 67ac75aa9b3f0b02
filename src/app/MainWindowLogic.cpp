#include "app/MainWindowLogic.h"

#include "app/Session.h"
#include "ui/Interaction.h"

#include <QVariant>

namespace app {

std::optional<bool> MainWindowLogic::gate(const QString& column) {
    const QSqlRecord& row = session().QueryLogin;
    const int index = row.indexOf(column);
    if (index < 0)
        return std::nullopt;
    return row.value(index).toString() == QLatin1String("S");
}

bool MainWindowLogic::confirmExit() {
    return ui::interaction().question(QStringLiteral("Pergunta"), QStringLiteral("Deseja fechar o sistema?"));
}

} // namespace app
