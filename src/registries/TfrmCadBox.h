#pragma once

#include "registries/RegistryWindow.h"

class QCheckBox;

namespace registries {

// The workshop's service bays, each with its service area; inactive bays are listed only on request,
// in red.
class TfrmCadBox : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadBox(QWidget* parent = nullptr);

private:
    QCheckBox* m_somenteAtivos = nullptr;
};

} // namespace registries
