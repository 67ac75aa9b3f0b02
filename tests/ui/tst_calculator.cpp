/*
 * Feeds each row's keys to a fresh calculator one character at a time and compares the display
 * text with the expected one.
 */
#include "ui/Calculator.h"

#include <QTest>

class CalculatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("sum") << "12+3="
                             << "15";
        QTest::newRow("decimal comma") << "1,5*2="
                                       << "3";
        QTest::newRow("point typed as comma") << "2.5"
                                              << "2,5";
        QTest::newRow("no binary noise") << "0,1+0,2="
                                         << "0,3";
        QTest::newRow("negative") << "9-12="
                                  << "-3";
        // Operations apply left to right as entered: 2+3 gives 5, then *4 gives 20, not 14.
        QTest::newRow("left to right") << "2+3*4="
                                       << "20";
        QTest::newRow("running total shown") << "2+3+"
                                             << "5";
        QTest::newRow("division") << "10/4="
                                  << "2,5";
        QTest::newRow("division by zero") << "7/0="
                                          << "Erro";
        // Besides digits and operators, C clears the display, < deletes the last digit, and a
        // division by zero shows Erro until cleared.
        QTest::newRow("clear after error") << "7/0=C8"
                                           << "8";
        QTest::newRow("backspace") << "123<"
                                   << "12";
        QTest::newRow("one comma only") << "1,,5"
                                        << "1,5";
    }
    void keys() {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        // A new calculator for each row keeps each key sequence independent of the others.
        ui::Calculator calculator;
        for (QChar key : keys)
            calculator.press(key);
        QCOMPARE(calculator.display(), display);
    }
};

QTEST_GUILESS_MAIN(CalculatorTest)
#include "tst_calculator.moc"
