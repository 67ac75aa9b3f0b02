#pragma once

#include "ui/PeriodSearchList.h"

namespace warranty {

// "Serviços Executados em Garantiia": the warranty orders of a period (both ends included) whose
// customer's name holds the text, by date and customer, with what each one's vehicle and customer are.
class WarrantyReportLogic : public ui::PeriodSearchList {
    Q_OBJECT
public:
    static constexpr int kPage = 100;
    // Opens on the last thirty days.
    explicit WarrantyReportLogic(QObject* parent = nullptr);

    // An order's lines and the releases that gave it its warranty.
    static db::Statement items(const QVariant& numped);
    static db::Statement releases(const QVariant& numped);

protected:
    db::Statement pageStatement(const QString& text, const QSqlRecord* after) const override;
};

} // namespace warranty
