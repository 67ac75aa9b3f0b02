#include "lookups/EditorWindows.h"

#include "lookups/TfrmAlteraTelefone.h"
#include "lookups/HistoryLogic.h"
#include "lookups/TfrmBuscaClienteChassi.h"
#include "lookups/TfrmHistorico.h"
#include "lookups/TfrmLocalizarVeiculo.h"
#include "lookups/TfrmPesquisaTecnicoOS.h"
#include "lookups/TfrmProcuraClienteOSParticular.h"
#include "orders/TfrmOsParticular.h"
#include "registries/TfrmCadastroClientes.h"

namespace lookups {

namespace {
template <typename Window> void openModal(orders::TfrmOsParticular* editor) {
    Window window(editor->logic(), editor);
    window.exec();
}
} // namespace

void registerEditorWindows() {
    orders::TfrmOsParticular::setOpeners({
        .customerPicker = openModal<TfrmProcuraClienteOSParticular>,
        .vehiclePicker = openModal<TfrmLocalizarVeiculo>,
        .customerSearch = openModal<TfrmBuscaClienteChassi>,
        .technicianPicker = openModal<TfrmPesquisaTecnicoOS>,
        .phoneCorrection = openModal<TfrmAlteraTelefone>,
        .customerRegistry =
            [](orders::TfrmOsParticular* editor) {
                registries::TfrmCadastroClientes registry(editor);
                registry.exec();
            },
        .vehicleHistory =
            [](orders::TfrmOsParticular* editor) {
                // Without a digit in the plate or in the chassis there is no vehicle to look up.
                if (const std::optional<db::Statement> orders = historyOfOrder(editor->logic().order())) {
                    TfrmHistorico history(*orders, editor);
                    history.exec();
                }
            },
    });
}

} // namespace lookups
