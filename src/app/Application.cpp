/*
 * Sets the application's names, the Brazilian Portuguese locale with Qt's own translation, and the
 * tooltip behaviour. A proxy style shortens the delay before a hint appears, an application-wide
 * event filter shows each widget's hint for seven seconds, and the tooltip palette is yellow with
 * black text.
 */
#include "app/Application.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QToolTip>
#include <QTranslator>

namespace app {

namespace {

// Hints appear after 100 ms and stay for 7 s.
class HintStyle : public QProxyStyle {
public:
    // Only the wake-up delay changes; every other hint comes from the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 100;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

class HintDuration : public QObject {
public:
    using QObject::QObject;
    // Takes over tooltip events for widgets that have a tooltip, showing it at the event's
    // position with a 7000 ms timeout. Returning true stops Qt's own tooltip; widgets without
    // tooltip text fall through to normal handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->toolTip().isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, 7000);
        return true;
    }
};

} // namespace

void setupApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("Retifix"));
    application.setOrganizationName(QStringLiteral("Retifix"));

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto* translator = new QTranslator(&application);
    // When the pt_BR Qt translation is not found, the translator is not installed and Qt's own
    // texts stay untranslated.
    if (translator->load(brazil, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);

    // setStyle takes ownership of the style.
    application.setStyle(new HintStyle);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, Qt::yellow);
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);
    application.installEventFilter(new HintDuration(&application));
}

} // namespace app
