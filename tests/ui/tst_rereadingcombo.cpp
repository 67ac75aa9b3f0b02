#include "ScriptedInteraction.h"
#include "db/Database.h"
#include "ui/RereadingCombo.h"

#include <QTest>

using testing::ScriptedInteraction;
using ui::ListItem;

class RereadingComboTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The list starts on its first row, keeps the choice while it is listed and falls back to the first
    // row when it is gone; a failed read is shown and leaves the list empty.
    void readsAgainOnEveryOpening() {
        ScriptedInteraction ui;
        QList<ListItem> rows{{0, QStringLiteral("<< NENHUM >>"), {}}, {5, QStringLiteral("PEDRO"), {}}};
        bool fail = false;
        ui::RereadingCombo combo(
            [&] {
                if (fail)
                    throw db::Error(QStringLiteral("Lost connection to server during query"));
                return rows;
            },
            nullptr);
        combo.reload();
        QCOMPARE(combo.currentText(), QStringLiteral("<< NENHUM >>"));

        rows.append({7, QStringLiteral("ZECA"), {}});
        combo.setCurrentIndex(1);
        combo.showPopup();
        combo.hidePopup();
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentData().toInt(), 5);

        rows.removeAt(1);
        combo.reload();
        QCOMPARE(combo.currentData().toInt(), 0);

        fail = true;
        combo.reload();
        QCOMPARE(combo.count(), 0);
        QCOMPARE(ui.describe(), QStringLiteral("Retifix|stop|Lost connection to server during query"));
    }
};

QTEST_MAIN(RereadingComboTest)
#include "tst_rereadingcombo.moc"
