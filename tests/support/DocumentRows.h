#pragma once

namespace testing {

// What every printed document of an order reads besides the order: the company (also as the
// session's letterhead row, city "CAMPINAS"), customer 12 "MARIA SOUZA" of "CENTRO", and two
// catalog entries: part 101 "PASTILHA DE FREIO DIANTEIRA" (JG) and service 201 "MÃO DE OBRA FREIO" (UN).
void addDocumentRows();

} // namespace testing
