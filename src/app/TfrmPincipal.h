#pragma once

#include "app/Settings.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace app {

struct LoginResult;

// The home screen: three tabs of large buttons that open the other windows, the
// log-off and exit buttons, and a status bar with start time, user and cash register.
// Its creation reads the configuration files and opens the connection.
class TfrmPincipal : public QMainWindow {
    Q_OBJECT
public:
    TfrmPincipal(const QString& programFolder, const Settings& settings, QWidget* parent = nullptr);
    ~TfrmPincipal() override;

    // False when the start failed (the user has been told) and the program must end.
    bool started() const { return m_started; }
    // Shows the login dialog; false when it was cancelled or the user is blocked.
    bool login();
    // Shows the logged-in user in the status bar and on the log-off button, and gates the buttons.
    void applyLogin(const LoginResult& result);

    // What each button opens, by caption; a button with no window stays disabled whatever the profile
    // allows. Tests put stand-ins here.
    using Opener = std::function<void(QWidget* parent)>;
    static QHash<QString, Opener> builtWindows();
    static void setWindows(QHash<QString, Opener> windows);

    QTabWidget* PageControl1() const { return m_tabs; }
    QToolButton* button(const QString& caption) const;
    QPushButton* btnAgendamentos() const { return m_agendamentos; }
    QPushButton* btnLogoff() const { return m_logoff; }
    QPushButton* btnSair() const { return m_sair; }
    QLabel* statusPanel(int index) const { return m_panels.at(index); }
    QLabel* Label1() const { return m_label1; }
    // "Histórico de Veículos": the vehicles' history, run from other windows' buttons.
    QAction* actHistoricoVeiculos() const { return m_historicoVeiculos; }

Q_SIGNALS:
    // The user confirmed "Sair [ESC]": the program ends at once.
    void exitConfirmed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTabs();
    QWidget* buildRightButtons();
    void applyGates();
    void btnSairClick();
    void btnLogoffClick();

    QTabWidget* m_tabs = nullptr;
    QList<QToolButton*> m_buttons;
    QPushButton* m_agendamentos = nullptr;
    QPushButton* m_logoff = nullptr;
    QPushButton* m_sair = nullptr;
    QList<QLabel*> m_panels;
    QLabel* m_label1 = nullptr;
    QAction* m_historicoVeiculos = nullptr;
    bool m_started = false;
};

} // namespace app
