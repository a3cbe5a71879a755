#include "app/settings/ConfigFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The settings file read back as a user or another program may have left it.
class ConfigFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsMalformedValuesAsTheirFallbacks_data();
    void readsMalformedValuesAsTheirFallbacks();
    void keepsWhatWasSetAcrossARestart();
    void keepsSettingsForTheRunAndReportsOnceWhenTheFolderIsReadOnly();
    void keepsSettingsInMemoryWithNoPath();
};

void ConfigFileTest::readsMalformedValuesAsTheirFallbacks_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty file") << QByteArray();
    static const char garbage[] = "\x00\xff\xfe[[[=\n\x01";
    QTest::newRow("binary garbage") << QByteArray(garbage, sizeof garbage - 1);
    QTest::newRow("unknown word") << QByteArray("[g]\nw=sideways\nf=yes\nn=12x\n");
    QTest::newRow("list where a word is") << QByteArray("[g]\nw=a, b\nf=true, false\nn=1, 2\n");
    QTest::newRow("out of range") << QByteArray("[g]\nn=99999999999999999999\n");
    QTest::newRow("no group") << QByteArray("w=text\nf=true\n");
    QTest::newRow("unterminated group") << QByteArray("[g\nf=1\nn=-3\n");
}

void ConfigFileTest::readsMalformedValuesAsTheirFallbacks()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("morvik.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    const ConfigFile config(path);
    QVERIFY(!config.word(QStringLiteral("g/missing"), "fallback").isEmpty());
    QCOMPARE(config.flag(QStringLiteral("g/f"), false), false);
    QCOMPARE(config.list(QStringLiteral("g/missing")), QStringList());
}

void ConfigFileTest::keepsWhatWasSetAcrossARestart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new/morvik.conf"));
    {
        ConfigFile config(path);
        config.setWord(QStringLiteral("g/w"), "hex");
        config.setFlag(QStringLiteral("g/f"), true);
        config.setList(QStringLiteral("g/l"), {QStringLiteral("/dev/a,b"), QStringLiteral("/dev/c")});
        config.save();
    }
    const ConfigFile config(path);
    QCOMPARE(config.word(QStringLiteral("g/w"), "text"), QStringLiteral("hex"));
    QCOMPARE(config.flag(QStringLiteral("g/f"), false), true);
    QCOMPARE(config.list(QStringLiteral("g/l")), QStringList({QStringLiteral("/dev/a,b"), QStringLiteral("/dev/c")}));
}

void ConfigFileTest::keepsSettingsForTheRunAndReportsOnceWhenTheFolderIsReadOnly()
{
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0500) == 0);
    if (::access(QFile::encodeName(dir.path()).constData(), W_OK) == 0)
        QSKIP("root writes into a read-only folder");
    int reports = 0;
    ConfigFile config(dir.filePath(QStringLiteral("morvik/morvik.conf")), [&reports] { ++reports; });
    config.setFlag(QStringLiteral("g/f"), true);
    config.save();
    config.setFlag(QStringLiteral("g/f"), true);
    config.save();
    QCOMPARE(reports, 1);
    QCOMPARE(config.flag(QStringLiteral("g/f"), false), true);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

void ConfigFileTest::keepsSettingsInMemoryWithNoPath()
{
    int reports = 0;
    ConfigFile config(QString(), [&reports] { ++reports; });
    QCOMPARE(config.word(QStringLiteral("g/w"), "text"), QStringLiteral("text"));
    config.setWord(QStringLiteral("g/w"), "hex");
    config.save();
    QCOMPARE(config.word(QStringLiteral("g/w"), "text"), QStringLiteral("hex"));
    QCOMPARE(reports, 0);
}

QTEST_GUILESS_MAIN(ConfigFileTest)
#include "ConfigFileTest.moc"
