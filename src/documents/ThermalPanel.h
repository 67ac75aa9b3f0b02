#pragma once

#include "documents/ThermalSettings.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace documents {

// "CONFIGURAÇÕES": the receipt printer's settings, a panel shown over the order list. It reads
// the settings file when built and writes it each time it switches the printer on; while it
// lives, a coupon printed with the printer off switches it on through it.
class ThermalPanel : public QFrame {
    Q_OBJECT
public:
    // A child of the window it is shown over, hidden until opened.
    explicit ThermalPanel(QWidget* overWindow);
    ~ThermalPanel() override;

    // Switches the printer off, then shows the panel centred over the area (a widget of the window).
    void showOver(QWidget* area);
    // The small button that opens the panel over the area, placed into place (filling it).
    QPushButton* addOpenButton(QWidget* place, QWidget* area);

    // When the printer is off, runs the activate button's action with the panel's values.
    // Returns whether the printer is on; what failed was already shown.
    bool ensureActive();
    // The panel's values as the settings file keeps them.
    ThermalSettings values() const;

private:
    void readSettings();
    void choosePort(const QString& port);
    void editSerial();
    void toggle();
    void showPrinterValues();

    QComboBox* m_modelo;
    QComboBox* m_porta;
    QPushButton* m_serial;
    QSpinBox* m_colunas;
    QSpinBox* m_espLinhas;
    QSpinBox* m_linhasBuffer;
    QSpinBox* m_linhasPular;
    QCheckBox* m_cortarPapel;
    QCheckBox* m_controlePorta;
    QCheckBox* m_traduzirTags;
    QCheckBox* m_ignorarTags;
    QLineEdit* m_log;
    QComboBox* m_pagCodigo;
    QPushButton* m_ativar;
    QString m_deviceParams;
};

} // namespace documents
