#pragma once

#include <QString>
#include <QStringList>

namespace documents {

// The receipt printer's connection settings as the settings file keeps them ([PosPrinter] of
// ImpressoraCaixa.ini in the backup folder); the members carry the file's key names.
struct ThermalSettings {
    // Models in the order the file's Modelo index counts them.
    enum Model {
        ppTexto, ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscVox, ppEscDiebold, ppEscEpsonP2,
        ppCustomPos, ppEscPosStar, ppEscZJiang, ppEscGPrinter, ppEscDatecs, ppEscSunmi, ppExterno
    };
    // Code pages in the order the file's PaginaDeCodigo index counts them.
    enum CodePage { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };

    static QStringList modelNames();
    static QStringList codePageNames();

    int Modelo = ppTexto;
    QString Porta;
    int PortaNumero = 0;
    QString DeviceParams;
    int Colunas = 48;
    int EspacoEntreLinhas = 0;
    int LinhasBuffer = 0;
    int LinhasPular = 0;
    bool CortarPapel = true;
    bool ControlePorta = false;
    bool TraduzirTags = true;
    bool IgnorarTags = false;
    QString ArqLog;
    int PaginaDeCodigo = pc850;

    // bkpFolder + "ImpressoraCaixa.ini".
    static QString fileName();
    // A missing file or key, or a value that is no number, takes its value in defaults; indexes
    // are not checked against the lists (whoever shows them decides).
    static ThermalSettings read(const QString& file, const ThermalSettings& defaults);
    static ThermalSettings read(const QString& file);
    // Writes the fourteen keys in the file's order, booleans as 1/0, creating the folder when
    // missing. Returns the error the user should read, empty when the file was written.
    QString write(const QString& file) const;

    bool operator==(const ThermalSettings&) const = default;
};

// The serial line's parameters as the DeviceParams text holds them, blank-separated words:
// BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE=RTS/CTS SOFTFLOW HARDFLOW MAXBANDWIDTH=n
// SENDBYTESCOUNT=n SENDBYTESINTERVAL=n. An empty text keeps the device as it is.
struct SerialParams {
    int baud = 9600;
    int data = 8;
    QChar parity = u'N';   // N, E, O, M, S
    QString stop = QStringLiteral("1"); // 1, 1.5, 2
    QString handshake;     // empty, XON/XOFF, RTS/CTS, DTR/DSR
    bool softFlow = false;
    bool hardFlow = false;
    int maxBandwidth = 0;      // bytes per second, 0 = no limit
    int sendBytesCount = 0;    // bytes per piece, 0 = all at once
    int sendBytesInterval = 0; // milliseconds between pieces

    // Unknown words and malformed values are left at their defaults.
    static SerialParams parse(const QString& text);
    QString text() const;

    bool operator==(const SerialParams&) const = default;
};

} // namespace documents
