/*
 * Asks the exit question through the interaction layer and returns the answer.
 */
#include "app/MainWindowLogic.h"

#include "ui/Interaction.h"

#include <QString>

namespace app {

bool MainWindowLogic::confirmExit() {
    return ui::interaction().question(QStringLiteral("Pergunta"), QStringLiteral("Deseja fechar o sistema?"));
}

} // namespace app
