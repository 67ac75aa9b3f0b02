/*
 * Tests how photos are attached to orders: OrderPhotos copies a picture chosen in the file dialog
 * into the shop's photo folder and keeps one fotopedido row per order and slot, and the order
 * editor's PhotoStrip shows and removes them. Each test gets a temporary folder that serves as
 * backup and program folder, a photo folder in it registered for the session's branch, and orders
 * 30 and 31 with plates. The attach helper queues the file the dialog will return before calling
 * OrderPhotos::attach, and rows lists every stored row as one string to compare. Together they
 * check that names never collide, that refusals leave neither rows nor files, and that concurrent
 * or older databases end with one row per slot.
 */
#include "CounterSession.h"
#include "OtherWorkstation.h"
#include "ScriptedInteraction.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "orders/OrderPhotos.h"
#include "orders/PhotoStrip.h"
#include "orders/TfrmOsParticular.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace testing;
using orders::OrderPhotos;

class OrderPhotosTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedInteraction> m_ui;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A picture of one colour, as a camera would name it, in a folder of the workstation.
    QString picture(const QString& folder, const QString& name, Qt::GlobalColor colour) {
        QDir().mkpath(path(folder));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = path(folder + u'/' + name);
        image.save(file);
        return file;
    }
    // Rows as numped:img:caminho sorted by order and slot and joined by spaces; empty when the
    // table is empty.
    QString rows() const {
        QStringList listed;
        QSqlQuery query =
            db::exec(QStringLiteral("select numped, img, caminho from fotopedido order by numped, img"));
        while (query.next())
            listed << QStringLiteral("%1:%2:%3")
                          .arg(query.value(0).toString(), query.value(1).toString(),
                               query.value(2).toString());
        return listed.join(u' ');
    }
    bool attach(qlonglong numped, int slot, const QString& file,
                const QString& placa = QStringLiteral("ABC1D23")) {
        // The next file dialog returns this file; attach then runs as if the user picked it.
        m_ui->reply(ScriptedInteraction::Ask::OpenFile, file);
        return OrderPhotos::attach(numped, slot, placa);
    }
    // JPEG shifts colours a little: the channel that dominates names it.
    static QString colourOf(const QImage& image) {
        // The centre pixel is read; 200 and 60 leave room for JPEG drift, and any other colour is
        // returned as its hex name so a failing compare shows what was found.
        const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
        return c.red() > 200 && c.blue() < 60   ? QStringLiteral("red")
               : c.blue() > 200 && c.red() < 60 ? QStringLiteral("blue")
                                                : c.name();
    }
    static QString colourOf(const QString& file) { return colourOf(QImage(file)); }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<ScriptedInteraction>();
        m_dir = std::make_unique<QTemporaryDir>();
        startCounterSession();
        // The backup folder ends with a slash, as paths are joined to it directly.
        core::session().bkpFolder = m_dir->path() + u'/';
        core::session().programFolder = path(QStringLiteral("programa"));
        // The photo folder lives in the temporary folder, keyed by the session's branch.
        db::exec(QStringLiteral("insert into cadparametos (codfilial, fotos) values (?, ?)"),
                 {core::session().CODFILIAL.toLongLong(), path(QStringLiteral("fotos"))});
        db::exec(QStringLiteral("insert into pedido (numped, placa, tipopedido, status) values "
                                "(30, 'ABC1D23', 'I', 'E'), (31, 'XYZ9W88', 'I', 'E')"));
    }
    void cleanup() {
        m_ui.reset();
        m_db.reset();
        m_dir.reset();
    }

    void aSecondOrderNeverOverwritesTheFirstsPhoto() {
        // Two cameras give the same file name with different pictures.
        QVERIFY(attach(30, 3, picture(QStringLiteral("camera1"), QStringLiteral("IMG_0001.JPG"), Qt::red)));
        QVERIFY(attach(31, 3, picture(QStringLiteral("camera2"), QStringLiteral("IMG_0001.JPG"), Qt::blue)));
        // The first picture once more is the file already there.
        QVERIFY(attach(31, 4, path(QStringLiteral("camera1/IMG_0001.JPG"))));
        // The blue picture finds IMG_0001.JPG taken, so it is stored with the order and slot in
        // front: 31_3_IMG_0001.JPG.
        QCOMPARE(rows(), QStringLiteral("30:3:IMG_0001.JPG 31:3:31_3_IMG_0001.JPG 31:4:IMG_0001.JPG"));
        // load maps each slot to a file; the colours show the red photo of order 30 was not
        // overwritten.
        QCOMPARE(colourOf(OrderPhotos::load(30).value(3)), QStringLiteral("red"));
        QCOMPARE(colourOf(OrderPhotos::load(31).value(3)), QStringLiteral("blue"));
        // Only the photos themselves in the folder: no half copy left behind.
        QCOMPARE(QDir(path(QStringLiteral("fotos"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("31_3_IMG_0001.JPG"), QStringLiteral("IMG_0001.JPG")}));
        // None of the three attaches showed a message.
        QCOMPARE(m_ui->shown.size(), 0);
    }

    void refusals_data() {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("content"); // empty: the user cancels the dialog
        QTest::addColumn<QString>("shown");
        // A plate written with its dash is refused like no plate at all.
        QTest::newRow("plate with its dash")
            << "ABC-1D23"
            << ""
            << "Atenção|warning|Por favor, informar a placa antes de prosseguir";
        QTest::newRow("no plate") << ""
                                  << ""
                                  << "Atenção|warning|Por favor, informar a placa antes de prosseguir";
        // A file that does not read as a picture is refused after the dialog.
        QTest::newRow("not a picture") << "ABC1D23"
                                       << "texto qualquer"
                                       << "Atenção|warning|O arquivo escolhido não é uma imagem.";
        // With empty content the dialog answer is nullopt, which is the user cancelling, and
        // nothing is shown.
        QTest::newRow("dialog cancelled") << "ABC1D23"
                                          << ""
                                          << "";
    }
    void refusals() {
        QFETCH(QString, placa);
        QFETCH(QString, content);
        QFETCH(QString, shown);
        const QString file = path(QStringLiteral("foto.jpg"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content.toUtf8());
        out.close();
        m_ui->reply(ScriptedInteraction::Ask::OpenFile,
                    content.isEmpty() ? std::nullopt : std::optional<QString>(file));
        QVERIFY(!OrderPhotos::attach(30, 1, placa));
        QCOMPARE(m_ui->describe(), shown);
        QCOMPARE(rows(), QString());
        // The photo folder may not exist yet; if it does, nothing was copied into it.
        QVERIFY(!QDir(path(QStringLiteral("fotos"))).exists() ||
                QDir(path(QStringLiteral("fotos"))).isEmpty(QDir::Files | QDir::Hidden));
    }

    // A missing photo folder, whether null or empty, is handled the same way.
    void aShopWithoutAFolderGetsFotosBesideTheProgram_data() {
        QTest::addColumn<QVariant>("fotos");
        QTest::newRow("null") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
    }
    void aShopWithoutAFolderGetsFotosBesideTheProgram() {
        QFETCH(QVariant, fotos);
        db::exec(QStringLiteral("update cadparametos set fotos=?"), {fotos});
        QVERIFY(attach(30, 1, picture(QStringLiteral("camera"), QStringLiteral("a.png"), Qt::green)));
        // The default is stored as the relative name fotos, resolved against the program folder.
        QCOMPARE(db::scalar(QStringLiteral("select fotos from cadparametos")).toString(),
                 QStringLiteral("fotos"));
        QVERIFY(QFile::exists(path(QStringLiteral("programa/fotos/a.png"))));
        QCOMPARE(OrderPhotos::load(30).value(1), path(QStringLiteral("programa/fotos/a.png")));
    }

    void aCopyThatFailsLeavesNothing() {
        // The folder's place is taken by a file: the photo cannot be stored, and says so.
        QFile blocker(path(QStringLiteral("bloqueio")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        db::exec(QStringLiteral("update cadparametos set fotos=?"), {path(QStringLiteral("bloqueio/fotos"))});
        // The failure surfaces as db::Error, and no row is written for the photo.
        QVERIFY_THROWS_EXCEPTION(
            db::Error, attach(30, 1, picture(QStringLiteral("camera"), QStringLiteral("a.png"), Qt::green)));
        QCOMPARE(rows(), QString());
    }

    void twoWorkstationsOnOneSlotLeaveOneRow() {
        OtherWorkstation other(m_db->params());
        // The other workstation writes slot 3 of order 30 on its own connection.
        other.start(
            [](const QSqlDatabase& database) {
                OrderPhotos::record(30, 3, QStringLiteral("outra.jpg"), database);
            },
            500);
        other.waitUntilDone();
        // This workstation then writes the same slot; the later write replaces the row instead of
        // adding one.
        OrderPhotos::record(30, 3, QStringLiteral("minha.jpg"));
        // An empty string from finish means the other workstation ended without error.
        QCOMPARE(other.finish(), QString());
        QCOMPARE(rows(), QStringLiteral("30:3:minha.jpg"));
    }

    void olderDatabasesKeepTheNewestRowOfASlot() {
        // Without the unique index the duplicates of an older database can be inserted.
        db::exec(QStringLiteral("drop index uq_fotopedido_numped_img on fotopedido"));
        db::exec(QStringLiteral("insert into fotopedido (numped, img, caminho) values (30, 3, 'velha.jpg'), "
                                "(30, 3, 'nova.jpg'), (30, 4, 'outra.jpg')"));
        // The migration keeps the newest row of slot 3, nova.jpg inserted last, and restores
        // uniqueness, so a second row for slot 4 now fails.
        db::SchemaInstaller(db::connection()).runScript(QStringLiteral(":/db/migrations/0010_photos.sql"));
        QCOMPARE(rows(), QStringLiteral("30:3:nova.jpg 30:4:outra.jpg"));
        QVERIFY_THROWS_EXCEPTION(
            db::Error,
            db::exec(QStringLiteral("insert into fotopedido (numped, img, caminho) values (30, 4, 'x')")));
    }

    void theEditorsPhotoTab() {
        // No editor openers are registered for this test.
        orders::TfrmOsParticular::openers() = {};
        auto editor = std::make_unique<orders::TfrmOsParticular>(30);
        editor->show();
        orders::PhotoStrip* strip = editor->photos();
        QVERIFY(strip->isEnabled());
        m_ui->reply(ScriptedInteraction::Ask::OpenFile,
                    picture(QStringLiteral("camera"), QStringLiteral("a.png"), Qt::red));
        // Double-clicking empty slot 3 opens the file dialog with the image filter and stores the
        // picture.
        QTest::mouseDClick(strip->image(3), Qt::LeftButton);
        QCOMPARE(m_ui->asked.size(), 1);
        QCOMPARE(m_ui->asked.at(0).detail, QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
        QVERIFY(strip->hasPhoto(3));
        QVERIFY(!strip->hasPhoto(2));
        // Closing and reopening the editor shows the photo is read back from the database.
        editor.reset();

        // Another workstation opening the order sees it; "X" forgets it, the file stays.
        editor = std::make_unique<orders::TfrmOsParticular>(30);
        editor->show();
        QVERIFY(editor->photos()->hasPhoto(3));
        QCOMPARE(colourOf(editor->photos()->image(3)->pixmap().toImage()), QStringLiteral("red"));
        // The remove button drops the row only; the copied file stays in the folder.
        editor->photos()->removeButton(3)->click();
        QVERIFY(!editor->photos()->hasPhoto(3));
        QCOMPARE(rows(), QString());
        QVERIFY(QFile::exists(path(QStringLiteral("fotos/a.png"))));
        QCOMPARE(m_ui->shown.size(), 0);
    }
};

QTEST_MAIN(OrderPhotosTest)
#include "tst_orderphotos.moc"
