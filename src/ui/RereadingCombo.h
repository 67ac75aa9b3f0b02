#pragma once

#include "ui/ListItem.h"

#include <QComboBox>
#include <functional>

namespace ui {

// A drop-down of a registry whose list is read again whenever the user opens it, so rows added at
// another workstation show. The choice is kept while it is listed; otherwise the first row is chosen.
class RereadingCombo : public QComboBox {
public:
    using Source = std::function<QList<ListItem>()>;
    RereadingCombo(Source source, QWidget* parent);

    // A database error is shown and leaves the list empty.
    void reload();
    void showPopup() override;

private:
    Source m_source;
};

} // namespace ui
