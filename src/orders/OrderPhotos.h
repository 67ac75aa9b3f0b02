#pragma once

#include "db/Database.h"

#include <QMap>
#include <QString>

namespace orders {

// The photos of an order: twenty slots, each a file in the photo folder the workstations share.
// A slot's row keeps the bare file name, so every workstation finds it under its own mapping of
// that folder.
class OrderPhotos {
public:
    static constexpr int kSlots = 20;

    // The branch's photo folder as this workstation reaches it (a relative one lies in the
    // program's folder); empty while the parameters name none.
    static QString folder();
    // The files of the order's slots 1 to 20, by slot.
    static QMap<int, QString> load(qlonglong numped);
    // Forgets the slot's photo; the file stays in the folder, other orders may show it.
    static void remove(qlonglong numped, int slot);
    // Asks for a picture and attaches it to the slot; false when refused (with its message) or
    // cancelled. Throws db::Error when the photo could not be stored.
    static bool attach(qlonglong numped, int slot, const QString& placa);
    // The slot shows the file of that name in the photo folder; one row per slot, whoever is first.
    static void record(qlonglong numped, int slot, const QString& name,
                       const QSqlDatabase& database = db::connection());
    // Copies the file into the folder and gives the name it is stored under there: its own name,
    // unless a different file already has it; never overwrites a file of the folder.
    static QString store(const QString& file, const QString& folder, qlonglong numped, int slot);
};

} // namespace orders
