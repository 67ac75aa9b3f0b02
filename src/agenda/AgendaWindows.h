#pragma once

namespace agenda {

// Lets the order editor's "Agendar Próximo Serviço" open the quick agenda for its customer and plate.
void registerAgendaWindows();

} // namespace agenda
