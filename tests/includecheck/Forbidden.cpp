// The include check's fixture (tests/CMakeLists.txt): scanned, never compiled.
#include "db/Database.h"
#include "items/DefeitoLogic.h"
#include "app/TLogin.h"
#include "items/TfrmDefeito.h"
#include "orders/Missing.h"
#include "Version.h"
#include <QString>
