/*
 * Checks how the update server's version file is read and how updates are located. lastLine picks
 * the final line of the raw bytes. parse splits that line into a VersionLine of version, date and
 * size. isNewer compares versions, and dateText and shownSize format them for display.
 * UpdateServer derives the version-file and package addresses from a base URL and decides which
 * redirects to follow.
 */
#include <QtTest>

#include "core/text/GbkCodec.h"
#include "core/update/UpdateServer.h"
#include "core/update/VersionFile.h"

// The update server's version file, read from bytes as they come off the network.
class VersionFileTest : public QObject
{
    Q_OBJECT

private slots:
    void lastLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("line");
        // The line packs a three-character version, an eight-digit date and the size with no
        // separators, so 2.3200401151.5MB splits into 2.3, 20040115 and 1.5MB.
        QTest::newRow("one line, no end") << QByteArray("2.3200401151.5MB") << QByteArray("2.3200401151.5MB");
        QTest::newRow("CR LF after the last line")
            << QByteArray("2.1\r\n2.3200401151.5MB\r\n") << QByteArray("2.3200401151.5MB");
        QTest::newRow("LF lines") << QByteArray("2.2200301011MB\n2.3200401151.5MB\n") << QByteArray("2.3200401151.5MB");
        QTest::newRow("CR lines") << QByteArray("2.2200301011MB\r2.3200401151.5MB") << QByteArray("2.3200401151.5MB");
        // CR, LF and CR LF each end a line, so the lines are a, b, c and d.
        QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd") << QByteArray("d");
        QTest::newRow("empty last line, CR LF") << QByteArray("2.3200401151.5MB\r\n\r\n") << QByteArray();
        QTest::newRow("empty last line, LF") << QByteArray("2.3200401151.5MB\n\n") << QByteArray();
        // LF followed by CR is not a pair, so it leaves an empty line after the text.
        QTest::newRow("LF then CR is two ends") << QByteArray("2.3200401151.5MB\n\r") << QByteArray();
        QTest::newRow("empty file") << QByteArray() << QByteArray();
        QTest::newRow("a line end only") << QByteArray("\r\n") << QByteArray();
        // Blanks at the end of the line are returned as they are.
        QTest::newRow("trailing blanks stay")
            << QByteArray("x\r\n2.3200401151.5MB  ") << QByteArray("2.3200401151.5MB  ");
    }

    void lastLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, line);
        QCOMPARE(VersionFile::lastLine(bytes), line);
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("size");

        QTest::newRow("version, date and size")
            << QByteArray("2.3200401151.5MB\r\n") << true << "2.3" << QDate(2004, 1, 15) << "1.5MB";
        QTest::newRow("history before it") << QByteArray("2.1200201011.1MB\r\n2.2200306011.3MB\r\n2.3200401151.5MB")
                                           << true << "2.3" << QDate(2004, 1, 15) << "1.5MB";
        // Only the last line counts; earlier lines are history and are not checked.
        QTest::newRow("LF file is read by its last line")
            << QByteArray("2.1200201011.1MB\n2.3200401151.5MB\n") << true << "2.3" << QDate(2004, 1, 15) << "1.5MB";
        QTest::newRow("CR file") << QByteArray("2.1200201011.1MB\r2.4200502281MB\r") << true << "2.4"
                                 << QDate(2005, 2, 28) << "1MB";
        // The size field is decoded from GBK, so it may hold Chinese text as well as ASCII.
        QTest::newRow("size in GBK") << GbkCodec::encode(u"2.320040115约1.5兆") << true << "2.3" << QDate(2004, 1, 15)
                                     << "约1.5兆";
        // The date must be a real calendar day, so the leap day passes here while 30 February
        // below is refused.
        QTest::newRow("29 February of a leap year")
            << QByteArray("2.3200402291.5MB") << true << "2.3" << QDate(2004, 2, 29) << "1.5MB";

        // A refused row expects no value, so its other fields are left empty.
        const auto refused = [](const char *name, const QByteArray &bytes) {
            QTest::newRow(name) << bytes << false << QString() << QDate() << QString();
        };
        refused("empty file", QByteArray());
        refused("empty last line", "2.3200401151.5MB\r\n\r\n");
        // A last line of blanks gives no size, like the blank-size row below.
        refused("blank last line", "2.3200401151.5MB\r\n   ");
        refused("no size", "2.320040115");
        refused("blank size", "2.320040115  ");
        refused("short date", "2.32004011");
        refused("letters in the date", "2.32004O1151.5MB");
        refused("30 February", "2.3200402301.5MB");
        refused("month 13", "2.3200413011.5MB");
        // Year 0000 is refused even though the field is eight digits.
        refused("year 0", "2.3000001151.5MB");
        refused("no point in the version", "2,3200401151.5MB");
        refused("letter for a digit", "v23200401151.5MB");
        // With the version taken as its first three characters, 2.1, the date would become
        // 02004011, with month 40.
        refused("two-digit minor", "2.10200401151.5MB");
        // Blanks are not skipped between the packed fields.
        refused("blanks between fields", "2.3 20040115 1.5MB");
        refused("error page", "<html><body>404 Not Found</body></html>\r\n");
        // 0x7F is never a GBK trail byte, so the size cannot be decoded.
        refused("not GBK", QByteArray("2.320040115\x81\x7F"));
        // A GBK lead byte at the very end has no trail byte to complete it.
        refused("lone lead byte", QByteArray("2.3200401151.5MB\xD6"));
        // "2.32004" in UTF-16LE: every second byte is zero.
        static const char utf16[] = "2\0.\0003\0002\0000\0000\0004\0";
        // sizeof counts the literal's own closing zero, which is dropped, leaving seven characters
        // of two bytes each.
        refused("UTF-16", QByteArray(utf16, sizeof utf16 - 1));
    }

    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(QString, version);
        QFETCH(QDate, date);
        QFETCH(QString, size);
        const std::optional<VersionLine> line = VersionFile::parse(bytes);
        QCOMPARE(line.has_value(), read);
        // The fields are compared only when a line was read.
        if (read)
            QCOMPARE(*line, (VersionLine {version, date, size}));
    }

    void newer_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("2.3 over 2.2") << "2.3"
                                      << "2.2" << true;
        QTest::newRow("3.0 over 2.2") << "3.0"
                                      << "2.2" << true;
        QTest::newRow("same") << "2.2"
                              << "2.2" << false;
        QTest::newRow("older") << "2.1"
                               << "2.2" << false;
        // Only the first three characters of each version are compared, so 2.10 reads as 2.1, and
        // 2.25 below reads as 2.2.
        QTest::newRow("2.10 reads as 2.1") << "2.10"
                                           << "2.2" << false;
        QTest::newRow("current taken by three characters") << "2.3"
                                                           << "2.25" << true;
    }

    void newer()
    {
        QFETCH(QString, remote);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(VersionFile::isNewer(remote, current), newer);
    }

    void shownTexts()
    {
        // Month and day are padded to two digits between the year, month and day characters.
        QCOMPARE(VersionFile::dateText(QDate(2004, 1, 15)), QStringLiteral("2004年01月15日"));
        QCOMPARE(VersionFile::shownSize(QStringLiteral("1.5MB")), QStringLiteral(" 1.5MB"));
        const QString longSize = QString(39, u'x') + QStringLiteral("yz");
        // shownSize puts one blank in front and keeps at most 40 characters of the size, so of 39
        // x's, y and z, the z is dropped.
        QCOMPARE(VersionFile::shownSize(longSize), QLatin1Char(' ') + QString(39, u'x') + QLatin1Char('y'));
    }

    void addresses_data()
    {
        QTest::addColumn<QUrl>("base");
        QTest::addColumn<QUrl>("versionFile");
        QTest::addColumn<QUrl>("package");
        // The kolu folder is added after the base, with or without the base's trailing slash, and
        // a folder in the base path is kept.
        QTest::newRow("host") << QUrl("https://www.yinyunxing.example")
                              << QUrl("https://www.yinyunxing.example/kolu/update_system.txt")
                              << QUrl("https://www.yinyunxing.example/kolu/update_system.zip");
        QTest::newRow("host with slash") << QUrl("http://127.0.0.1:8080/")
                                         << QUrl("http://127.0.0.1:8080/kolu/update_system.txt")
                                         << QUrl("http://127.0.0.1:8080/kolu/update_system.zip");
        QTest::newRow("mirror folder") << QUrl("http://mirror.example/m/")
                                       << QUrl("http://mirror.example/m/kolu/update_system.txt")
                                       << QUrl("http://mirror.example/m/kolu/update_system.zip");
    }

    void addresses()
    {
        QFETCH(QUrl, base);
        QFETCH(QUrl, versionFile);
        QFETCH(QUrl, package);
        const UpdateServer server(base);
        QCOMPARE(server.versionFileUrl(), versionFile);
        QCOMPARE(server.packageUrl(), package);
    }

    void redirects_data()
    {
        QTest::addColumn<QUrl>("from");
        QTest::addColumn<QUrl>("to");
        QTest::addColumn<bool>("followed");
        const QUrl http("http://a.example/kolu/update_system.zip");
        const QUrl https("https://a.example/kolu/update_system.zip");
        // Only absolute http or https addresses with a host are followed. A redirect from https to
        // http is refused, and the scheme's letter case does not matter.
        QTest::newRow("http to http") << http << QUrl("http://b.example/x.zip") << true;
        QTest::newRow("http to https") << http << QUrl("https://b.example/x.zip") << true;
        QTest::newRow("https to https") << https << QUrl("https://b.example/x.zip") << true;
        QTest::newRow("upper-case scheme") << https << QUrl("HTTPS://b.example/x.zip") << true;
        QTest::newRow("https to http") << https << QUrl("http://b.example/x.zip") << false;
        QTest::newRow("file") << http << QUrl("file:///etc/passwd") << false;
        QTest::newRow("ftp") << http << QUrl("ftp://b.example/x.zip") << false;
        QTest::newRow("data") << http << QUrl("data:text/plain,2.3200401151.5MB") << false;
        QTest::newRow("relative") << http << QUrl("/x.zip") << false;
        QTest::newRow("no host") << http << QUrl("http:///x.zip") << false;
        QTest::newRow("empty") << http << QUrl() << false;
    }

    void redirects()
    {
        QFETCH(QUrl, from);
        QFETCH(QUrl, to);
        QFETCH(bool, followed);
        // isAcceptableRedirect takes the address being fetched and the address it redirects to.
        QCOMPARE(UpdateServer::isAcceptableRedirect(from, to), followed);
    }
};

// Runs without a GUI application. The .moc include is needed for the Q_OBJECT class defined in
// this .cpp file.
QTEST_GUILESS_MAIN(VersionFileTest)
#include "VersionFileTest.moc"
