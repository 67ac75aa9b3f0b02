/*
 * Supplies the gallery's windows as a name-to-factory map. Each factory prepares what its window
 * needs (an ADMIN login, demo rows chosen by query, checklist updates, photo files, the company
 * row) and then builds the window in the state a user would reach. RecordingInteraction counts
 * every message so that main can fail a window that complained. waitForList and settle pump events
 * until asynchronous lists finish or ten seconds pass. programFolder writes the sys.txt and
 * banco.txt a started program reads and returns the Context the factories receive.
 */
#include "gallery/GalleryWindows.h"

#include "agenda/TfrmAgendaRapida.h"
#include "agenda/TfrmAgendamento.h"
#include "app/Application.h"
#include "app/LoginLogic.h"
#include "app/Settings.h"
#include "app/TLogin.h"
#include "app/TfrmPincipal.h"
#include "checklists/ChecklistReport.h"
#include "checklists/ChecklistStore.h"
#include "checklists/ChecklistWindows.h"
#include "checklists/TfrmCheckListPreencher.h"
#include "checklists/TfrmCheckOsFechada.h"
#include "core/Session.h"
#include "db/AsyncQuery.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "demo/DemoData.h"
#include "documents/BudgetDocuments.h"
#include "documents/CancellationTerm.h"
#include "documents/CouponDocument.h"
#include "documents/OrderDocument.h"
#include "documents/ReceiptDocument.h"
#include "documents/TfrmEnvioEmail.h"
#include "documents/TfrmImpressao.h"
#include "items/OrderDiscountWindow.h"
#include "items/TfrmConsultaProdutos.h"
#include "items/TfrmDefeito.h"
#include "items/TfrmLancOrcamento.h"
#include "items/TfrmPrecoFormaPgto.h"
#include "items/TfrmProcProdOS.h"
#include "lookups/TfrmAlteraTelefone.h"
#include "lookups/TfrmBuscaClienteChassi.h"
#include "lookups/TfrmConsultaObs.h"
#include "lookups/TfrmHistorico.h"
#include "lookups/TfrmHistoricoVeiculos.h"
#include "lookups/TfrmLocalizarVeiculo.h"
#include "lookups/TfrmPesquisaTecnicoOS.h"
#include "lookups/TfrmProcuraClienteOSParticular.h"
#include "management/OrderListWindows.h"
#include "management/TfrmProcuraDeOS.h"
#include "monitor/Attendance.h"
#include "monitor/TfrmAtendimentoSolicitacao.h"
#include "monitor/TfrmLancPecas.h"
#include "monitor/TfrmStatistica.h"
#include "orders/OrderPhotos.h"
#include "orders/OsEditorLogic.h"
#include "orders/TfrmOsParticular.h"
#include "orders/WarrantyFlag.h"
#include "registries/TfmCadEquipe.h"
#include "registries/TfrmCadAreaServico.h"
#include "registries/TfrmCadBox.h"
#include "registries/TfrmCadGarantias.h"
#include "registries/TfrmCadastroClientes.h"
#include "registries/TfrmCadastroDeFuncionarios.h"
#include "registries/TfrmCadastroProdutos.h"
#include "registries/TfrmCadastroUsuario.h"
#include "registries/TfrmProcMunicipios.h"
#include "ui/DialogInteraction.h"
#include "ui/PreviewWindow.h"
#include "ui/SearchList.h"
#include "warranty/TfrmLiberacaoGarantia.h"
#include "warranty/TfrmLoginLiberacao.h"
#include "warranty/TfrmRelGarantias.h"
#include "warranty/TfrmServEmGarantia.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <functional>
#include <map>
#include <memory>

namespace gallery {

// Each message is written to stderr and counted. main compares complaints before and after each
// window to decide whether that window failed.
void RecordingInteraction::message(const QString& caption, const QString& text, ui::Icon) {
    QTextStream(stderr) << "mensagem: " << caption << ": " << text << "\n";
    ++complaints;
}

namespace {

// Product lists arrive from a connection of their own: the picture waits for them.
void waitForList(const ui::SearchList& list) {
    // The wait is capped at 10 seconds, after which the picture is taken with whatever the list
    // holds. The 5 ms sleep between event passes keeps the loop from spinning while the other
    // connection works.
    QElapsedTimer timer;
    timer.start();
    while (list.isBusy() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

std::unique_ptr<items::TfrmConsultaProdutos> consultation() {
    // The login comes first, so the consultation window is built after logging in as ADMIN.
    app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
    auto window = std::make_unique<items::TfrmConsultaProdutos>();
    // Maximised on the offscreen screen would be 800x600; show a workstation's size.
    window->setWindowState(Qt::WindowNoState);
    window->resize(1366, 768);
    // The window is returned only after its product list has arrived or the wait has timed out.
    waitForList(window->logic());
    return window;
}

// The editor the pick lists write into, read-only: the latest order with a customer
// and that customer's panel. It lives as long as the window.
template <typename Window> std::unique_ptr<QWidget> editorWindow() {
    // The editor is created on the heap and becomes a QObject child of the window below. It is
    // therefore destroyed with the window, and not when this function returns while the window
    // still refers to it.
    auto* editor = new orders::OsEditorLogic;
    // Orders with no customer, or with codcli 1, are skipped. If no order qualifies, the editor
    // stays empty and the window gets an editor with nothing opened.
    const QVariant numped =
        db::scalar(QStringLiteral("select max(numped) from pedido where codcli is not null and codcli<>1"));
    if (!numped.isNull()) {
        editor->order().open(numped.toLongLong());
        editor->order().loadCustomer(false);
    }
    auto window = std::make_unique<Window>(*editor);
    editor->setParent(window.get());
    return window;
}

// The e-mail window as the order document's preview opens it, on the tab asked.
std::unique_ptr<QWidget> mailWindow(int tab) {
    app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
    // The attachment path and subject are fixed names in the temporary folder, shaped like those
    // the order print preview passes.
    auto window = std::make_unique<documents::TfrmEnvioEmail>(
        QDir::temp().filePath(QStringLiteral("Impressão de OS-a1b2c3.pdf")),
        QStringLiteral("Impressão de OS"));
    // Callers pick the tab: 0 for the main view and 2 for the server settings.
    window->tabs()->setCurrentIndex(tab);
    return window;
}

// The preview of a document as the counter sees it. A document lives only while it prints, so its
// preview is photographed then; the questions it asks are answered Yes.
std::unique_ptr<QWidget> documentPreview(const std::function<void()>& print) {
    // Photographing answers every question Yes. It captures the print preview as a pixmap instead
    // of leaving it on screen, and still counts messages because it derives from
    // RecordingInteraction.
    class Photographing : public RecordingInteraction {
    public:
        bool question(const QString&, const QString&) override { return true; }
        void printPreview(const QString& title, const ui::PageRenderer& render, int copies) override {
            // The preview window is a local that is destroyed when printPreview returns, so only
            // its grabbed pixmap survives.
            ui::PreviewWindow window(title, render, copies);
            window.resize(900, 1000);
            window.show();
            QCoreApplication::processEvents();
            picture = window.grab();
        }
        QPixmap picture;
    };
    // The letterhead comes from the company row the program reads at start-up.
    QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
    // Only the first company row is used.
    if (empresa.next())
        core::session().qryEmpresa = empresa.record();
    Photographing photographing;
    // The photographer replaces the current interaction only while print() runs, and the previous
    // one is restored afterwards, so later windows report to main's recorder again.
    ui::Interaction& previous = ui::interaction();
    ui::setInteraction(&photographing);
    print();
    ui::setInteraction(&previous);
    // A message or a missing preview becomes a db::Error, which main catches around its whole
    // loop, so the remaining windows are not drawn.
    if (photographing.complaints > 0 || photographing.picture.isNull())
        throw db::Error(QStringLiteral("o documento não chegou à visualização"));
    // The label shows the captured page at its own size, so main's grab of the label reproduces
    // the preview.
    auto label = std::make_unique<QLabel>();
    label->setPixmap(photographing.picture);
    label->resize(photographing.picture.size());
    return label;
}

// A checklist of the newest order, filled in part: a few items, the fuel level and three markers.
qlonglong demoChecklist() {
    app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
    // The newest order with any customer is used. The checklist code that openChecklist returns
    // for it is the row the update below fills.
    const qlonglong numped =
        db::scalar(QStringLiteral("select max(numped) from pedido where codcli is not null")).toLongLong();
    const qlonglong codCheck = checklists::openChecklist(numped);
    // Fixed values give the same picture on every run: a fuel level, a few items, a note and three
    // markers with X/Y positions.
    db::exec(
        QStringLiteral(
            "update checklist set NivelTanque=50, instalarProtecInterna='S', bancoDanos='', radio='S', "
            "tapetes='I', pneuFrenteD='S', pneuFrenteE='A', estepe='N', Obs='RISCO NA PORTA TRASEIRA', "
            "Obs1='A', ObsX1=150, ObsY1=60, Obs2='R', ObsX2=300, ObsY2=170, Obs3='Q', ObsX3=80, ObsY3=300 "
            "where CodCheck=?"),
        {codCheck});
    return codCheck;
}

std::unique_ptr<QWidget> checklistWindow(bool drawing) {
    auto window = std::make_unique<checklists::TfrmCheckListPreencher>(demoChecklist());
    // The drawing picture uses the last inner tab, and the plain picture uses the first.
    window->innerTabs()->setCurrentIndex(drawing ? window->innerTabs()->count() - 1 : 0);
    return window;
}

} // namespace

// Each call builds a fresh map. Its keys are the names accepted on the command line, and the map's
// ordering makes the default run go through them in key order. Factories receive the Context from
// programFolder, and most of them ignore it.
std::map<QString, Factory> windows() {
    return {
        {QStringLiteral("TLogin"),
         [](const Context&) {
             auto dialog = std::make_unique<app::TLogin>();
             // Only the user name is filled in, and the password field is left as the dialog built
             // it.
             dialog->ValorNome()->setText(QStringLiteral("ADMIN"));
             return dialog;
         }},
        {QStringLiteral("TfrmLoginLiberacao"),
         [](const Context&) {
             auto dialog = std::make_unique<warranty::TfrmLoginLiberacao>();
             dialog->ValorNome()->setText(QStringLiteral("GERENTE"));
             return dialog;
         }},
        {QStringLiteral("TfrmPincipal"),
         [](const Context& context) {
             // The main window reads the temporary program folder and the settings carrying the
             // server's user and password, and it is given the result of an ADMIN login.
             auto window = std::make_unique<app::TfrmPincipal>(context.programFolder, context.settings);
             window->applyLogin(app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin")));
             window->resize(1366, 768);
             return window;
         }},
        {QStringLiteral("TfrmOsParticular"),
         [](const Context&) {
             // The login runs for its effect, and its result is discarded.
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // An order of the yard with its lines, as the counter opens it from the order search.
             const qlonglong numped =
                 db::scalar(QStringLiteral("select max(numped) from pedidoitens join pedido using (numped) "
                                           "where status='A' and tipopedido='I'"))
                     .toLongLong();
             // The order chosen is the newest one that has lines, status 'A' and tipopedido 'I'.
             return std::make_unique<orders::TfrmOsParticular>(numped);
         }},
        {QStringLiteral("TfrmOsParticular.fotos"),
         [](const Context&) {
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // Three pictures of the shop's camera in slots 1, 2 and 12 of the latest order.
             static QTemporaryDir folder;
             const qlonglong numped =
                 db::scalar(QStringLiteral("select max(numped) from pedido")).toLongLong();
             // The update has no where clause, so every cadparametos row points its photo folder
             // at the temporary folder.
             db::exec(QStringLiteral("update cadparametos set fotos=?"), {folder.path()});
             const std::array<std::pair<int, QColor>, 3> photos{{{1, QColor(0x2e, 0x6d, 0xa4)},
                                                                 {2, QColor(0xc0, 0x39, 0x2b)},
                                                                 {12, QColor(0x27, 0xae, 0x60)}}};
             for (const auto& [slot, colour] : photos) {
                 QImage image(160, 120, QImage::Format_RGB32);
                 image.fill(colour);
                 // The slot is zero-padded to four decimal digits, so slot 12 gives IMG_0012.JPG
                 // and slot 1 gives IMG_0001.JPG.
                 const QString name = QStringLiteral("IMG_%1.JPG").arg(slot, 4, 10, QLatin1Char('0'));
                 image.save(folder.filePath(name));
                 // Each picture is recorded against the order under its slot after the file has
                 // been written.
                 orders::OrderPhotos::record(numped, slot, name);
             }
             auto window = std::make_unique<orders::TfrmOsParticular>(numped);
             // Tab 0 is selected so that the picture shows the photo slots.
             window->tabs()->setCurrentIndex(0);
             return window;
         }},
        {QStringLiteral("TfrmDefeito"),
         [](const Context&) {
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // An order in the yard, opened for editing, on its first problem.
             const qlonglong numped =
                 db::scalar(QStringLiteral("select max(numped) from pedido where status='A' "
                                           "and tipopedido='I'"))
                     .toLongLong();
             // The editor is created and then opened on the order before TfrmDefeito receives it.
             // As a child of the window, it is destroyed with the window.
             auto* editor = new orders::OsEditorLogic;
             editor->create();
             editor->open(numped);
             // The first problem is the lowest codproblema for the order. If the order has no
             // problems, the variant is null.
             const QVariant problema = db::scalar(
                 QStringLiteral("select min(codproblema) from problemaitens where numped=?"), {numped});
             auto window = std::make_unique<items::TfrmDefeito>(*editor, problema);
             editor->setParent(window.get());
             return window;
         }},
        {QStringLiteral("TfrmConsultaProdutos"), [](const Context&) { return consultation(); }},
        {QStringLiteral("TfrmConsultaProdutos.falta"),
         [](const Context&) {
             auto window = consultation();
             // Row 2 must exist, so the shortage action needs at least three listed products.
             window->grid()->setCurrentIndex(window->grid()->model()->index(2, 0));
             window->shortageAction()->trigger();
             return window;
         }},
        {QStringLiteral("TfrmProcProdOS"),
         [](const Context&) {
             // Picking a product runs a callback that does nothing, so the window can be drawn
             // without an order to write into.
             auto window = std::make_unique<items::TfrmProcProdOS>([](qlonglong) {});
             waitForList(window->logic());
             return window;
         }},
        {QStringLiteral("TfrmLancOrcamento"),
         [](const Context&) {
             auto window = std::make_unique<items::TfrmLancOrcamento>();
             // A part and a service typed in, as the counter would.
             auto* code =
                 qobject_cast<QLineEdit*>(window->control(QStringLiteral("Código do Produto/Serviço:")));
             // The lowest codprod with revenda 'S' and the lowest with revenda 'N' are each typed
             // in and inserted. This gives one line of each kind, and a kind with no product is
             // typed in as empty text.
             for (const char* revenda : {"S", "N"}) {
                 code->setText(db::scalar(QStringLiteral("select min(codprod) from cadprod where revenda=?"),
                                          {QString::fromLatin1(revenda)})
                                   .toString());
                 qobject_cast<QPushButton*>(window->control(QStringLiteral("INSERIR")))->click();
             }
             return window;
         }},
        {QStringLiteral("TfrmImpressao"),
         [](const Context&) -> std::unique_ptr<QWidget> {
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // The company row is loaded into the session before the coupon is built, as in
             // documentPreview.
             QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
             if (empresa.next())
                 core::session().qryEmpresa = empresa.record();
             // The latest order that is not of tipopedido 'O' and has lines is the one printed.
             const QVariant numped = db::scalar(
                 QStringLiteral("select max(numped) from pedido where tipopedido<>'O' and numped in "
                                "(select numped from pedidoitens)"));
             const documents::TextDocument doc =
                 documents::couponWithoutValues(numped.toLongLong()).value_or(documents::TextDocument{});
             return std::make_unique<documents::TfrmImpressao>(doc.lines, doc.fontSize);
         }},
        {QStringLiteral("TfrmPrecoFormaPgto"),
         [](const Context&) {
             // Payment form 1 is shown, and choosing a price does nothing.
             auto window = std::make_unique<items::TfrmPrecoFormaPgto>(items::PrecoFormaPgtoLogic::formaDe(1),
                                                                       [](qlonglong, core::Money) {});
             waitForList(window->logic());
             return window;
         }},
        {QStringLiteral("TfrmDescEspecial"),
         [](const Context&) {
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // The latest order with lines, open in the editor as F4 finds it.
             auto* editor = new orders::OsEditorLogic;
             editor->create();
             // The editor opens the latest order that has lines.
             editor->open(db::scalar(QStringLiteral("select max(numped) from pedidoitens")).toLongLong());
             // The discount window works on the editor's order, and the editor is kept alive as
             // its child.
             auto window = std::make_unique<items::TfrmDescEspecial>(editor->order());
             editor->setParent(window.get());
             return window;
         }},
        {QStringLiteral("TfrmProcuraClienteOSParticular"),
         [](const Context&) { return editorWindow<lookups::TfrmProcuraClienteOSParticular>(); }},
        {QStringLiteral("TfrmPesquisaTecnicoOS"),
         [](const Context&) { return editorWindow<lookups::TfrmPesquisaTecnicoOS>(); }},
        {QStringLiteral("TfrmBuscaClienteChassi"),
         [](const Context&) { return editorWindow<lookups::TfrmBuscaClienteChassi>(); }},
        {QStringLiteral("TfrmLocalizarVeiculo"),
         [](const Context&) { return editorWindow<lookups::TfrmLocalizarVeiculo>(); }},
        {QStringLiteral("TfrmAlteraTelefone"),
         [](const Context&) { return editorWindow<lookups::TfrmAlteraTelefone>(); }},
        {QStringLiteral("TfrmHistorico"),
         [](const Context&) {
             // The plate with the most orders, as the editor's button shows it.
             const QString placa =
                 db::scalar(QStringLiteral("select placa from pedido where placa regexp '[0-9]' "
                                           "group by placa order by count(*) desc, placa limit 1"))
                     .toString();
             // The plate is the one with the most orders among plates containing a digit. Ties go
             // to the plate that sorts first.
             return std::make_unique<lookups::TfrmHistorico>(lookups::historyByPlate(placa, true));
         }},
        {QStringLiteral("TfrmHistoricoVeiculos"),
         [](const Context&) { return std::make_unique<lookups::TfrmHistoricoVeiculos>(); }},
        {QStringLiteral("TfrmConsultaObs"),
         [](const Context&) { return std::make_unique<lookups::TfrmConsultaObs>(); }},
        {QStringLiteral("TfrmServEmGarantia"),
         [](const Context&) { return std::make_unique<warranty::TfrmServEmGarantia>(); }},
        {QStringLiteral("TfrmRelGarantias"),
         [](const Context&) -> std::unique_ptr<QWidget> {
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // The newest order whose vehicle has an earlier order still under warranty.
             auto* editor = new orders::OsEditorLogic;
             // Orders are scanned from newest to oldest, and the first one whose candidates
             // statement returns a row is used.
             QSqlQuery orders =
                 db::exec(QStringLiteral("select numped, placa from pedido order by numped desc"));
             while (orders.next()) {
                 const db::Statement anteriores = orders::WarrantyFlag::candidates(
                     orders.value(1).toString(), orders.value(0).toLongLong());
                 // The candidates statement is run once here to test it and is then handed to the
                 // window unchanged.
                 if (!db::exec(anteriores.sql, anteriores.values).next())
                     continue;
                 editor->create();
                 editor->open(orders.value(0).toLongLong());
                 auto window = std::make_unique<warranty::TfrmRelGarantias>(
                     editor->order(), editor->order().value(QStringLiteral("kilometragem")).toString(),
                     anteriores);
                 editor->setParent(window.get());
                 // Both lists are waited for because each loads on its own.
                 waitForList(window->list());
                 waitForList(window->items());
                 return window;
             }
             // When no order qualifies, the editor never received a parent, so it is deleted here.
             delete editor;
             return nullptr;
         }},
        {QStringLiteral("TfrmLiberacaoGarantia"),
         [](const Context&) {
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // The query takes the two newest orders with codcli above 1. The first gives the
             // destination order and the customer, and the second gives the earlier order.
             QSqlQuery last = db::exec(QStringLiteral("select numped, codcli from pedido where codcli>1 "
                                                      "order by numped desc limit 2"));
             last.next();
             const QVariant destino = last.value(0);
             const QVariant codcli = last.value(1);
             last.next();
             // The customer and both orders come from the query above, and the remaining fields
             // are fixed.
             auto window = std::make_unique<warranty::TfrmLiberacaoGarantia>(warranty::NovaLiberacao{
                 {QStringLiteral("S"), 1, QStringLiteral("1")}, codcli, last.value(0), destino});
             // A justification is typed in so that the text field is not empty in the picture.
             window->justificativa()->setPlainText(
                 QStringLiteral("Cliente antigo; o ruído voltou na mesma peça."));
             return window;
         }},
        {QStringLiteral("TfrmAgendaRapida"),
         [](const Context&) {
             // As the editor opens it for its latest order with a customer.
             QSqlQuery order = db::exec(QStringLiteral("select codcli, placa from pedido where codcli is not "
                                                       "null and codcli<>1 order by numped desc limit 1"));
             // With no such order, the window gets customer 0 and an empty plate.
             const bool found = order.next();
             return std::make_unique<agenda::TfrmAgendaRapida>(found ? order.value(0).toLongLong() : 0,
                                                               found ? order.value(1).toString() : QString());
         }},
        {QStringLiteral("TfrmAgendamento"),
         [](const Context&) {
             auto window = std::make_unique<agenda::TfrmAgendamento>();
             waitForList(window->logic());
             return window;
         }},
        {QStringLiteral("TfrmProcuraDeOS"),
         [](const Context&) {
             auto window = std::make_unique<management::TfrmProcuraDeOS>();
             window->filterBox()->setCurrentIndex(int(management::OrderList::Filter::Todos));
             return window;
         }},
        // The receipt printer's settings opened from the list's small button.
        {QStringLiteral("TfrmProcuraDeOS.impressora"),
         [](const Context& context) {
             // bkpFolder points at the temporary program folder, with a trailing slash, before the
             // list window is built.
             core::session().bkpFolder = context.programFolder + u'/';
             auto window = std::make_unique<management::TfrmProcuraDeOS>();
             // The window is shown and events run so that the list's registration has placed the
             // settings button before it is looked up.
             window->show();
             QCoreApplication::processEvents();
             // The list's registration put the button there.
             window->thermalSettingsPlace()->findChild<QPushButton*>()->click();
             return window;
         }},
        {QStringLiteral("TfrmCadBox"),
         [](const Context&) { return std::make_unique<registries::TfrmCadBox>(); }},
        {QStringLiteral("TfrmCadEspecialidade"),
         [](const Context&) { return std::make_unique<registries::TfrmCadEspecialidade>(); }},
        {QStringLiteral("TfrmCadGarantias"),
         [](const Context&) { return std::make_unique<registries::TfrmCadGarantias>(); }},
        {QStringLiteral("TfrmCadastroClientes"),
         [](const Context&) {
             auto window = std::make_unique<registries::TfrmCadastroClientes>();
             waitForList(window->customerList());
             return window;
         }},
        {QStringLiteral("TfrmCadastroClientes.detalhes"),
         [](const Context&) {
             auto window = std::make_unique<registries::TfrmCadastroClientes>();
             waitForList(window->customerList());
             // The customer opened is the lowest codcli with tipofj 'J'.
             window->customer().open(
                 db::scalar(QStringLiteral("select min(codcli) from cadcliente where tipofj='J'")));
             // The details view is shown after the customer is opened, so it shows that customer.
             window->showDetails();
             return window;
         }},
        {QStringLiteral("TfrmProcMunicipios"),
         [](const Context&) {
             // Choosing a municipality does nothing.
             auto window = std::make_unique<registries::TfrmProcMunicipios>([](const QSqlRecord&) {});
             waitForList(window->logic());
             return window;
         }},
        {QStringLiteral("TfrmCadastroProdutos"),
         [](const Context&) {
             auto window = std::make_unique<registries::TfrmCadastroProdutos>();
             waitForList(*window->searchList());
             return window;
         }},
        {QStringLiteral("TfrmCadastroProdutos.detalhes"),
         [](const Context&) {
             // The first listed product with a supplier, opened as a double click opens it.
             auto window = std::make_unique<registries::TfrmCadastroProdutos>();
             waitForList(*window->searchList());
             QTableWidget* grid = window->grid();
             for (int row = 0; row < grid->rowCount(); ++row) {
                 // Rows are checked in order, and the first one whose column 4 is not empty is
                 // selected. Emitting cellDoubleClicked drives the same handler as a real double
                 // click. If no row matches, the list view is drawn.
                 if (!grid->item(row, 4)->text().isEmpty()) {
                     grid->selectRow(row);
                     Q_EMIT grid->cellDoubleClicked(row, 0);
                     break;
                 }
             }
             return window;
         }},
        {QStringLiteral("TfrmCadastroUsuario"),
         [](const Context&) {
             app::LoginLogic().attempt(QStringLiteral("ADMIN"), QStringLiteral("admin"));
             // The counter's user opened from the list, as the administrator sees him.
             auto window = std::make_unique<registries::TfrmCadastroUsuario>();
             // The user with key 2 is opened directly through the logic rather than through the
             // list.
             window->logic().open(2);
             window->showDetails();
             return window;
         }},
        {QStringLiteral("TfrmCadastroDeFuncionarios"),
         [](const Context&) { return std::make_unique<registries::TfrmCadastroDeFuncionarios>(); }},
        // The details of the first listed employee, as a double click shows them.
        {QStringLiteral("TfrmCadastroDeFuncionarios-Detalhes"),
         [](const Context&) {
             auto window = std::make_unique<registries::TfrmCadastroDeFuncionarios>();
             // Row 0 is selected and a double click on it is emitted, so at least one employee
             // must be listed.
             window->grid()->selectRow(0);
             Q_EMIT window->grid()->cellDoubleClicked(0, 0);
             return window;
         }},
        {QStringLiteral("TfmCadEquipe"),
         [](const Context&) { return std::make_unique<registries::TfmCadEquipe>(); }},
        // A page of each document, in the preview the counter sees.
        {QStringLiteral("Documento.OS"),
         [](const Context&) { return documentPreview([] { documents::printServiceOrder(1522, 2); }); }},
        {QStringLiteral("Documento.Orcamento"),
         [](const Context&) { return documentPreview([] { documents::imprimirOrcamento(1530); }); }},
        {QStringLiteral("Documento.OrcamentoComValor"),
         [](const Context&) { return documentPreview([] { documents::imprimirOrcamentoComValor(1530); }); }},
        {QStringLiteral("Documento.Recibo"),
         [](const Context&) { return documentPreview([] { documents::imprimirRecibo(1522); }); }},
        {QStringLiteral("Documento.TermoCancelamento"),
         [](const Context&) { return documentPreview([] { documents::imprimirTermoCancelamento(1536); }); }},
        {QStringLiteral("TfrmCheckListPreencher"), [](const Context&) { return checklistWindow(false); }},
        {QStringLiteral("TfrmCheckListPreencher.marcacoes"),
         [](const Context&) { return checklistWindow(true); }},
        {QStringLiteral("TfrmCheckOsFechada"),
         [](const Context&) {
             // demoChecklist runs only for the rows it writes, and the window is built without
             // arguments.
             demoChecklist();
             return std::make_unique<checklists::TfrmCheckOsFechada>();
         }},
        {QStringLiteral("Documento.CheckList"),
         [](const Context&) {
             // The checklist is made before the preview so that storedPage reads the filled row.
             // The page is captured by value in the renderer.
             const qlonglong codCheck = demoChecklist();
             return documentPreview([codCheck] {
                 const checklists::ChecklistPage page = checklists::storedPage(codCheck);
                 checklists::previewWithMail([page](QPagedPaintDevice& device, QPainter& painter) {
                     checklists::renderChecklist(page, device, painter);
                 });
             });
         }},
        {QStringLiteral("Documento.CheckListEmBranco"),
         [](const Context&) { return documentPreview([] { checklists::showBlankChecklist(nullptr); }); }},
        {QStringLiteral("TfrmStatistica"),
         [](const Context&) { return std::make_unique<monitor::TfrmStatistica>(); }},
        {QStringLiteral("TfrmAtendimentoSolicitacao"),
         [](const Context&) {
             auto window = std::make_unique<monitor::TfrmAtendimentoSolicitacao>();
             // The window is pointed at order 1539, the same order TfrmLancPecas lists below.
             window->MeuPedido(QStringLiteral("1539"));
             return window;
         }},
        // The demo's pending request, as the attendance opens it.
        {QStringLiteral("TfrmLancPecas"),
         [](const Context&) {
             // A default Solicitacao is used when no row is pending, and when several are pending
             // the last one listed wins.
             monitor::Solicitacao pendente;
             for (const QSqlRecord& row : monitor::attendance::lista(1539)) {
                 if (row.value(QStringLiteral("status")).toString() == QLatin1String("P"))
                     pendente = monitor::Solicitacao::fromRecord(row);
             }
             return std::make_unique<monitor::TfrmLancPecas>(pendente);
         }},
        {QStringLiteral("TfrmEnvioEmail"), [](const Context&) { return mailWindow(0); }},
        {QStringLiteral("TfrmEnvioEmail.servidor"), [](const Context&) { return mailWindow(2); }},
    };
}

Context programFolder(const QString& folder, const db::ConnectionParams& server, const QString& database) {
    // Both files go into the given folder. If either cannot be opened for writing, a db::Error is
    // thrown.
    QFile sys(QDir(folder).filePath(QStringLiteral("sys.txt")));
    QFile banco(QDir(folder).filePath(QStringLiteral("banco.txt")));
    if (!sys.open(QIODevice::WriteOnly) || !banco.open(QIODevice::WriteOnly))
        throw db::Error(QStringLiteral("pasta temporária"));
    // sys.txt gets one line of host and port, for example "localhost:3306", and banco.txt gets the
    // database name on a line of its own.
    sys.write(QStringLiteral("%1:%2\n").arg(server.host).arg(server.port).toUtf8());
    banco.write(database.toUtf8() + '\n');
    // The settings start from their defaults, and only the database user and password come from
    // the server parameters.
    Context context{folder, app::Settings{}};
    context.settings.databaseUser = server.user;
    context.settings.databasePassword = server.password;
    return context;
}

void settle(QWidget& window) {
    // One 10-second deadline covers the whole wait, however many queries come and go.
    const QDeadlineTimer deadline(10000);
    const auto busy = [&window] {
        // The window's AsyncQuery children are searched on every check, so queries started during
        // the wait are also waited for.
        const auto queries = window.findChildren<db::AsyncQuery*>();
        return std::any_of(queries.begin(), queries.end(), [](auto* q) { return q->isBusy(); });
    };
    while (busy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A last event pass lets the results that arrived last be painted before main grabs the
    // window.
    QCoreApplication::processEvents();
}

} // namespace gallery
