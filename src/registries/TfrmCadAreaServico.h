#pragma once

#include "registries/RegistryWindow.h"

namespace registries {

// The service areas that bays and problems refer to.
class TfrmCadEspecialidade : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadEspecialidade(QWidget* parent = nullptr);
};

} // namespace registries
