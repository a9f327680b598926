// The INI reader and writer of the local configuration and layout files.
#include "db/errors.h"
#include "text/codepage.h"
#include "text/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

// An existing file as an older installation leaves it.
const QByteArray kExisting =
    "; Vesk local configuration\r\n"
    "\r\n"
    "[DATABASE]\r\n"
    "ServerName=\r\n"
    "DatabasePath=C:\\Program Files\\Vesk\\VESK.FDB\r\n"
    "\r\n"
    "[Backup]\r\n"
    "; backups run on the server\r\n"
    "onserver = 1\r\n"
    "GBAKPath=C:\\Program Files\\Borland\\Interbase\\Bin\\gbak.exe\r\n"
    "\r\n"
    "[GRID]\r\n"
    "Columns=1,2,3\r\n"
    "Title=\xCF\xEE\xF0\xE5\xE4\xE5\xED \xED\xEE\xEC\xE5\xF0\r\n";   // "Пореден номер"

}   // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void roundTripKeepsBytes();
    void readsValuesAsTheyStand();
    void namesIgnoreCase();
    void writeChangesOnlyItsLine();
    void newKeyGoesAfterLastKeyOfSection();
    void freshFileDefaultsInReadOrder();
    void readWithoutWriteBack();
    void emptyValueGetsDefault();
    void boolRules_data();
    void boolRules();
    void boolDefaultWritten();
    void readInteger();
    void cyrillicStoredAsWindows1251();
    void unencodableValueRefused();
    void lineFeedFileKeepsLineFeeds();
    void lastLineWithoutLineEnd();
    void sectionsAndKeys();
    void eraseSection();
    void deleteKey();
    void updateBatchSavesOnce();
    void otherInstanceChangesAreSeen();
    void quotedValues();

private:
    QString path() const { return m_dir->filePath("Vesk.ini"); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestIniFile::roundTripKeepsBytes()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    // Reads of present keys and a rewrite of an unchanged value leave the file alone.
    ini.ReadString("DATABASE", "DatabasePath", "x");
    ini.ReadBool("BACKUP", "OnServer", false);
    ini.ReadString("GRID", "Columns", "");
    ini.WriteString("DATABASE", "DatabasePath", "C:\\Program Files\\Vesk\\VESK.FDB");
    ini.WriteString("GRID", "Columns", "1,2,3");
    QCOMPARE(readBytes(path()), kExisting);

    // A change and its undoing give back the same bytes.
    ini.WriteString("GRID", "Columns", "3,2,1");
    QVERIFY(readBytes(path()) != kExisting);
    ini.WriteString("GRID", "Columns", "1,2,3");
    QCOMPARE(readBytes(path()), kExisting);
}

void TestIniFile::readsValuesAsTheyStand()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadString("DATABASE", "DatabasePath", ""), QStringLiteral("C:\\Program Files\\Vesk\\VESK.FDB"));
    QCOMPARE(ini.ReadString("BACKUP", "GBAKPath", ""),
             QStringLiteral("C:\\Program Files\\Borland\\Interbase\\Bin\\gbak.exe"));
    QCOMPARE(ini.ReadString("GRID", "Columns", ""), QStringLiteral("1,2,3"));
    QCOMPARE(ini.ReadString("GRID", "Title", ""), QStringLiteral("Пореден номер"));
    QCOMPARE(ini.ReadString("BACKUP", "OnServer", ""), QStringLiteral("1"));   // blanks around '=' trimmed
}

void TestIniFile::namesIgnoreCase()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadString("database", "DATABASEPATH", "", false), QStringLiteral("C:\\Program Files\\Vesk\\VESK.FDB"));
    QVERIFY(ini.SectionExists("backup"));
    QVERIFY(ini.ValueExists("BACKUP", "ONSERVER"));
    QVERIFY(!ini.ValueExists("BACKUP", "Missing"));
    // A write through another spelling changes the existing line, keeping its spelling.
    ini.WriteString("backup", "ONSERVER", "0");
    QVERIFY(readBytes(path()).contains("\r\nonserver = 0\r\n"));
    QCOMPARE(ini.ReadSection("BACKUP"), QStringList({"onserver", "GBAKPath"}));
}

void TestIniFile::writeChangesOnlyItsLine()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    ini.WriteString("DATABASE", "ServerName", "server1");
    QByteArray expected = kExisting;
    expected.replace("ServerName=\r\n", "ServerName=server1\r\n");
    QCOMPARE(readBytes(path()), expected);
}

void TestIniFile::newKeyGoesAfterLastKeyOfSection()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    ini.WriteString("BACKUP", "BackupsFolder", "D:\\Backups");
    ini.WriteString("SYSTEM", "RememberGridsLayout", "0");
    QByteArray expected = kExisting;
    expected.replace("gbak.exe\r\n", "gbak.exe\r\nBackupsFolder=D:\\Backups\r\n");
    expected += "[SYSTEM]\r\nRememberGridsLayout=0\r\n";
    QCOMPARE(readBytes(path()), expected);
}

void TestIniFile::freshFileDefaultsInReadOrder()
{
    QVERIFY(!QFile::exists(path()));
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadBool("BACKUP", "OnServer", false), false);
    QCOMPARE(ini.ReadString("DATABASE", "ServerName", ""), QString());
    QCOMPARE(ini.ReadString("DATABASE", "DatabasePath", "C:\\Work\\Vesk.fdb"), QStringLiteral("C:\\Work\\Vesk.fdb"));
    QCOMPARE(ini.ReadBool("SYSTEM", "RememberGridsLayout", false), false);
    QCOMPARE(ini.ReadBool("SYSTEM", "RememberFormsLayout", true), true);
    // The first window reads RememberGridsLayout with 0; a list window's default 1 no longer counts.
    QCOMPARE(ini.ReadBool("SYSTEM", "RememberGridsLayout", true), false);
    QCOMPARE(readBytes(path()), QByteArray("[BACKUP]\r\n"
                                           "OnServer=0\r\n"
                                           "[DATABASE]\r\n"
                                           "ServerName=\r\n"
                                           "DatabasePath=C:\\Work\\Vesk.fdb\r\n"
                                           "[SYSTEM]\r\n"
                                           "RememberGridsLayout=0\r\n"
                                           "RememberFormsLayout=1\r\n"));
}

void TestIniFile::readWithoutWriteBack()
{
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadString("DATABASE", "ServerName", "host", false), QString());
    QCOMPARE(ini.ReadBool("SYSTEM", "AutoLogin", true, false), true);
    QCOMPARE(ini.ReadInteger("SYSTEM", "Count", 7, false), 7);
    QVERIFY(!QFile::exists(path()));
}

void TestIniFile::emptyValueGetsDefault()
{
    writeBytes(path(), "[BACKUP]\r\nBackupsFolder=\r\n");
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadString("BACKUP", "BackupsFolder", "Backups", false), QString());
    QCOMPARE(readBytes(path()), QByteArray("[BACKUP]\r\nBackupsFolder=\r\n"));
    QCOMPARE(ini.ReadString("BACKUP", "BackupsFolder", "Backups"), QStringLiteral("Backups"));
    QCOMPARE(readBytes(path()), QByteArray("[BACKUP]\r\nBackupsFolder=Backups\r\n"));
    // An empty value with an empty default stays as it is.
    writeBytes(path(), "[DATABASE]\r\nServerName=  \r\n");
    TWriteDefaultIniFile again(path());
    QCOMPARE(again.ReadString("DATABASE", "ServerName", ""), QString());
    QCOMPARE(readBytes(path()), QByteArray("[DATABASE]\r\nServerName=  \r\n"));
}

void TestIniFile::boolRules_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("2") << QByteArray("2") << false << true;
    QTest::newRow("-1") << QByteArray("-1") << false << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << false << true;
    QTest::newRow("true") << QByteArray("true") << false << true;
    QTest::newRow("On") << QByteArray("On") << false << true;
    QTest::newRow("FALSE") << QByteArray("FALSE") << true << false;
    QTest::newRow("off") << QByteArray("off") << true << false;
    QTest::newRow("yes, default false") << QByteArray("yes") << false << false;
    QTest::newRow("yes, default true") << QByteArray("yes") << true << true;
    QTest::newRow("blanks around") << QByteArray("  0  ") << true << false;
}

void TestIniFile::boolRules()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    const QByteArray content = "[SYSTEM]\r\nAutoLogin=" + stored + "\r\n";
    writeBytes(path(), content);
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadBool("SYSTEM", "AutoLogin", defaultValue), expected);
    QCOMPARE(readBytes(path()), content);   // a present value is never rewritten
}

void TestIniFile::boolDefaultWritten()
{
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadBool("SYSTEM", "A", true), true);
    QCOMPARE(ini.ReadBool("SYSTEM", "B", false), false);
    ini.WriteBool("SYSTEM", "C", true);
    ini.WriteBool("SYSTEM", "A", false);
    QCOMPARE(readBytes(path()), QByteArray("[SYSTEM]\r\nA=0\r\nB=0\r\nC=1\r\n"));
}

void TestIniFile::readInteger()
{
    writeBytes(path(), "[F]\r\nLeft=120\r\nTop=abc\r\n");
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadInteger("F", "Left", 0), 120);
    QCOMPARE(ini.ReadInteger("F", "Top", 5), 5);
    QCOMPARE(ini.ReadInteger("F", "Width", 640), 640);
    ini.WriteInteger("F", "Height", -3);
    QCOMPARE(readBytes(path()), QByteArray("[F]\r\nLeft=120\r\nTop=abc\r\nWidth=640\r\nHeight=-3\r\n"));
}

void TestIniFile::cyrillicStoredAsWindows1251()
{
    TWriteDefaultIniFile ini(path());
    ini.WriteString("ФИЛТРИ", "Служители", "Име = 'Иван'");
    const QByteArray expected = "[" + Win1251::encode("ФИЛТРИ") + "]\r\n" + Win1251::encode("Служители") + "=" +
                                Win1251::encode("Име = 'Иван'") + "\r\n";
    QCOMPARE(readBytes(path()), expected);
    QCOMPARE(readBytes(path()).mid(1, 6), QByteArray("\xD4\xC8\xCB\xD2\xD0\xC8"));
    TWriteDefaultIniFile other(path());
    QCOMPARE(other.ReadString("филтри", "СЛУЖИТЕЛИ", "", false), QStringLiteral("Име = 'Иван'"));
}

void TestIniFile::unencodableValueRefused()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    QVERIFY_THROWS_EXCEPTION(AppError, ini.WriteString("GRID", "Title", QStringLiteral("Свети Иванѝ")));
    QCOMPARE(readBytes(path()), kExisting);
}

void TestIniFile::lineFeedFileKeepsLineFeeds()
{
    const QByteArray content = "[A]\nx=1\n\n[B]\ny=2\n";
    writeBytes(path(), content);
    TWriteDefaultIniFile ini(path());
    ini.WriteString("A", "z", "3");
    ini.WriteString("C", "w", "4");
    QCOMPARE(readBytes(path()), QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n[C]\nw=4\n"));
}

void TestIniFile::lastLineWithoutLineEnd()
{
    writeBytes(path(), "[A]\r\nx=1");
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadString("A", "x", ""), QStringLiteral("1"));
    ini.WriteString("A", "x", "2");
    QCOMPARE(readBytes(path()), QByteArray("[A]\r\nx=2"));
    ini.WriteString("A", "y", "3");
    QCOMPARE(readBytes(path()), QByteArray("[A]\r\nx=2\r\ny=3\r\n"));
}

void TestIniFile::sectionsAndKeys()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadSections(), QStringList({"DATABASE", "Backup", "GRID"}));
    QCOMPARE(ini.ReadSection("DATABASE"), QStringList({"ServerName", "DatabasePath"}));
    QCOMPARE(ini.ReadSection("NONE"), QStringList());
    QVERIFY(ini.SectionExists("GRID"));
    QVERIFY(!ini.SectionExists("SYSTEM"));
}

void TestIniFile::eraseSection()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    ini.EraseSection("backup");
    QByteArray expected = kExisting;
    expected.replace("[Backup]\r\n"
                     "; backups run on the server\r\n"
                     "onserver = 1\r\n"
                     "GBAKPath=C:\\Program Files\\Borland\\Interbase\\Bin\\gbak.exe\r\n",
                     "");
    QCOMPARE(readBytes(path()), expected);
    QVERIFY(!ini.SectionExists("BACKUP"));
    ini.EraseSection("NONE");
    QCOMPARE(readBytes(path()), expected);
}

void TestIniFile::deleteKey()
{
    writeBytes(path(), kExisting);
    TWriteDefaultIniFile ini(path());
    ini.DeleteKey("GRID", "columns");
    QByteArray expected = kExisting;
    expected.replace("Columns=1,2,3\r\n", "");
    QCOMPARE(readBytes(path()), expected);
    ini.DeleteKey("GRID", "Missing");
    QCOMPARE(readBytes(path()), expected);
}

void TestIniFile::updateBatchSavesOnce()
{
    TWriteDefaultIniFile ini(path());
    {
        TWriteDefaultIniFile::UpdateScope batch(ini);
        for (int i = 0; i < 5; ++i) ini.WriteInteger("GRID", QStringLiteral("Col%1").arg(i), i * 10);
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(ini.ReadInteger("GRID", "Col3", -1, false), 30);
    }
    QCOMPARE(readBytes(path()), QByteArray("[GRID]\r\nCol0=0\r\nCol1=10\r\nCol2=20\r\nCol3=30\r\nCol4=40\r\n"));
}

void TestIniFile::otherInstanceChangesAreSeen()
{
    TWriteDefaultIniFile first(path());
    TWriteDefaultIniFile second(path());
    first.WriteString("A", "x", "1");
    second.WriteString("A", "y", "2");   // must not lose x
    QCOMPARE(first.ReadString("A", "y", "", false), QStringLiteral("2"));
    QCOMPARE(readBytes(path()), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

void TestIniFile::quotedValues()
{
    writeBytes(path(), "[A]\r\nq=\"C:\\My Folder\\\"\r\nh=It's\r\n");
    TWriteDefaultIniFile ini(path());
    QCOMPARE(ini.ReadString("A", "q", ""), QStringLiteral("C:\\My Folder\\"));
    QCOMPARE(ini.ReadString("A", "h", ""), QStringLiteral("It's"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
