/*
 * Checks the keyboard and focus rules that ui::TfrmModelo gives its forms, using SampleWindow, a
 * form with an exit button in the top panel and four fields in the content panel. init builds a
 * fresh scripted answerer and window before every test, activates the window and waits until the
 * first line edit has focus, because key and focus events only reach an active window. cleanup
 * destroys the window and clears the product lookup hook, so one test's callback never reaches the
 * next.
 */
#include "ScriptedInteraction.h"
#include "ui/TfrmModelo.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
class SampleWindow : public ui::TfrmModelo {
public:
    // setExitButton registers sair as the button that Esc presses. Its click calls closeWindow,
    // which the Esc test expects to hide the window even though a plain close is refused.
    SampleWindow() {
        sair = new QPushButton(QStringLiteral("Sair [ESC]"), topPanel());
        (new QHBoxLayout(topPanel()))->addWidget(sair);
        auto* layout = new QVBoxLayout(contentPanel());
        // The casts turn the braced list into one list of QWidget*, while the assignments inside
        // keep the typed pointers. Adding the fields in this order makes second the field after
        // first, which the Enter test relies on.
        for (QWidget* w :
             {static_cast<QWidget*>(first = new QLineEdit), static_cast<QWidget*>(second = new QLineEdit),
              static_cast<QWidget*>(memo = new QTextEdit), static_cast<QWidget*>(combo = new QComboBox)})
            layout->addWidget(w);
        // An editable combo owns an inner line edit, which focusedFieldIsYellowOthersWhite expects
        // the form to leave unpainted.
        combo->setEditable(true);
        setExitButton(sair);
        connect(sair, &QPushButton::clicked, this, [this] { closeWindow(); });
    }
    QPushButton* sair;
    QLineEdit* first;
    QLineEdit* second;
    QTextEdit* memo;
    QComboBox* combo;
};

// Reads the Base palette role, the background colour the form sets on fields.
QColor base(QWidget* w) {
    return w->palette().color(QPalette::Base);
}
} // namespace

class ModeloTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SampleWindow> m_window;
    std::unique_ptr<testing::ScriptedInteraction> m_ui;

private Q_SLOTS:
    void init() {
        m_ui = std::make_unique<testing::ScriptedInteraction>();
        m_window = std::make_unique<SampleWindow>();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_window->first);
    }
    void cleanup() {
        m_window.reset();
        ui::TfrmModelo::setProductLookup({});
    }

    // Enter must move focus to the next field and still reach the line edit as one returnPressed,
    // without closing the window.
    void enterMovesOnAndStillReachesTheControl() {
        QSignalSpy returned(m_window->first, &QLineEdit::returnPressed);
        QTest::keyClick(m_window->first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m_window->second);
        QCOMPARE(returned.count(), 1);
        QVERIFY(m_window->isVisible());
    }

    // While disabled, the exit button ignores Esc and the window stays. Once enabled, Esc clicks
    // it exactly once and the connected closeWindow hides the window.
    void escPressesTheExitButtonOnlyWhileEnabled() {
        QSignalSpy clicked(m_window->sair, &QPushButton::clicked);
        m_window->sair->setEnabled(false);
        QTest::keyClick(m_window->first, Qt::Key_Escape);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(m_window->isVisible());
        m_window->sair->setEnabled(true);
        QTest::keyClick(m_window->first, Qt::Key_Escape);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!m_window->isVisible());
    }

    // A close request from outside is refused, so the exit button is the only way out.
    void systemCloseIsRefused() {
        m_window->close();
        QVERIFY(m_window->isVisible());
    }

    void focusedFieldIsYellowOthersWhite() {
        QCOMPARE(base(m_window->first), QColor(Qt::yellow));
        m_window->memo->setFocus();
        // QTRY_COMPARE waits because the colour change follows focus events that arrive after
        // setFocus returns.
        QTRY_COMPARE(base(m_window->memo), QColor(Qt::yellow));
        QCOMPARE(base(m_window->first), QColor(Qt::white));
        QCOMPARE(base(m_window->second), QColor(Qt::white));
        QVERIFY(!ui::isPaintedField(m_window->combo->lineEdit()));
    }

    // F7 is sent to whatever widget has focus, and the lookup must receive the window itself as
    // the owner.
    void f7OpensTheProductLookup() {
        QWidget* owner = nullptr;
        ui::TfrmModelo::setProductLookup([&owner](QWidget* w) { owner = w; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(owner, m_window.get());
    }
};

QTEST_MAIN(ModeloTest)
#include "tst_modelo.moc"
