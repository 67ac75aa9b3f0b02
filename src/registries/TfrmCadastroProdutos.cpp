/*
 * Builds the product registry window: a "Detalhes" page of fields bound by column to
 * ProductLogic's current row, and a filter panel above the "Listagem" grid that drives the
 * ProductList search. The constructor builds the detail fields, then the filters, and only then
 * hands the list to the window and runs an empty search to fill it. Text typed in the filter field
 * is upper-cased as it is typed and searched again at each change. Choosing another filter
 * retitles the prompt and reloads the list, and setFilter reaches that same path through a button
 * click.
 */
#include "registries/TfrmCadastroProdutos.h"

#include "ui/Guarded.h"
#include "ui/LetterCase.h"
#include "ui/RereadingCombo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace registries {

namespace {

// Only caps the length; the upper case comes from binding the edit with Kind::UpperText, as every
// caller here does.
QLineEdit* upperEdit(int length, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(length);
    return edit;
}

// A framed label showing a column that is read but never typed, at least 90 pixels wide so short
// values still show as a field.
QLabel* shownValue(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TfrmCadastroProdutos::TfrmCadastroProdutos(QWidget* parent)
    : RegistryWindow(QStringLiteral("Cadastro de Produtos"), new ProductLogic, Layout::Pages,
                     Deletion::Asking, {}, parent),
      m_list([this] { return filter(); }, this) {
    setObjectName(QStringLiteral("frmCadastroProdutos"));
    setPageTitles(QStringLiteral("Detalhes"), QStringLiteral("Listagem"));
    grid()->setMinimumSize(1080, 340);
    buildDetails();
    buildFilters();
    // The list is handed over only after buildFilters has set m_filters, so the filter() the list
    // asks for is the checked button rather than the Nome fallback.
    setSearchList(&m_list);
    // An empty search fills the list as the window opens.
    m_list.search(QString());
    applyState();
}

// Lays the fields out on a grid by row and position; an optional last argument of addField is the
// number of positions the field spans, as DESCRIÇÃO spans 3.
void TfrmCadastroProdutos::buildDetails() {
    using Kind = ui::FormBinding::Kind;
    const struct {
        const char* caption;
        const char* column;
    } shown[] = {{"CÓDIGO:", "codprod"},
                 {"DATA CADASTRO:", "dtcadastro"},
                 {"DATA ÚLTIMA VENDA:", "dtultvenda"},
                 {"DATA ÚLTIMA COMPRA:", "dtultcompra"}};
    int position = 0;
    // position counts up per entry, so CÓDIGO lands at 0 and DATA ÚLTIMA COMPRA at 3 on row 0.
    for (const auto& [caption, column] : shown) {
        QLabel* label = shownValue(this);
        addField(0, position++, QString::fromUtf8(caption), label);
        binding().bind(label, QString::fromLatin1(column));
    }

    QLineEdit* descricao = upperEdit(50, this);
    descricao->setObjectName(QStringLiteral("edtDescricao"));
    addField(1, 0, QStringLiteral("DESCRIÇÃO"), descricao, 3);
    binding().bind(descricao, QStringLiteral("descricao"), Kind::UpperText);
    // The edit is the context object, so the focus handler lives only as long as the description
    // field.
    connect(button(QStringLiteral("Novo")), &QPushButton::clicked, descricao,
            [descricao] { descricao->setFocus(); });

    auto* tipo = new QWidget(this);
    auto* tipoLayout = new QHBoxLayout(tipo);
    tipoLayout->setContentsMargins(0, 0, 0, 0);
    auto* revenda = new QButtonGroup(tipo);
    // Each radio keeps its stored value in the "code" property: N for Serviço, S for Mercadoria.
    for (const auto& [code, text] : {std::pair{"N", "Serviço"}, std::pair{"S", "Mercadoria"}}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), tipo);
        radio->setProperty("code", QString::fromLatin1(code));
        revenda->addButton(radio);
        tipoLayout->addWidget(radio);
    }
    addField(1, 3, QStringLiteral("Tipo:"), tipo);
    binding().bind(revenda, QStringLiteral("revenda"));

    auto* fornecedor = new QLineEdit(this);
    fornecedor->setMaxLength(18);
    // Digits only, up to 18 of them, and bound as a Number rather than as text.
    fornecedor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), fornecedor));
    addField(2, 0, QStringLiteral("FORNECEDOR:"), fornecedor);
    binding().bind(fornecedor, QStringLiteral("codfornec"), Kind::Number);
    auto* nomeFornecedor = new QLineEdit(this);
    nomeFornecedor->setReadOnly(true);
    nomeFornecedor->setFocusPolicy(Qt::NoFocus);
    nomeFornecedor->setAccessibleName(QStringLiteral("NOME DO FORNECEDOR"));
    addField(2, 1, QString(), nomeFornecedor, 2);
    // The supplier of the typed code, read by its key as the code is filled or typed.
    connect(fornecedor, &QLineEdit::textChanged, nomeFornecedor, [nomeFornecedor](const QString& code) {
        QString name;
        ui::guarded([&] { name = supplierName(code); });
        nomeFornecedor->setText(name);
    });
    // No supplier search is kept in this program yet.
    auto* procurar = new QPushButton(QStringLiteral("Procurar fornecedor"), this);
    procurar->setAccessibleName(procurar->text());
    procurar->setAutoDefault(false);
    procurar->setEnabled(false);
    addField(2, 3, QString(), procurar);

    // The maker's code shows in two places; what is typed in one shows at once in the other.
    QLineEdit* fabricante = upperEdit(30, this);
    addField(3, 0, QStringLiteral("CÓD.FABRICANTE:"), fabricante);
    binding().bind(fabricante, QStringLiteral("codfabricante"), Kind::UpperText);
    QLineEdit* dun = upperEdit(30, this);
    addField(3, 1, QStringLiteral("CÓD. FABRICANTE"), dun);
    binding().bind(dun, QStringLiteral("codfabricante"), Kind::UpperText);
    // textEdited fires only on typing, so the setText done by refresh() on the twin edit does not
    // start the refresh again.
    for (QLineEdit* edit : {fabricante, dun})
        connect(edit, &QLineEdit::textEdited, this, [this] { binding().refresh(); });

    const struct {
        const char* caption;
        const char* column;
        int length;
        int row;
        int position;
    } texts[] = {{"MODELO", "modelo", 30, 3, 2},
                 {"POSIÇÃO", "posicao", 20, 3, 3},
                 {"REFERÊNCIA", "Referencia", 30, 4, 0}};
    // Each entry places its edit by row and position, so REFERÊNCIA opens row 4 at position 0; the
    // column names keep the case given here.
    for (const auto& text : texts) {
        QLineEdit* edit = upperEdit(text.length, this);
        addField(text.row, text.position, QString::fromUtf8(text.caption), edit);
        binding().bind(edit, QString::fromLatin1(text.column), Kind::UpperText);
    }

    // No list of sale units is kept in this program yet: the list offers nothing.
    auto* und = new QComboBox(this);
    und->setEnabled(false);
    addField(4, 1, QStringLiteral("UND DE VENDA"), und);

    const struct {
        const char* caption;
        const char* column;
        ui::RereadingCombo::Source source;
        QVariant none; // the entry shown for no value, if any
        int row;
        int position;
    } lists[] = {{"SEÇÃO:", "codsecao", &sections, {}, 4, 2},
                 {"MARCA", "CodMarca", &brands, {}, 4, 3},
                 {"ALINHAMENTO", "Alinhamento", &alignments, QStringLiteral("N"), 5, 0}};
    // Only ALINHAMENTO has an entry for no value, N; the others show nothing when the column is
    // empty.
    for (const auto& list : lists) {
        auto* combo = new ui::RereadingCombo(list.source, this);
        addField(list.row, list.position, QString::fromUtf8(list.caption), combo);
        binding().bind(combo, QString::fromLatin1(list.column), list.none);
        combo->reload();
    }

    auto* impOS = new QCheckBox(QStringLiteral("Imprimir \"OS\"\nde separação"), this);
    impOS->setAccessibleName(QStringLiteral("Imprimir \"OS\" de separação"));
    addField(5, 1, QString(), impOS);
    // The check box is bound with the two stored values S and N rather than a boolean.
    binding().bind(impOS, QStringLiteral("ImpOS"), QStringLiteral("S"), QStringLiteral("N"));
    // The fields keep together at the top of the page; the space the list page needs stays below them.
    if (auto* fields = qobject_cast<QGridLayout*>(descricao->parentWidget()->layout()))
        fields->setRowStretch(fields->rowCount(), 1);
}

// The prompt and text sit in a column centred by stretches, taking the spare width; the filter
// group box sits to its right.
void TfrmCadastroProdutos::buildFilters() {
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* textColumn = new QVBoxLayout;
    m_prompt = ui::captionLabel(filterPrompt(ProductFilter::Nome), panel);
    m_text = new QLineEdit(panel);
    m_text->setObjectName(QStringLiteral("edtLocalizaProduto"));
    m_text->setMaxLength(50);
    m_prompt->setBuddy(m_text);
    textColumn->addStretch();
    textColumn->addWidget(m_prompt);
    textColumn->addWidget(m_text);
    textColumn->addStretch();
    layout->addLayout(textColumn, 1);
    // Every conversion runs a new search with the upper-cased text and the filter checked at that
    // moment.
    ui::convertAsTyped(m_text, ui::LetterCase::Upper, [this](const QString& text) { m_list.search(text); });

    auto* rg = new QGroupBox(QStringLiteral("Filtros:"), panel);
    rg->setObjectName(QStringLiteral("rg"));
    auto* choices = new QGridLayout(rg);
    m_filters = new QButtonGroup(rg);
    const ProductFilter all[] = {ProductFilter::Nome, ProductFilter::Modelo, ProductFilter::CodigoFabricante,
                                 ProductFilter::CodigoInterno, ProductFilter::Posicao};
    // Two columns of radios: with five filters rows is (5+1)/2 = 3, so i % rows and i / rows put
    // Nome, Modelo and CodigoFabricante in column 0 and CodigoInterno and Posicao in column 1.
    const int rows = (int(std::size(all)) + 1) / 2;
    for (int i = 0; i < int(std::size(all)); ++i) {
        auto* radio = new QRadioButton(filterCaption(all[i]), rg);
        // The enum value is the button's id, which is how filter() turns checkedId() back into a
        // ProductFilter.
        m_filters->addButton(radio, int(all[i]));
        choices->addWidget(radio, i % rows, i / rows);
    }
    // Checked to match the Nome prompt the label was created with.
    m_filters->button(int(ProductFilter::Nome))->setChecked(true);
    // idClicked follows user clicks and click() calls but not setChecked, which is why setFilter
    // clicks the button.
    connect(m_filters, &QButtonGroup::idClicked, this, [this](int id) {
        m_prompt->setText(filterPrompt(ProductFilter(id)));
        reloadList();
    });
    layout->addWidget(rg);
    addAboveList(panel);
}

// Falls back to Nome while the button group is not yet built.
ProductFilter TfrmCadastroProdutos::filter() const {
    return m_filters ? ProductFilter(m_filters->checkedId()) : ProductFilter::Nome;
}

void TfrmCadastroProdutos::setFilter(ProductFilter filter) {
    // The filter must be one of the five given a button; click() runs the idClicked handler, so
    // the prompt and the list follow as if the user had chosen it.
    m_filters->button(int(filter))->click();
}

} // namespace registries
