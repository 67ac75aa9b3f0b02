/*
 * Builds the RegistryLogic for four small tables. Each gets its table name, its key column and a
 * function that yields the select statement for its list. Only bays also sets the values a new row
 * starts with. Each call returns a newly allocated object.
 */
#include "registries/SmallRegistries.h"

namespace registries {

RegistryLogic* bays(std::function<bool()> onlyActive) {
    // The statement is built again on every call, so onlyActive() is asked each time the list is
    // read and the WHERE clause follows its current answer.
    auto* logic = new RegistryLogic(QStringLiteral("cadbox"), QStringLiteral("CodBox"), [onlyActive] {
        return db::Statement{
            QStringLiteral("select cadbox.CodBox, cadbox.Descricao, cadbox.Ativo, cadbox.CODESPECIALIDADE, "
                           "cadespecialidade.especialidade from cadbox left join cadespecialidade on "
                           "cadbox.CODESPECIALIDADE = cadespecialidade.codespecialidade") +
                (onlyActive() ? QStringLiteral(" WHERE ATIVO='S'") : QString()) +
                QStringLiteral(" order by descricao"),
            {}};
    });
    // A new bay is active and without service area unless changed.
    logic->setDefaults(
        {{QStringLiteral("Ativo"), QStringLiteral("S")}, {QStringLiteral("CODESPECIALIDADE"), 0}});
    return logic;
}

RegistryLogic* serviceAreas() {
    return new RegistryLogic(QStringLiteral("cadespecialidade"), QStringLiteral("codespecialidade"), [] {
        return db::Statement{QStringLiteral("select * from cadespecialidade order by especialidade"), {}};
    });
}

RegistryLogic* warrantyTypes() {
    return new RegistryLogic(QStringLiteral("cadgarantia"), QStringLiteral("CodGarantia"), [] {
        return db::Statement{QStringLiteral("select * from cadgarantia"), {}};
    });
}

RegistryLogic* teams() {
    return new RegistryLogic(QStringLiteral("cadequipe"), QStringLiteral("codequipe"), [] {
        return db::Statement{QStringLiteral("select * from cadequipe order by equipe"), {}};
    });
}

} // namespace registries
