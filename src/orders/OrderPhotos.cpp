/*
 * Attaches pictures to an order's photo slots and finds them again. folder() reads the branch's
 * photo folder from the parameters and resolves it against the program folder. load joins each
 * slot's stored name to that folder. attach asks for a picture and makes sure a folder exists,
 * writing "fotos" into the parameters when none is named. It then has store copy the file into the
 * folder under a free name, and only afterwards has record write that bare name into fotopedido.
 * Any failure to create the folder or store the file throws db::Error through fail.
 */
#include "orders/OrderPhotos.h"

#include "core/Session.h"
#include "db/Database.h"
#include "ui/Interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

namespace orders {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The session's program folder, or the executable's own folder when the session names none.
QString programFolder() {
    const QString folder = core::session().programFolder;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

// The branch's row, else the first one; a NULL folder reads as none.
QString parameter() {
    // "codfilial<>?" is 0 for the branch's own row and 1 for the others, so it sorts first and
    // limit 1 takes it. For example, with branch 2 and rows for branches 1 and 2, row 2 sorts as 0
    // and row 1 as 1. A branch without a row falls to whichever other row sorts first.
    return db::scalar(QStringLiteral("select ifnull(fotos, '') from cadparametos order by codfilial<>? "
                                     "limit 1"),
                      {core::session().CODFILIAL.toLongLong()})
        .toString()
        .trimmed();
}

// An empty parameter stays empty, which keeps folder() empty while none is named. An absolute path
// is kept, and a relative one is joined to the program folder, so "fotos" becomes "<program
// folder>/fotos".
QString resolved(const QString& stored) {
    if (stored.isEmpty())
        return {};
    // Workstations of the other system store Windows separators.
    QString path = stored;
    path.replace(u'\\', u'/');
    return QDir::cleanPath(QDir(programFolder()).absoluteFilePath(path));
}

// Sizes are compared before anything is opened. A file that cannot be opened counts as different
// content.
bool sameContent(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    // Both files have the same size here, so reading equal 64 KiB chunks from each makes them
    // reach their ends together.
    while (!first.atEnd()) {
        if (first.read(1 << 16) != second.read(1 << 16))
            return false;
    }
    return true;
}

[[noreturn]] void fail(const QString& text) {
    throw db::Error(text);
}

} // namespace

QString OrderPhotos::folder() {
    return resolved(parameter());
}

QMap<int, QString> OrderPhotos::load(qlonglong numped) {
    QMap<int, QString> files;
    QSqlQuery rows = db::exec(
        QStringLiteral(
            "select caminho, img from fotopedido where numped=? and img between 1 and ? order by img"),
        {numped, kSlots});
    // Each row keeps a bare name, so the path is built under this workstation's own resolution of
    // the folder.
    const QDir dir(folder());
    while (rows.next())
        files.insert(rows.value(1).toInt(), dir.filePath(rows.value(0).toString()));
    return files;
}

void OrderPhotos::remove(qlonglong numped, int slot) {
    db::exec(QStringLiteral("delete from fotopedido where numped=? and img=?"), {numped, slot});
}

bool OrderPhotos::attach(qlonglong numped, int slot, const QString& placa) {
    // The plate must be exactly seven characters after trimming. Otherwise only a warning is shown
    // and no file dialog opens.
    if (placa.trimmed().size() != 7) {
        ui::interaction().message(kAtencao, QStringLiteral("Por favor, informar a placa antes de prosseguir"),
                                  ui::Icon::Warning);
        return false;
    }
    const QString start = core::session().bkpFolder + QStringLiteral("ImagensDoCheckList");
    QDir().mkpath(start); // only where the dialog opens: a folder it cannot make opens elsewhere
    const std::optional<QString> chosen = ui::interaction().openFileName(
        QStringLiteral("Abrir"), start, QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
    // A missing choice or an empty name both mean the user cancelled.
    if (!chosen || chosen->isEmpty())
        return false;
    // A file that Qt cannot read as an image is refused before anything is copied or recorded.
    if (!QImageReader(*chosen).canRead()) {
        ui::interaction().message(kAtencao, QStringLiteral("O arquivo escolhido não é uma imagem."),
                                  ui::Icon::Warning);
        return false;
    }

    const db::Action action(QStringLiteral("Guardar foto da OS"));
    QString dir = folder();
    // The update only fills the branch's own row, and only while it is empty. If the branch has no
    // row, folder() still reads another row's empty value, so "fotos" is resolved directly
    // instead.
    if (dir.isEmpty()) {
        // A shop that never named a folder gets "fotos" beside the program, as before.
        db::exec(QStringLiteral("update cadparametos set fotos='fotos' where codfilial=? and "
                                "(fotos is null or fotos='')"),
                 {core::session().CODFILIAL.toLongLong()});
        dir = folder();
        if (dir.isEmpty())
            dir = resolved(QStringLiteral("fotos"));
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        fail(QStringLiteral("Não foi possível criar a pasta de fotos %1").arg(dir));
    // The file is stored first, so the row only ever names a file that is already in the folder.
    record(numped, slot, store(*chosen, dir, numped, slot));
    return true;
}

void OrderPhotos::record(qlonglong numped, int slot, const QString& name, const QSqlDatabase& database) {
    // When the insert hits an existing key, the row stays and only its caminho is replaced.
    db::exec(QStringLiteral("insert into fotopedido (numped, img, caminho) values (?, ?, ?) "
                            "on duplicate key update caminho=values(caminho)"),
             {numped, slot, name}, database);
}

QString OrderPhotos::store(const QString& file, const QString& folder, qlonglong numped, int slot) {
    const QFileInfo source(file);
    const QDir dir(folder);
    const QString own = source.fileName();
    // A picture picked from inside the photo folder itself is not copied; its own name is
    // returned.
    if (source.canonicalPath() == QFileInfo(folder).canonicalFilePath())
        return own;
    // A file of the same name with identical bytes is reused rather than copied again.
    if (QFile::exists(dir.filePath(own)) && sameContent(file, dir.filePath(own)))
        return own;

    // The whole file first, under a name nobody reads; a failed copy leaves the folder as it was.
    const QString part =
        dir.filePath(QStringLiteral(".%1.part").arg(QUuid::createUuid().toString(QUuid::Id128)));
    // The random name keeps concurrent stores from sharing a temporary file.
    if (!QFile::copy(file, part))
        fail(QStringLiteral("Não foi possível copiar a foto %1 para a pasta %2").arg(file, folder));
    // Camera names repeat from order to order: a name taken by another picture gets the order
    // and slot in front, then a number.
    const QString base = QStringLiteral("%1_%2_%3").arg(numped).arg(slot).arg(source.completeBaseName());
    // A file without an extension gets no trailing dot.
    const QString suffix = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
    // The names are tried in order: the file's own name, then "123_4_IMG_0001.jpg", then
    // "123_4_IMG_0001_2.jpg" up to "_100", which makes 101 names in all.
    QStringList candidates{own, base + suffix};
    for (int n = 2; n <= 100; ++n)
        candidates << QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffix);
    for (const QString& candidate : std::as_const(candidates)) {
        // Renaming never replaces an existing file, so two workstations never take one name.
        if (QFile::rename(part, dir.filePath(candidate)))
            return candidate;
        // The rename failed because the name was taken. If that file has the same bytes, the
        // temporary copy is dropped and the taken name is used.
        if (QFile::exists(dir.filePath(candidate)) && sameContent(part, dir.filePath(candidate))) {
            QFile::remove(part);
            return candidate;
        }
    }
    // All 101 names hold other pictures: the temporary copy is removed before the error is thrown.
    QFile::remove(part);
    fail(QStringLiteral("Não foi possível guardar a foto %1 na pasta %2").arg(file, folder));
}

} // namespace orders
