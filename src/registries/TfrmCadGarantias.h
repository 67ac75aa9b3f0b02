#pragma once

#include "registries/RegistryWindow.h"

namespace registries {

// The warranty types an order may carry: how many days and kilometres they cover.
class TfrmCadGarantias : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadGarantias(QWidget* parent = nullptr);
};

} // namespace registries
