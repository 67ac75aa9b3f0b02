#pragma once

#include "documents/ThermalSettings.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// Turns a receipt buffer (text lines with the layouts' formatting tags) into the bytes a
// receipt printer takes: generic ESC/POS for every ESC model, plain text for ppTexto.
namespace documents::escpos {

// The buffer's tags, as the layouts write them.
inline constexpr auto kZera = "</zera>";
inline constexpr auto kLinhaSimples = "</Linha_Simples>";
inline constexpr auto kNegrito = "<N>";
inline constexpr auto kFimNegrito = "</N>";
inline constexpr auto kCentro = "</ce>";
inline constexpr auto kEsquerda = "</ae>";
inline constexpr auto kFonteNormal = "</fn>";
inline constexpr auto kCorteTotal = "</corte_total>";

// One block for the printer's set-up, then one per buffer line (a line may give no bytes), so
// a caller can send a number of lines at a time. ppExterno has no encoding here: empty.
QList<QByteArray> encodeBlocks(const QStringList& buffer, const ThermalSettings& settings);
// The blocks joined.
QByteArray encode(const QStringList& buffer, const ThermalSettings& settings);
// The text in the code page's bytes; pcNone sends plain ASCII letters, anything a code page
// cannot hold goes as '?'.
QByteArray encodeText(const QString& text, int codePage);
// The ESC t argument that selects the code page, -1 for UTF-8 (no table to select).
int codeTable(int codePage);

} // namespace documents::escpos
