#include "app/StartupLogic.h"

#include "core/Session.h"
#include "db/ErrorLog.h"
#include "db/SchemaInstaller.h"
#include "ui/Interaction.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace app {

StartupLogic::StartupLogic(QString programFolder, Settings settings)
    : m_programFolder(std::move(programFolder)), m_settings(std::move(settings)) {
    m_params.database = m_settings.defaultDatabase;
    m_params.user = m_settings.databaseUser;
    m_params.password = m_settings.databasePassword;
}

QString StartupLogic::firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

bool StartupLogic::run() {
    db::setErrorLog(m_settings.bkpFolder + QStringLiteral("retifix-erros.log"));
    core::session().bkpFolder = m_settings.bkpFolder;
    core::session().programFolder = m_programFolder;
    const db::Action action(QStringLiteral("Iniciar"));
    const QDir folder(m_programFolder);
    const QString banco = folder.filePath(QStringLiteral("banco.txt"));
    if (QFile::exists(banco))
        m_params.database = firstLine(banco);

    QString sys = folder.filePath(QStringLiteral("sys.txt"));
    if (!QFile::exists(sys))
        sys = m_settings.bkpFolder + QStringLiteral("sys.txt");
    if (!QFile::exists(sys)) {
        ui::interaction().message(
            QStringLiteral("Atenção!"),
            QStringLiteral(
                "Está faltando o arquivo de configuração do sistema procure o resposável pelo sistema"),
            ui::Icon::Stop);
        return false;
    }
    db::setServer(m_params, firstLine(sys));
    if (!connect()) {
        ui::interaction().message(QStringLiteral("Atenção"),
                                  QStringLiteral("Não foi possível conectar ao banco de dados"),
                                  ui::Icon::Warning);
        return false;
    }

    // qryEmpresa stays with the program: documents read the letterhead from it.
    try {
        QSqlQuery empresa = db::exec(QStringLiteral("select * from cadempresa"));
        core::session().qryEmpresa = empresa.next() ? empresa.record() : QSqlRecord();
    } catch (const db::Error& error) {
        ui::showError(error.message());
    }
    return true;
}

bool StartupLogic::connect() {
    // Any failure of the first attempt, the upgrade's included, falls back to the second password.
    for (const QString& password : {m_settings.databasePassword, m_settings.fallbackPassword}) {
        m_params.password = password;
        QString error;
        if (!db::open(m_params, &error)) {
            db::logError(db::Error(error, QString(), db::connection().lastError()));
            continue;
        }
        try {
            afterConnect();
            // A reconnect after the server went away runs the same steps.
            db::setAfterReconnect(&StartupLogic::afterConnect);
            return true;
        } catch (const db::Error&) {
            // The upgrade failed (the log has why): the next password gets its turn.
            db::close();
        }
    }
    return false;
}

void StartupLogic::afterConnect() {
    db::exec(QStringLiteral("update cadusuario \n set status = 'S'\nwhere codusur=1"));
    for (const char* statement : {"alter table cadfunc add CodBox int default 0;",
                                  "alter table problemaitens add CodBox int default 0;",
                                  "alter table pedido add Sequencia int default 0;"})
        db::upgrade(QString::fromLatin1(statement));
    // An older database keeps passwords in a 50-character column, too short for their hashes. Widening
    // it is quick on the small users table and must happen before the first login rewrites a password.
    try {
        db::SchemaInstaller(db::connection())
            .widenColumn(QStringLiteral("cadusuario"), QStringLiteral("senha"));
    } catch (const db::Error&) {
        // Logged already (an account without ALTER rights, say): the login then leaves plain
        // passwords as they are, so the program works as it did.
    }
}

} // namespace app
