#pragma once

#include "documents/ThermalSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QByteArray;

namespace documents {

// The receipt printer of this workstation: the port it talks to and how it encodes a buffer.
// Ports are written as the port list shows them: a serial device ("/dev/ttyS0", "COM3"), a
// printer device file or any file ("/dev/usb/lp0"), or a printer queue that takes raw bytes
// ("RAW:" + queue name).
class ThermalPrinter {
public:
    enum class PortKind { None, Serial, Device, Queue };
    static constexpr auto kQueuePrefix = "RAW:";

    ThermalPrinter();
    ~ThermalPrinter();
    ThermalPrinter(const ThermalPrinter&) = delete;
    ThermalPrinter& operator=(const ThermalPrinter&) = delete;

    bool active() const { return m_active; }
    // Takes the settings and opens the port (or, with ControlePorta, checks that it opens). On
    // failure the printer stays off and error says why, for the user.
    bool activate(const ThermalSettings& settings, QString* error);
    void deactivate();
    // Encodes the buffer and sends it (LinhasBuffer lines at a time when set, else in one go).
    bool print(const QStringList& buffer, QString* error);

    // The values last given; the port as the printer writes it.
    const ThermalSettings& settings() const { return m_settings; }
    QString port() const { return m_settings.Porta; }
    void setPort(const QString& port) { m_settings.Porta = normalisedPort(port); }
    void setDeviceParams(const QString& params) { m_settings.DeviceParams = params; }

    static QString normalisedPort(const QString& port);
    static PortKind portKind(const QString& port);
    // Serial ports (at most 64), printer device files, then the printer queues as raw ports.
    static QStringList ports();
    // Where ports() looks; the system's ports unless replaced (an empty function restores them).
    static void setPortSource(std::function<QStringList()> source);

    // An open port (serial line, device file or queue); defined where the printer is.
    class Connection;

private:
    bool connectPort(QString* error);
    void log(const QString& what, const QByteArray& bytes = {}) const;

    ThermalSettings m_settings;
    std::unique_ptr<Connection> m_connection;
    bool m_active = false;
};

ThermalPrinter& thermalPrinter();

// How a coupon switches the printer on when it is off: the settings panel registers its own
// activate action (it writes the settings file and tells the user what failed); with no panel
// the settings file is used the same way. Returns whether the printer is on.
void setThermalActivator(std::function<bool()> activator);
bool ensureThermalActive();

} // namespace documents
