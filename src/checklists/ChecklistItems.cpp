/*
 * Holds the fixed catalogue behind the checklist form. It lists the drop-downs of each tab with
 * the column each one stores, the entries those drop-downs offer with their codes, the
 * damage-marker letters and the names of the marker columns. It also turns a fuel level into whole
 * pixels. inspectionItems and markerLetters build their lists once on first call and hand out
 * references to that one static copy; the other functions build a fresh list on every call.
 */
#include "checklists/ChecklistItems.h"

#include <algorithm>

namespace checklists {

const QList<InspectionItem>& inspectionItems() {
    // Built once, on the first call, by the lambda. INTERIOR gets 16 rows, DIANTEIRA 13 and
    // TRASEIRA 19, so there are 48 drop-downs over 47 distinct columns.
    static const QList<InspectionItem> items = [] {
        QList<InspectionItem> list;
        // Appends every caption/column pair of one tab with that tab's name. The literals are read
        // as UTF-8 because captions such as "RÁDIO" or "CAPÔ" hold accented letters.
        const auto add = [&list](const char* tab, std::initializer_list<std::pair<const char*, const char*>> rows) {
            for (const auto& [caption, column] : rows)
                list << InspectionItem{QString::fromUtf8(tab), QString::fromUtf8(caption), QString::fromUtf8(column)};
        };
        add("INTERIOR", {{"BANCOS (DANOS)", "bancoDanos"},
                         {"RÁDIO(CD/DVD/DISQUETEIRA)", "radio"},
                         {"TAPETES", "tapetes"},
                         {"PAINEL", "painel"},
                         {"VOLANTE", "volante"},
                         {"DIFUSOR DE AR", "difusorDeAr"},
                         {"CONSOLE CENTRAL", "consoleCentral"},
                         {"ACENDEDOR DE CIGARROS", "acendedorCigarros"},
                         {"MANUAL DO PROPRIETÁRIO", "manualProprietario"},
                         {"DOCUMENTOS DO VEÍCULO", "docVeiculo"},
                         {"EXTINTOR DE INCENDIO", "extintorIncendio"},
                         {"ALARME", "alarme"},
                         {"VIDRO ELÉTRICO", "vidroEletrico"},
                         {"TRAVA ELÉTRICA", "travaEletrica"},
                         {"BATÉRIA(CONTROLE VISUAL)", "bateria"},
                         {"RETIRADA DOS PERTENCES PESSOAIS", "retiradaPertences"}});
        add("DIANTEIRA", {{"PARABRISA", "parabrisa"},
                          {"FARÓIS DIANTEIROS/PISCA", "faroisDianteiros"},
                          {"FARÓIS NEBLINA", "faroisNeblina"},
                          {"PASTILHAS DIANTEIRAS", "pastilhasDianteiras"},
                          {"DIFUSOR DE AR", "difusorDeAr"},
                          {"CAPÔ", "capo"},
                          {"PNEU (DIREITO):", "pneuFrenteD"},
                          {"RODA DE LIGA(DIREITA)", "rod_ligaFrenteD"},
                          {"CALOTA (DIREITA):", "calotaFrenteD"},
                          {"ANTENA", "antena"},
                          {"PNEU (ESQUERDO):", "pneuFrenteE"},
                          {"RODA DE LIGA(ESQUERDA)", "rod_ligaFrenteE"},
                          {"CALOTA (ESQUERDA):", "calotaFrenteE"}});
        add("TRASEIRA", {{"PORTINHOLA TANQUE COMBUSTÍVEL", "portTanqueComb"},
                         {"LANTERNA / PISCAS TRASEIRO", "lanternaPiscaTras"},
                         {"AEROFÓLIO", "aerofolio"},
                         {"RACK", "rack"},
                         {"SENSOR DE ESTACIONAMENTO", "sensorEstacionamento"},
                         {"TAMPA TRASEIRA", "tampaTraseira"},
                         {"PALHETA TRASEIRA", "palhetaTraseira"},
                         {"MACACO", "macaco"},
                         {"ABRIR PORTA MALAS", "abrirPortaMalas"},
                         {"PNEU (DIREITO):", "pneuTrasD"},
                         {"RODA DE LIGA(DIREITA)", "rod_ligaTrasD"},
                         {"CALOTA (DIREITA):", "calotaTrasD"},
                         {"TRIÂNGULO", "triangulo"},
                         {"CHAVE DE RODA", "chaveRoda"},
                         {"ESTEPE", "estepe"},
                         {"REBOQUE E TOMADA", "reboqueTomada"},
                         {"PNEU (ESQUERDO):", "pneuTrasE"},
                         {"RODA DE LIGA(ESQUERDA)", "rod_ligaTrasE"},
                         {"CALOTA (ESQUERDA):", "calotaTrasE"}});
        // The lambda's result moves into the static list, so the caller's reference stays valid
        // for the rest of the program.
        return list;
    }();
    return items;
}

QStringList itemTabs() {
    // These are the same three texts, in the same order, that inspectionItems passes to add as tab
    // names.
    return {QStringLiteral("INTERIOR"), QStringLiteral("DIANTEIRA"), QStringLiteral("TRASEIRA")};
}

QList<Choice> itemChoices(const QString& column) {
    return {{QStringLiteral("NENHUM"),
             column == QLatin1String("bancoDanos") ? QStringLiteral("") : QStringLiteral("X")},
            {QStringLiteral("SIM, EXISTENTE OU OK"), QStringLiteral("S")},
            {QStringLiteral("NÃO EXISTENTE"), QStringLiteral("N")},
            {QStringLiteral("INCOMPLETO"), QStringLiteral("I")},
            {QStringLiteral("AVARIADO"), QStringLiteral("A")}};
}

QList<Choice> protectionChoices() {
    // Here NENHUM stores "X" for every caller, with no exception of the bancoDanos kind.
    return {{QStringLiteral("NENHUM"), QStringLiteral("X")},
            {QStringLiteral("SIM"), QStringLiteral("S")},
            {QStringLiteral("NÃO"), QStringLiteral("N")}};
}

const QList<MarkerLetter>& markerLetters() {
    // None of these letters is "X", so a chosen letter can never be mistaken for kUnusedMarker.
    static const QList<MarkerLetter> letters{{QStringLiteral("Amassado"), QStringLiteral("A")},
                                             {QStringLiteral("Riscado"), QStringLiteral("R")},
                                             {QStringLiteral("Quebrado"), QStringLiteral("Q")},
                                             {QStringLiteral("Faltante"), QStringLiteral("F")}};
    return letters;
}

QString markerColumn(int marker) {
    // The number is appended with no padding or range check: 1 gives "Obs1", 40 gives "Obs40", and
    // 0 would give "Obs0".
    return QStringLiteral("Obs%1").arg(marker);
}

QString markerXColumn(int marker) {
    return QStringLiteral("ObsX%1").arg(marker);
}

QString markerYColumn(int marker) {
    return QStringLiteral("ObsY%1").arg(marker);
}

int fuelBarWidth(int level) {
    // The level is clamped before multiplying, so the product stays between 0 and 16500 and
    // integer arithmetic does the rounding without floating-point error.
    const int scaled = std::clamp(level, 0, 100) * 165;
    const int whole = scaled / 100;
    const int rest = scaled % 100;
    // A remainder above 50 rounds up; exactly 50 rounds up only when whole is odd. For example,
    // level 30 gives 4950, whole 49, rest 50, so 50 is returned; level 1 gives 165, rest 65, so 2
    // is returned; level 100 gives exactly 165.
    if (rest > 50 || (rest == 50 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

} // namespace checklists
