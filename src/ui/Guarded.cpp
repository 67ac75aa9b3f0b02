#include "ui/Guarded.h"

#include "db/Database.h"
#include "ui/Interaction.h"

namespace ui {

bool guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& error) {
        showError(error.message());
        return false;
    } catch (const Abort&) {
        // The user has been told why.
        return false;
    }
    return true;
}

} // namespace ui
