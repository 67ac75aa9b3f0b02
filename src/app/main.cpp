/*
 * Starts the program. It installs the dialog-based interaction, lets each module register its
 * windows, loads the settings, and hands the CNPJ address and the mail relay to their modules.
 * Only then does it build the home window, whose constructor already connects. A failed start or
 * login ends with 0 outside the event loop; afterwards the loop ends only through exitConfirmed.
 */
#include "agenda/AgendaWindows.h"
#include "app/Application.h"
#include "app/Settings.h"
#include "app/TfrmPincipal.h"
#include "checklists/ChecklistWindows.h"
#include "documents/MailSender.h"
#include "documents/TfrmEnvioEmail.h"
#include "items/TfrmConsultaProdutos.h"
#include "lookups/EditorWindows.h"
#include "management/OrderListWindows.h"
#include "registries/CnpjLookup.h"
#include "ui/DialogInteraction.h"
#include "ui/PreviewWindow.h"
#include "warranty/WarrantyWindows.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::setupApplication(application);
    // This is installed before anything can show a message, and it lives on main's stack for the
    // whole run.
    ui::DialogInteraction dialogs;
    ui::setInteraction(&dialogs);
    items::registerProductLookup();
    lookups::registerEditorWindows();
    warranty::registerEditorWindows();
    agenda::registerAgendaWindows();
    checklists::registerChecklistWindows();
    management::registerOrderListWindows();

    const QString programFolder = QCoreApplication::applicationDirPath();
    const app::Settings settings = app::Settings::load(app::Settings::defaultPath(programFolder));
    registries::CnpjLookup::setAddress(QUrl(settings.cnpjLookupUrl));
    documents::MailRelay relay;
    relay.host = settings.mailRelayHost;
    relay.port = settings.mailRelayPort;
    relay.user = settings.mailRelayUser;
    relay.password = settings.mailRelayPassword;
    relay.startTls = settings.mailRelayStartTls;
    relay.caFile = settings.mailRelayCaFile;
    relay.noReplyAddress = settings.mailNoReplyAddress;
    relay.supportAddress = settings.mailSupportAddress;
    documents::setMailRelay(relay);
    ui::PreviewWindow::setMailer(&documents::sendByMail);
    app::TfrmPincipal frmPincipal(programFolder, settings);
    // Both checks short-circuit: with a failed start, no login dialog is shown.
    if (!frmPincipal.started() || !frmPincipal.login())
        return 0;
    // Exit must first pass MainWindowLogic::confirmExit in btnSairClick; this then ends the event
    // loop with status 0.
    QObject::connect(&frmPincipal, &app::TfrmPincipal::exitConfirmed, &application,
                     [] { QCoreApplication::exit(0); });
    frmPincipal.showMaximized();
    return application.exec();
}
