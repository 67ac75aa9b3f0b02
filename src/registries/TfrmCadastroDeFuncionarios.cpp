/*
 * Builds the employee registry from tables that describe its fields. buildDetails lays out and
 * binds the details page, and buildListOptions builds the search, the list choice and the print
 * button above the list. The list is EmployeeLogic's, reached through employees(). Searching,
 * choosing, clicking a header to sort and printing each set its options and read it again. The
 * combos of supervisors, teams, bays and price tables are re-read in applyState whenever the shown
 * row or the state changes. windowKey maps function keys to the window's buttons.
 */
#include "registries/TfrmCadastroDeFuncionarios.h"

#include "registries/ConvertedFields.h"
#include "registries/Lists.h"
#include "registries/TfmCadEquipe.h"
#include "registries/TfrmCadBox.h"
#include "ui/Guarded.h"
#include "ui/LetterCase.h"
#include "ui/RereadingCombo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace registries {

namespace {
// The list's columns come from EmployeeLogic::columns(), with headers read as UTF-8 and field
// names as Latin-1.
QList<RegistryWindow::Column> gridColumns() {
    QList<RegistryWindow::Column> result;
    for (const EmployeeLogic::Column& column : EmployeeLogic::columns())
        result.append({QString::fromUtf8(column.header), QString::fromLatin1(column.field)});
    return result;
}

// A cell on the details grid: its row, its column and the number of columns it spans.
struct Place {
    int row;
    int column;
    int span;
};

// The fields of the details, by kind; each with its place on the details' grid.
struct TextField {
    Place place;
    const char* caption;
    const char* column;
    // The longest text the edit accepts.
    int length;
};
// Column 0 of row 0 is left for the code label.
const TextField kUpperFields[] = {
    {{0, 1, 3}, "NOME", "nome", 50},
    {{0, 4, 2}, "APELIDO (CONHECIDO POR...)", "Apelido", 50},
    {{0, 6, 2}, "FUNÇÃO", "funcao", 50},
    {{1, 0, 3}, "ENDEREÇO", "endereco", 50},
    {{1, 3, 1}, "NÚMERO", "Numero", 20},
    {{1, 4, 1}, "BAIRRO", "bairro", 30},
    {{1, 5, 1}, "CIDADE", "cidade", 30},
    {{1, 6, 1}, "UF", "Uf", 2},
    {{2, 1, 1}, "IDENTIDADE", "identidade", 20},
    {{2, 2, 1}, "CTPS:", "ctps", 15},
    {{2, 3, 1}, "PIS:", "pis", 20},
    {{2, 4, 1}, "TÍTULO DE ELEITOR", "titulo", 20},
    {{2, 5, 1}, "RESERVISTA", "reservista", 20},
    {{2, 6, 1}, "SRO:", "sro", 10},
    {{2, 7, 1}, "CBO:", "CBO", 20},
};
// Nine digits at most: 999,999,999 is below 2,147,483,647, so any value typed fits a signed 32-bit
// integer.
const TextField kNumberFields[] = {
    {{4, 0, 1}, "CÓD.MATRÍCULA", "codmatricula", 9}, {{4, 1, 1}, "Nº DEPENDENTES", "NumDependente", 9},
    {{7, 3, 1}, "Nº PED. ATUAL", "NumPedAtual", 9},  {{7, 4, 1}, "Nº PED. INICIAL", "NumPedInicial", 9},
    {{7, 5, 1}, "CÓD. NO TABLET", "codtablet", 9},
};
struct MaskedField {
    Place place;
    const char* caption;
    const char* column;
    const char* mask;
};
// In these masks, 0 allows a digit to be left out, and the part after ";" makes "_" the blank
// shown.
const MaskedField kMaskedFields[] = {
    {{1, 7, 1}, "CEP", "cep", "00.000-000;_"},          {{2, 0, 1}, "CPF", "cpf", "000.000.000-00;_"},
    {{3, 4, 1}, "FONE 01", "tel1", "(00)00000-0000;_"}, {{3, 5, 1}, "FONE 02", "tel2", "(00)00000-0000;_"},
    {{3, 6, 1}, "FONE 03", "tel3", "(00)00000-0000;_"},
};
struct Flag {
    int column;
    const char* caption;
    const char* field;
};
// Each flag is a check box in its column of row kFlagRow, stored as "S" or "N".
const Flag kFlags[] = {
    {0, "Ativo", "ativo"},
    {1, "Recebe Comissão", "recebecomissao"},
    {2, "Comissão Especial", "especial"},
    {3, "Supervisor", "supervisor"},
    {4, "Motorista", "Motorista"},
    {5, "Revenda", "Revenda"},
    {6, "Recebe Sangria", "Sangria"},
    {7, "Recebe Abastecimento", "Abastecimento"},
};
constexpr int kFlagRow = 5;

// The list's choices and the print button's caption after each.
struct ListChoice {
    EmployeeLogic::Choice choice;
    const char* text;
    const char* print;
};
// Each entry's index must equal int(choice), because the button group's ids and m_choices are
// looked up by that value.
const ListChoice kChoices[] = {
    {EmployeeLogic::Choice::Ativo, "Ativo", "Imprimir Ativos"},
    {EmployeeLogic::Choice::Inativo, "Inativo", "Imprimir Inativos"},
    {EmployeeLogic::Choice::Todos, "Todos", "Imprimir Todos"},
};
} // namespace

TfrmCadastroDeFuncionarios::TfrmCadastroDeFuncionarios(QWidget* parent)
    : RegistryWindow(QStringLiteral("Cadastro de Funcionários/Revenda"), new EmployeeLogic, Layout::Pages,
                     Deletion::Asking, gridColumns(), parent) {
    setObjectName(QStringLiteral("frmCadastroDeFuncionarios"));
    setPageTitles(QStringLiteral("Detalhes"), QStringLiteral("Listagem"));
    // Needs logic(), so it comes after the base is built and before buildDetails uses it.
    m_converted = new ConvertedFields(logic(), this);
    buildDetails();
    buildListOptions();

    QHeaderView* header = grid()->horizontalHeader();
    header->setSectionsClickable(true);
    // No indicator is shown until a header is first clicked.
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int section) {
        // sortBy sets the order, and the indicator then shows the direction employees() reports
        // before the list is read again.
        employees().sortBy(section);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(section,
                                 employees().sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
        reloadList();
    });
    reloadList();
}

// The code label comes first, then each table of fields, then the combos, flags, registry buttons
// and tablet settings, all bound to the current row.
void TfrmCadastroDeFuncionarios::buildDetails() {
    auto* codigo = new QLabel(this);
    addField(0, 0, QStringLiteral("Código:"), codigo);
    binding().bind(codigo, QStringLiteral("codfunc"));

    for (const auto& [place, caption, column, length] : kUpperFields) {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(length);
        addField(place.row, place.column, QString::fromUtf8(caption), edit, place.span);
        binding().bind(edit, QString::fromLatin1(column), ui::FormBinding::Kind::UpperText);
    }
    for (const auto& [place, caption, column, length] : kNumberFields) {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(length);
        // Digits only; an empty field is allowed.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        addField(place.row, place.column, QString::fromUtf8(caption), edit, place.span);
        binding().bind(edit, QString::fromLatin1(column), ui::FormBinding::Kind::Number);
    }
    for (const auto& [place, caption, column, mask] : kMaskedFields) {
        auto* edit = new QLineEdit(this);
        addField(place.row, place.column, QString::fromUtf8(caption), edit, place.span);
        m_converted->bindMasked(edit, QString::fromLatin1(column), QString::fromLatin1(mask));
    }
    int dateColumn = 0;
    // Typed dates go in row 3 from column 0, left of the registration date at column 3.
    for (const EmployeeLogic::Column& date : EmployeeLogic::typedDates()) {
        auto* edit = new QLineEdit(this);
        addField(3, dateColumn++, QString::fromUtf8(date.header), edit);
        m_converted->bindDate(edit, QString::fromLatin1(date.field));
    }
    // The registration date is shown, not typed.
    auto* cadastro = new QLabel(this);
    addField(3, 3, QStringLiteral("CADASTRO"), cadastro);
    binding().bind(cadastro, QStringLiteral("dtcadastro"));

    // Choices stored as one letter.
    struct Choices {
        Place place;
        const char* caption;
        const char* column;
        std::pair<const char*, const char*> items[2];
    };
    const Choices choices[] = {
        {{3, 7, 1}, "SEXO", "sexo", {{"MASCULINO", "M"}, {"FEMININO", "F"}}},
        {{4, 4, 1}, "TIPO DE VENDEDOR", "tipovendedor", {{"INTERNO", "I"}, {"EXTERNO", "E"}}},
    };
    for (const auto& [place, caption, column, items] : choices) {
        auto* combo = new QComboBox(this);
        // The stored letter is the item's data; the text is what is shown.
        for (const auto& [text, code] : items)
            combo->addItem(QString::fromLatin1(text), QString::fromLatin1(code));
        addField(place.row, place.column, QString::fromUtf8(caption), combo, place.span);
        binding().bind(combo, QString::fromLatin1(column));
    }

    const std::pair<Place, std::pair<const char*, const char*>> decimals[] = {
        {{4, 2, 1}, {"PRÊMIO", "Premio"}}, {{4, 3, 1}, {"QT. SALÁRIOS:", "QtSalario"}}};
    for (const auto& [place, field] : decimals) {
        auto* edit = new QLineEdit(this);
        addField(place.row, place.column, QString::fromUtf8(field.first), edit, place.span);
        // Two decimal places for the bonus and for the number of salaries.
        m_converted->bindDecimal(edit, QString::fromLatin1(field.second), 2);
    }

    m_supervisores = new ui::RereadingCombo(&registries::supervisores, this);
    addField(4, 5, QStringLiteral("SUPERVIDOR"), m_supervisores, 2);
    binding().bind(m_supervisores, QStringLiteral("codsupervisor"));
    // Kept in m_lists so that reloadLists reads it with the others.
    m_lists << m_supervisores;

    // The special commission's rate shows only while the commission is special.
    auto* comissao = new QLineEdit(this);
    addField(4, 7, QStringLiteral("Comissão"), comissao);
    // Four decimal places for the rate.
    m_converted->bindDecimal(comissao, QStringLiteral("comissaoespecial"), 4);
    QLabel* comissaoCaption = nullptr;
    // The caption is the label whose buddy is this edit; if there is none, only the edit is
    // hidden.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == comissao)
            comissaoCaption = label;

    for (const auto& [column, caption, field] : kFlags) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setAccessibleName(box->text());
        addField(kFlagRow, column, QString(), box);
        binding().bind(box, QString::fromLatin1(field), QStringLiteral("S"), QStringLiteral("N"));
        // The flags are told apart by their field name; only these two drive other widgets.
        if (qstrcmp(field, "especial") == 0) {
            const auto show = [comissao, comissaoCaption](bool on) {
                comissao->setVisible(on);
                if (comissaoCaption)
                    comissaoCaption->setVisible(on);
            };
            connect(box, &QCheckBox::toggled, this, show);
            // Hidden at first; checking the box shows the rate and its caption again.
            show(false);
        } else if (qstrcmp(field, "supervisor") == 0) {
            m_supervisor = box;
            // A supervisor has none above him.
            connect(box, &QCheckBox::toggled, m_supervisores,
                    [this](bool on) { m_supervisores->setEnabled(!on); });
        }
    }

    // The team, the bay and the tablet's price table, each read again when opened.
    auto* equipe = new ui::RereadingCombo(&registries::equipes, this);
    addField(6, 0, QStringLiteral("EQUIPE"), equipe, 2);
    binding().bind(equipe, QStringLiteral("codequipe"), 0);
    auto* box = new ui::RereadingCombo(&registries::boxes, this);
    addField(6, 3, QStringLiteral("BOX"), box, 2);
    binding().bind(box, QStringLiteral("CodBox"), 0);
    auto* tabela = new ui::RereadingCombo(&registries::tabelasPrecoTablet, this);
    addField(6, 6, QStringLiteral("Cód.  Tabela \nPreço Tablet"), tabela, 2);
    binding().bind(tabela, QStringLiteral("CodTabelaPrecoTablet"), 0);
    // These three and the supervisors are re-read together by reloadLists.
    m_lists << equipe << box << tabela;

    struct Registry {
        int column;
        const char* caption;
        ui::RereadingCombo* list;
        std::function<void(QWidget*)> open;
    };
    const Registry openers[] = {
        {2, "CADASTRO DE EQUIPES", equipe, [](QWidget* owner) { TfmCadEquipe(owner).exec(); }},
        {5, "CADASTRO DE BOX", box, [](QWidget* owner) { TfrmCadBox(owner).exec(); }},
    };
    for (const auto& [column, caption, list, open] : openers) {
        auto* opener = new QPushButton(QString::fromUtf8(caption), this);
        opener->setAccessibleName(opener->text());
        opener->setAutoDefault(false);
        addField(6, column, QString(), opener);
        // The registry opens modally. Its list is then re-read and the binding refreshed, so an
        // added team or bay can be chosen and the row's choice shows.
        connect(opener, &QPushButton::clicked, this, [this, list, open] {
            open(this);
            list->reload();
            binding().refresh();
        });
    }

    // The sales-force tablet's settings; the seller's password is stored as typed because the tablets read
    // it.
    auto* imei = new QLineEdit(this);
    imei->setMaxLength(20);
    addField(7, 0, QStringLiteral("IMEI"), imei);
    binding().bind(imei, QStringLiteral("IMEI"));
    auto* email = new QLineEdit(this);
    email->setMaxLength(80);
    addField(7, 1, QStringLiteral("E-mail:"), email, 2);
    // Kept in lower case by ConvertedFields, not in the capitals of the other texts.
    m_converted->bindLower(email, QStringLiteral("Email"));
    auto* senha = new QLineEdit(this);
    senha->setMaxLength(20);
    // Only the display is masked.
    senha->setEchoMode(QLineEdit::Password);
    addField(7, 6, QStringLiteral("SENHA FORÇA DE VENDAS"), senha, 2);
    binding().bind(senha, QStringLiteral("SenhaVendedor"));
}

// Builds the widgets above the list, in one row: the search, the list choice and the print button.
void TfrmCadastroDeFuncionarios::buildListOptions() {
    auto* options = new QWidget(this);
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = ui::captionLabel(QStringLiteral("Digite um nome de funcionário: "), options);
    m_busca = new QLineEdit(options);
    m_busca->setObjectName(QStringLiteral("edtBuscaFuncionario"));
    m_busca->setMaxLength(50);
    m_busca->setMinimumWidth(280);
    caption->setBuddy(m_busca);
    // Each change, in capitals, becomes the list's search and reads the list again.
    ui::convertAsTyped(m_busca, ui::LetterCase::Upper, [this](const QString& text) {
        employees().setSearch(text);
        reloadList();
    });
    row->addWidget(caption);
    row->addWidget(m_busca);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo:"), options);
    tipo->setObjectName(QStringLiteral("rgTipo"));
    auto* buttons = new QHBoxLayout(tipo);
    auto* group = new QButtonGroup(tipo);
    for (const auto& [choice, text, print] : kChoices) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), tipo);
        // Ativo starts checked, matching the print caption "Imprimir Ativos" set below.
        radio->setChecked(choice == EmployeeLogic::Choice::Ativo);
        // The id is the enum's value, which the idClicked handler uses as an index into kChoices.
        group->addButton(radio, int(choice));
        buttons->addWidget(radio);
        m_choices << radio;
    }
    row->addSpacing(12);
    row->addWidget(tipo);

    m_imprimir = new QPushButton(QStringLiteral("Imprimir Ativos"), options);
    m_imprimir->setAutoDefault(false);
    row->addWidget(m_imprimir);
    connect(m_imprimir, &QPushButton::clicked, this, [this] {
        // The print is the whole choice: the search is emptied and the list follows it.
        m_busca->clear();
        ui::guarded([this] { employees().imprimir(); });
    });
    row->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        const ListChoice& chosen = kChoices[id];
        m_imprimir->setText(QString::fromLatin1(chosen.print));
        employees().setChoice(chosen.choice);
        reloadList();
    });
    addAboveList(options);
}

QRadioButton* TfrmCadastroDeFuncionarios::choiceButton(EmployeeLogic::Choice choice) const {
    // QList::value gives a null pointer for a choice outside the list.
    return m_choices.value(int(choice));
}

void TfrmCadastroDeFuncionarios::reloadLists() {
    for (ui::RereadingCombo* list : std::as_const(m_lists))
        list->reload();
}

void TfrmCadastroDeFuncionarios::applyState() {
    // The lists are read again for each row shown and each edit begun, so names added at another
    // workstation show; the fields are filled after them.
    const QVariant shown = QStringLiteral("%1|%2").arg(logic().key().toString()).arg(int(logic().state()));
    if (shown != m_listsFor) {
        m_listsFor = shown;
        reloadLists();
    }
    RegistryWindow::applyState();
    // The converted fields are refreshed after the base has loaded the row.
    m_converted->refresh();
}

bool TfrmCadastroDeFuncionarios::windowKey(QKeyEvent* event) {
    // Down in the search box moves the focus to the grid.
    if (event->key() == Qt::Key_Down && QApplication::focusWidget() == m_busca) {
        grid()->setFocus();
        return true;
    }
    // F1, F2, F5, F6 and F8 press the button with the matching caption.
    const std::pair<int, const char*> keys[] = {{Qt::Key_F1, "Novo"},
                                                {Qt::Key_F2, "Editar"},
                                                {Qt::Key_F5, "Salvar"},
                                                {Qt::Key_F6, "Cancelar"},
                                                {Qt::Key_F8, "Excluir"}};
    for (const auto& [key, caption] : keys) {
        if (event->key() != key)
            continue;
        QPushButton* pressed = button(QString::fromLatin1(caption));
        if (pressed && pressed->isEnabled())
            pressed->click();
        // The key is used up even when its button is missing or disabled, so the base never sees
        // it.
        return true;
    }
    return RegistryWindow::windowKey(event);
}

} // namespace registries
