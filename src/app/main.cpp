#include "app/Application.h"
#include "app/Settings.h"
#include "app/TfrmPincipal.h"
#include "items/TfrmConsultaProdutos.h"
#include "lookups/EditorWindows.h"
#include "ui/DialogInteraction.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::setupApplication(application);
    ui::DialogInteraction dialogs;
    ui::setInteraction(&dialogs);
    items::registerProductLookup();
    lookups::registerEditorWindows();

    const QString programFolder = QCoreApplication::applicationDirPath();
    app::TfrmPincipal frmPincipal(programFolder,
                                  app::Settings::load(app::Settings::defaultPath(programFolder)));
    if (!frmPincipal.started() || !frmPincipal.login())
        return 0;
    QObject::connect(&frmPincipal, &app::TfrmPincipal::exitConfirmed, &application,
                     [] { QCoreApplication::exit(0); });
    frmPincipal.showMaximized();
    return application.exec();
}
