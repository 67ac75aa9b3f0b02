#pragma once

#include "registries/MunicipalityList.h"
#include "ui/LookupWindow.h"

#include <QSqlRecord>
#include <functional>

namespace registries {

// Picks a municipality of the official list for the customer being edited.
class TfrmProcMunicipios : public ui::LookupWindow {
    Q_OBJECT
public:
    TfrmProcMunicipios(std::function<void(const QSqlRecord&)> chosen, QWidget* parent = nullptr);
    MunicipalityList& logic() { return m_logic; }

protected:
    bool choose(int row) override;

private:
    std::function<void(const QSqlRecord&)> m_chosen;
    MunicipalityList m_logic;
};

} // namespace registries
