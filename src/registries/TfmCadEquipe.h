#pragma once

#include "registries/RegistryWindow.h"

namespace registries {

// The technicians' teams, each with the device its crew carries and the kind of work it does.
// Opened from the employee registry; a team is deleted at once, without a question.
class TfmCadEquipe : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfmCadEquipe(QWidget* parent = nullptr);
};

} // namespace registries
