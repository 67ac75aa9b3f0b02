/*
 * Fills the service-order editor's shared table of openers with functions that each build a modal
 * window over the editor and run it until it closes. Most openers come from one template that
 * passes the editor's logic and the editor as parent. The customer registry takes only the editor.
 * The vehicle history first asks for a statement and opens nothing when none comes back. The table
 * is reached through a static accessor, so one call sets the openers for every editor.
 */
#include "lookups/EditorWindows.h"

#include "lookups/HistoryLogic.h"
#include "lookups/TfrmAlteraTelefone.h"
#include "lookups/TfrmBuscaClienteChassi.h"
#include "lookups/TfrmHistorico.h"
#include "lookups/TfrmLocalizarVeiculo.h"
#include "lookups/TfrmPesquisaTecnicoOS.h"
#include "lookups/TfrmProcuraClienteOSParticular.h"
#include "orders/TfrmOsParticular.h"
#include "registries/TfrmCadastroClientes.h"

namespace lookups {

namespace {
// Window must have a constructor taking the editor's logic and a parent widget; the window lives
// on the stack, so exec blocks and the window is destroyed when it returns.
template <typename Window> void openModal(orders::TfrmOsParticular* editor) {
    Window window(editor->logic(), editor);
    window.exec();
}
} // namespace

void registerEditorWindows() {
    orders::TfrmOsParticular::Openers& openers = orders::TfrmOsParticular::openers();
    openers.customerPicker = openModal<TfrmProcuraClienteOSParticular>;
    openers.vehiclePicker = openModal<TfrmLocalizarVeiculo>;
    openers.customerSearch = openModal<TfrmBuscaClienteChassi>;
    openers.technicianPicker = openModal<TfrmPesquisaTecnicoOS>;
    openers.phoneCorrection = openModal<TfrmAlteraTelefone>;
    openers.customerRegistry = [](orders::TfrmOsParticular* editor) {
        registries::TfrmCadastroClientes registry(editor);
        registry.exec();
    };
    openers.vehicleHistory = [](orders::TfrmOsParticular* editor) {
        // Without a digit in the plate or in the chassis there is no vehicle to look up.
        if (const std::optional<db::Statement> orders = historyOfOrder(editor->logic().order())) {
            // The optional was just found to hold a statement, so dereferencing it here is sound.
            TfrmHistorico history(*orders, editor);
            history.exec();
        }
    };
}

} // namespace lookups
