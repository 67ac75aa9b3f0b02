#pragma once

#include <QString>
#include <QVariant>

namespace management {

// The logged-in user's code as the log and trace columns take it: null before a login.
QVariant codigoUsuario();

// A line of the order's trace in log_sistema, with the user and the server's date and time.
void logOrder(qlonglong numped, const QString& text);

} // namespace management
