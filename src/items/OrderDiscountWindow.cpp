/*
 * Builds the "DESCONTO ESPECIAL" dialog around a DescEspecialLogic: a banner, four labelled fields
 * held in m_edits by Campo, and an exit button. The one-argument constructor reads the order's
 * totals and delegates to the other. An edit in the focused field goes to the logic, and the other
 * fields are rewritten from it. A field that loses focus shows its own formatted value again. Keys
 * in editable fields pass through filterDecimalKey, and leaving applies the discount before
 * closing.
 */
#include "items/OrderDiscountWindow.h"

#include "db/Database.h"
#include "items/ProductGrid.h"
#include "orders/ServiceOrder.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace items {

namespace {
DescEspecialLogic::Valores valoresDoPedido(const orders::ServiceOrder& order) {
    try {
        return DescEspecialLogic::valoresDoPedido(order);
    } catch (const db::Error& error) {
        ui::showError(error.message());
        // The error is shown and the window still opens, starting from default Valores.
        return {};
    }
}
} // namespace

TfrmDescEspecial::TfrmDescEspecial(orders::ServiceOrder& order, QWidget* parent)
    : TfrmDescEspecial(order, valoresDoPedido(order), parent) {}

TfrmDescEspecial::TfrmDescEspecial(orders::ServiceOrder& order, const DescEspecialLogic::Valores& valores,
                                   QWidget* parent)
    : TfrmModelo(parent), m_logic(order, valores) {
    setObjectName(QStringLiteral("frmDescEspecial"));
    setWindowTitle(QStringLiteral("DESCONTO ESPECIAL"));
    build();
    // With no field being typed in, all four fields are filled.
    showValues(std::nullopt);
    QLineEdit* first = edit(Campo::Percentual);
    first->setFocus();
    // The text is selected so the first key replaces the percentage instead of adding to it.
    first->selectAll();
}

void TfrmDescEspecial::build() {
    auto* top = new QVBoxLayout(topPanel());
    top->setContentsMargins(0, 0, 0, 0);
    auto* band = new QLabel(QStringLiteral("DESCONTO ESPECIAL"), topPanel());
    band->setAlignment(Qt::AlignCenter);
    band->setMinimumHeight(40);
    QFont bandFont = band->font();
    bandFont.setBold(true);
    bandFont.setPointSize(bandFont.pointSize() + 5);
    band->setFont(bandFont);
    band->setStyleSheet(QStringLiteral("background: #000080; color: white;"));
    top->addWidget(band);

    auto* content = new QVBoxLayout(contentPanel());
    content->setContentsMargins(14, 10, 14, 10);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(8);
    const std::pair<Campo, const char*> fields[] = {
        {Campo::Pedido, "VALOR DO PEDIDO"},
        {Campo::Percentual, "% DESCONTO"},
        {Campo::Desconto, "R$ DESCONTO"},
        {Campo::Liquido, "VALOR LÍQUIDO"},
    };
    // Indexed by int(campo), so this array must follow the order of the Campo enum.
    const char* names[] = {"edtVlPedido", "edtPecDesc", "edtVlDesc", "edtVlLiq"};
    for (const auto& [campo, text] : fields) {
        auto* label = new QLabel(QString::fromUtf8(text), contentPanel());
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        auto* field = new QLineEdit(contentPanel());
        field->setObjectName(QString::fromLatin1(names[int(campo)]));
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(170);
        // The field uses the label's bold font, 3 points larger.
        font.setPointSize(font.pointSize() + 3);
        field->setFont(font);
        label->setBuddy(field);
        field->setAccessibleName(label->text());
        form->addRow(label, field);
        m_edits.insert(int(campo), field);
        connect(field, &QLineEdit::textEdited, this, [this, campo, field](const QString& typed) {
            // Only the field the user is in drives the others.
            if (!field->hasFocus())
                return;
            // setText in showValues does not emit textEdited, so rewriting the other fields does
            // not feed back here.
            m_logic.altera(campo, typed);
            // The typed field is skipped so its text and cursor stay as typed; otherwise "1,"
            // would be rewritten to a two-decimal value mid-typing.
            showValues(campo);
        });
    }
    edit(Campo::Pedido)->setReadOnly(true);
    // The order value comes only from the order: it cannot be edited or reached with Tab.
    edit(Campo::Pedido)->setFocusPolicy(Qt::NoFocus);
    content->addLayout(form);

    m_sair = new QPushButton(QStringLiteral("Sair [ESC]"), contentPanel());
    // Without auto-default, Enter in a field does not press Sair.
    m_sair->setAutoDefault(false);
    m_sair->setMinimumHeight(32);
    content->addWidget(m_sair, 0, Qt::AlignRight);
    setExitButton(m_sair);
    connect(m_sair, &QPushButton::clicked, this, [this] { leave(); });
}

void TfrmDescEspecial::showValues(std::optional<Campo> typing) {
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        if (typing && it.key() == int(*typing))
            continue;
        it.value()->setText(m_logic.texto(Campo(it.key())));
    }
}

void TfrmDescEspecial::leave() {
    try {
        m_logic.sair();
    } catch (const db::Error& error) {
        ui::showError(error.message());
    }
    // The window closes even when applying the discount failed, after the error has been shown.
    closeWindow();
}

bool TfrmDescEspecial::windowKey(QKeyEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Returning false leaves keys outside the editable discount fields to the normal handling.
    if (!field || !m_edits.values().contains(field) || field->isReadOnly())
        return false;
    return filterDecimalKey(field, event);
}

bool TfrmDescEspecial::eventFilter(QObject* watched, QEvent* event) {
    // A field left shows its value as the others do.
    if (event->type() == QEvent::FocusOut) {
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
            // For example, a typed 15 is shown again in the two-decimal form once the field is
            // left.
            if (it.value() == watched)
                it.value()->setText(m_logic.texto(Campo(it.key())));
        }
    }
    return TfrmModelo::eventFilter(watched, event);
}

} // namespace items
