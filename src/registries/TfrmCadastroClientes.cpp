/*
 * Builds and runs the customer form. Fields are laid out and bound to CustomerLogic, and the list
 * is a CustomerList searched as the filter is typed. While editing, leaving a CPF, CNPJ or phone
 * field runs its check through eventFilter and leaving. A valid CNPJ just typed starts a
 * CnpjLookup whose answer fills in the company's data, and Enter in the municipality code looks
 * the code up or opens the municipality search. applyState, after the base's, refreshes the
 * converted fields and shows either CPF and RG or CNPJ, by the customer's kind.
 */
#include "registries/TfrmCadastroClientes.h"

#include "registries/ConvertedFields.h"
#include "registries/TaxpayerNumbers.h"
#include "registries/TfrmProcMunicipios.h"
#include "ui/Guarded.h"
#include "ui/Interaction.h"
#include "ui/LetterCase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace registries {

using ui::guarded;

namespace {

// A group of choices stored as codes: "F" = "Pessoa Física", and so on.
QGroupBox* choices(const QString& caption, const QList<std::pair<QString, QString>>& options,
                   QButtonGroup* group, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setAccessibleName(caption);
    auto* layout = new QHBoxLayout(box);
    for (const auto& [code, text] : options) {
        auto* button = new QRadioButton(text, box);
        // Each radio button keeps its stored code in the property "code"; all of them join the
        // given group, which the caller binds.
        button->setProperty("code", code);
        group->addButton(button);
        layout->addWidget(button);
    }
    return box;
}

void setShown(QWidget* field, bool shown) {
    field->setVisible(shown);
    // The caption above the field goes with it.
    for (QLabel* label : field->parentWidget()->findChildren<QLabel*>())
        if (label->buddy() == field)
            label->setVisible(shown);
}

} // namespace

TfrmCadastroClientes::TfrmCadastroClientes(QWidget* parent)
    : RegistryWindow(QStringLiteral("Cadastro de Clientes"), new CustomerLogic, Layout::Pages,
                     Deletion::Asking, {}, parent),
      m_logic(static_cast<CustomerLogic*>(&logic())), m_converted(new ConvertedFields(*m_logic, this)),
      m_list(this), m_lookup(this) {
    setObjectName(QStringLiteral("frmCadastroClientes"));
    setPageTitles(QStringLiteral("Detalhes"), QStringLiteral("Listagem"));
    addPage(QStringLiteral("Observações"));

    auto* codigo = new QLabel(this);
    codigo->setMinimumWidth(90);
    addField(0, 0, QStringLiteral("CÓDIGO:"), codigo);
    binding().bind(codigo, QStringLiteral("codcli"));
    auto* tipo = new QButtonGroup(this);
    addField(0, 1, QString(),
             choices(QStringLiteral("Tipo:"),
                     {{QStringLiteral("F"), QStringLiteral("Pessoa Física")},
                      {QStringLiteral("J"), QStringLiteral("Pessoa Jurídica")}},
                     tipo, this),
             2);
    binding().bind(tipo, QStringLiteral("tipofj"));
    // Qt calls slots in the order they were connected, so anything the bind above connected runs
    // before this.
    connect(tipo, &QButtonGroup::buttonClicked, this, [this] { showDocumentFields(); });
    auto* sexo = new QButtonGroup(this);
    addField(0, 3, QString(),
             choices(QStringLiteral("Sexo:"),
                     {{QStringLiteral("M"), QStringLiteral("Masculino")},
                      {QStringLiteral("F"), QStringLiteral("Feminino")}},
                     sexo, this));
    binding().bind(sexo, QStringLiteral("sexo"));

    m_nome = addEdit(1, 0, QStringLiteral("NOME/RAZÃO SOCIAL"), QStringLiteral("cliente"), 3);
    addEdit(1, 3, QStringLiteral("APELIDO"), QStringLiteral("apelido"));
    addEdit(2, 0, QStringLiteral("FANTASIA (Só quando for Empresa)"), QStringLiteral("fantasia"), 2);
    // CPF and CNPJ share cell (2, 2); showDocumentFields keeps only one of them visible.
    m_cpf = addEdit(2, 2, QStringLiteral("CPF:"), QStringLiteral("cpf"));
    // Each 9 requires a digit; the dots and the dash are put in by the mask.
    m_cpf->setInputMask(QStringLiteral("999.999.999-99"));
    m_rg = addEdit(2, 3, QStringLiteral("RG:"), QStringLiteral("rg"));
    // Letters or digits in the first twelve places: the CNPJ may be alphanumeric.
    m_cnpj = addEdit(2, 2, QStringLiteral("CNPJ:"), QStringLiteral("cnpj"));
    // ">" turns the letters typed into capitals; N takes a letter or a digit and 9 only a digit,
    // so the two check digits stay numeric.
    m_cnpj->setInputMask(QStringLiteral(">NN.NNN.NNN/NNNN-99"));
    addEdit(3, 0, QStringLiteral("ENDEREÇO"), QStringLiteral("endereco"), 2);
    addEdit(3, 2, QStringLiteral("NÚMERO"), QStringLiteral("numero"));
    addEdit(3, 3, QStringLiteral("BAIRRO"), QStringLiteral("bairro"));
    m_codMunicipio = addEdit(4, 0, QStringLiteral("CÓD.MUNICÍPIO [ENTER]"), QStringLiteral("codmunicipio"));
    // Up to nine digits or none; Enter in this field is caught in eventFilter.
    m_codMunicipio->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_codMunicipio));
    m_codMunicipio->setToolTip(QStringLiteral("Enter procura o município pelo código, ou na lista."));
    for (const auto& [column, caption, field] :
         {std::tuple{1, "CIDADE", "cidade"}, std::tuple{2, "UF", "uf"}}) {
        // City and state are shown, not typed: they are set along with the municipality.
        auto* shown = new QLabel(this);
        shown->setFrameShape(QFrame::StyledPanel);
        addField(4, column, QString::fromUtf8(caption), shown);
        binding().bind(shown, QString::fromLatin1(field));
    }
    auto* cep = new QLineEdit(this);
    addField(4, 3, QStringLiteral("CEP"), cep);
    // Bound through ConvertedFields, which applyState refreshes after the base has filled the
    // plain fields.
    m_converted->bindMasked(cep, QStringLiteral("cep"), QStringLiteral("99.999-999"));
    // Phones keep whatever form they were stored in; only the characters of a number are typed.
    const auto phone = [this](int row, int column, const QString& caption, const QString& field) {
        QLineEdit* edit = addEdit(row, column, caption, field);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9() -]*")), edit));
        return edit;
    };
    // Phones 1 to 3 go into m_phones in that order, so index 0 is tel1. TEL.CONTATO is not kept
    // there, so it is not reformatted on leaving.
    for (int i = 1; i <= 3; ++i)
        m_phones << phone(5, i - 1, QStringLiteral("TELEFONE %1").arg(i), QStringLiteral("tel%1").arg(i));
    QLineEdit* nascimento = new QLineEdit(this);
    addField(5, 3, QStringLiteral("DATA NASCIMENTO"), nascimento);
    m_converted->bindDate(nascimento, QStringLiteral("dtnascimento"));
    addEdit(6, 0, QStringLiteral("CONTATO"), QStringLiteral("contato"));
    phone(6, 1, QStringLiteral("TEL.CONTATO"), QStringLiteral("telcontato"));
    addEdit(6, 2, QStringLiteral("INDICADO POR:"), QStringLiteral("IndicadorCliente"));
    auto* captacao = new QComboBox(this);
    // Text and data are the same string, so the stored value is the name shown.
    for (const QString& forma : CustomerLogic::captacoes())
        captacao->addItem(forma, forma);
    addField(6, 3, QStringLiteral("FORMA DE CAPTAÇÃO:"), captacao);
    binding().bind(captacao, QStringLiteral("captacao"));
    auto* memo = new QPlainTextEdit(this);
    memo->setFixedHeight(70);
    addField(7, 0, QStringLiteral("OBSERVAÇÕES"), memo, 4);
    binding().bind(memo, QStringLiteral("obs"));
    int column = 0;
    for (const auto& [caption, field] :
         {std::pair{"Cadastro:", "dtcadastro"}, std::pair{"1º Serviço:", "dtprimeiroservico"},
          std::pair{"Últ.Serviço:", "dtultvisita"}}) {
        auto* shown = new QLabel(this);
        addField(8, column++, QString::fromUtf8(caption), shown);
        binding().bind(shown, QString::fromLatin1(field));
    }

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("edt"));
    m_filter->setAccessibleName(QStringLiteral("Pesquisa"));
    m_filter->setPlaceholderText(QStringLiteral("Nome, apelido, fantasia, CPF ou CNPJ"));
    ui::convertAsTyped(m_filter, ui::LetterCase::Upper);
    addAboveList(m_filter);
    m_counter = new QLabel(this);
    addAboveList(m_counter);
    // The base got an empty column list; the searched list is used for the grid instead.
    setSearchList(&m_list);
    connect(m_filter, &QLineEdit::textChanged, &m_list, &ui::SearchList::search);
    // The counter's text comes from CustomerList::quantidade for each new count.
    connect(&m_list, &ui::SearchList::countChanged, this,
            [this](qlonglong count) { m_counter->setText(CustomerList::quantidade(count)); });

    connect(&m_lookup, &CnpjLookup::found, this, &TfrmCadastroClientes::companyFound);
    // A failed lookup only warns; nothing in the row is changed.
    connect(&m_lookup, &CnpjLookup::failed, this, [](const QString& message) {
        ui::interaction().message(QStringLiteral("Atenção"), message, ui::Icon::Warning);
    });
    // A new customer starts with the focus in the name field.
    connect(button(QStringLiteral("Novo")), &QPushButton::clicked, this, [this] { m_nome->setFocus(); });
    // An empty search lists from the start, and applyState then sets which document fields show.
    m_list.search(QString());
    applyState();
}

QLineEdit* TfrmCadastroClientes::addEdit(int row, int column, const QString& caption, const QString& field,
                                         int span) {
    auto* edit = new QLineEdit(this);
    addField(row, column, caption, edit, span);
    // Every plain edit of this form keeps its text in capitals.
    binding().bind(edit, field, ui::FormBinding::Kind::UpperText);
    return edit;
}

void TfrmCadastroClientes::applyState() {
    // The base fills the bound fields first; the converted fields and the document fields follow,
    // so they see the current row.
    RegistryWindow::applyState();
    m_converted->refresh();
    showDocumentFields();
}

void TfrmCadastroClientes::showDocumentFields() {
    // Anything but "J", an empty kind included, shows CPF and RG.
    const bool empresa = m_logic->value(QStringLiteral("tipofj")).toString() == QLatin1String("J");
    setShown(m_cpf, !empresa);
    setShown(m_rg, !empresa);
    setShown(m_cnpj, empresa);
}

bool TfrmCadastroClientes::eventFilter(QObject* watched, QEvent* event) {
    // Only while a row is being edited; when browsing, leaving a field checks nothing.
    if (event->type() == QEvent::FocusOut && m_logic->state() != RegistryLogic::State::Browsing) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a menu taking the focus is not the user leaving the field; nor is a
        // button of the window: "Salvar" checks the row again, "Cancelar" drops it.
        const bool toButton = qobject_cast<QPushButton*>(QApplication::focusWidget()) &&
                              topPanel()->isAncestorOf(QApplication::focusWidget());
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !toButton) {
            // Only line edits of this window are checked; anything else goes on to the base
            // unchanged.
            if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->window() == this)
                leaving(edit, reason);
        }
    }
    // Enter in the municipality code, while the field is enabled, runs the search; the event still
    // goes on to the base below.
    if (watched == m_codMunicipio && event->type() == QEvent::KeyPress &&
        ui::isFirstKeyReceiver(watched, this)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_codMunicipio->isEnabled())
            searchMunicipality();
    }
    return RegistryWindow::eventFilter(watched, event);
}

void TfrmCadastroClientes::leaving(QLineEdit* edit, Qt::FocusReason reason) {
    if (edit == m_cpf) {
        QString text = edit->text();
        bool ok = true;
        // verificaCpf may rewrite text in place; ok stays true unless the check sets it.
        guarded([&] { ok = m_logic->verificaCpf(text); });
        // A rewritten number goes to both the logic and the edit, so the two agree.
        if (text != edit->text()) {
            m_logic->setValue(QStringLiteral("cpf"), text);
            edit->setText(text);
        }
        if (!ok)
            refocus(edit);
    } else if (edit == m_cnpj) {
        // Read before the check, because isModified tells whether the user typed since the flag
        // was last cleared.
        const bool typed = edit->isModified();
        QString text = edit->text();
        // Starts as Refused, so if the check sets no result, the focus goes back to the field.
        auto result = CustomerLogic::Cnpj::Refused;
        guarded([&] { result = m_logic->verificaCnpj(text); });
        if (text != edit->text()) {
            m_logic->setValue(QStringLiteral("cnpj"), text);
            edit->setText(text);
        }
        // Cleared so that leaving again without typing starts no second lookup.
        edit->setModified(false);
        // Any result other than Refused lets the focus go; only Valid can start a lookup.
        if (result == CustomerLogic::Cnpj::Refused)
            refocus(edit);
        // A CNPJ just typed brings its company; one merely tabbed through leaves the customer as it is.
        else if (result == CustomerLogic::Cnpj::Valid && typed)
            m_lookup.lookUp(cnpjSemMascara(text));
    } else if (m_phones.contains(edit) && edit->isModified()) {
        // Only a phone changed by hand is reformatted; telefoneDigitado gives the text to keep.
        const QString text = CustomerLogic::telefoneDigitado(edit->text());
        edit->setModified(false);
        if (text != edit->text()) {
            // The index gives the column: the second phone, at index 1, is tel2.
            m_logic->setValue(QStringLiteral("tel%1").arg(m_phones.indexOf(edit) + 1), text);
            edit->setText(text);
        }
    } else if (edit == m_rg && reason == Qt::TabFocusReason) {
        // Queued so it runs after Qt has moved the focus for the Tab; tabbing out of RG goes back
        // to the name.
        QMetaObject::invokeMethod(m_nome, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
}

void TfrmCadastroClientes::refocus(QLineEdit* edit) {
    // After the focus has settled where the user sent it.
    QMetaObject::invokeMethod(edit, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

void TfrmCadastroClientes::companyFound(const QString& cnpj, const CompanyData& company) {
    // The answer is for the customer still on screen, with the same CNPJ.
    if (m_logic->state() == RegistryLogic::State::Browsing ||
        cnpjSemMascara(m_logic->value(QStringLiteral("cnpj")).toString()) != cnpj)
        return;
    // applyCompany writes the company's data into the row; refresh then shows it in the fields.
    guarded([&] { m_logic->applyCompany(company); });
    binding().refresh();
}

void TfrmCadastroClientes::searchMunicipality() {
    bool found = false;
    // The typed code is looked up first. Only when it finds nothing does the modal search open,
    // and a pick there sets the municipality through the callback.
    guarded([&] { found = m_logic->municipioPorCodigo(m_codMunicipio->text()); });
    if (!found) {
        TfrmProcMunicipios search([this](const QSqlRecord& municipio) { m_logic->setMunicipio(municipio); },
                                  this);
        search.exec();
    }
    // Refreshed in both cases, so city and state show whatever was set.
    binding().refresh();
}

} // namespace registries
