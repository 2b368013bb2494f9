/*
 * Checks cRegistry against the INI files that hold its values, one file per root key. The tests
 * work from both sides: what cRegistry writes is looked up in the file as "type:hex bytes", and
 * entries put into the file by hand are read back through cRegistry. Operations that must fail run
 * inside a small catcher that turns the exception into plain data to compare. Objects built
 * separately for the same key see each other's writes, because the folder set before each test is
 * the state they share.
 */
#include "addins/cRegistry.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What the operation raised: number and description, or nothing.
struct Raised
{
    // Stays 0 when the operation raised nothing, so a comparison with a nonzero error number also
    // fails if the expected exception never came.
    qint32 number = 0;
    QString source;
    QString description;
};

// Catches RegistryError alone; an exception of another type passes through to the test framework
// instead of being mistaken for a registry failure.
Raised raisedBy(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const RegistryError &e) {
        return {e.number(), e.source(), e.description()};
    }
    return {};
}

// Returns a new object on each call, so a value read through a second call comes from the stored
// files and not from state kept in the object that wrote it.
cRegistry at(qint32 root, const QString &key, const QString &name)
{
    cRegistry registry;
    registry.setClassKey(root);
    registry.setSectionKey(key);
    registry.setValueKey(name);
    return registry;
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row, so no row finds keys or files
    // left by the one before it.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        setRegistryFolder(m_folder->path());
    }
    // Runs after each row, while the temporary folder still exists: m_folder lets go of it only
    // when the next init() replaces it or the test object ends.
    void cleanup() { setRegistryFolder(QString()); }

    // What a write stores: type 2 only when a second "%" stands at least two characters after
    // the first; texts in code page 936 with their terminating zero.
    void writeChoosesTheType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a plain path") << u"/opt/ravstat/addins/a.so"_qs << u"1:2f6f70742f72617673746174"
                                                                           "2f616464696e732f612e736f00"_qs;
        QTest::newRow("a single %") << u"100%"_qs << u"1:3130302500"_qs;
        QTest::newRow("a variable at the start") << u"%SystemRoot%/x"_qs
                                                 << u"2:2553797374656d526f6f74252f7800"_qs;
        // The signs stand at positions 1 and 2, one apart, so the text stays type 1. In the next
        // row the third sign at position 3 is two after the first, which is enough for type 2.
        QTest::newRow("two % side by side") << u"a%%b"_qs << u"1:6125256200"_qs;
        QTest::newRow("three % in a row") << u"a%%%b"_qs << u"2:612525256200"_qs;
        QTest::newRow("% two apart") << u"%a%"_qs << u"2:25612500"_qs;
        QTest::newRow("double-byte characters") << u"统计a"_qs << u"1:cdb3bcc66100"_qs;
        QTest::newRow("empty text, size 1") << QString() << u"1:00"_qs;
    }
    void writeChoosesTheType()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        cRegistry registry = at(HKEY_CLASSES_ROOT, u"CLSID\\{A1}\\InprocServer32"_qs, QString());
        // Gives the property a known type before the write. The check after setValue() shows that
        // writing leaves it alone, even in the rows where type 2 is stored.
        registry.setValueType(REG_SZ);
        registry.setValue(text);
        QCOMPARE(registry.ValueType(), REG_SZ);

        // Opened only after the write, to see what reached the file. Backslashes of the key have
        // become group separators, and the value sits under "=" plus its name, which for the
        // default value is "=" alone.
        QSettings file(m_folder->filePath(u"HKEY_CLASSES_ROOT.ini"_qs), QSettings::IniFormat);
        QCOMPARE(file.value(u"CLSID/{A1}/InprocServer32/="_qs).toString(), stored);
        const qint32 type = stored.startsWith(u'2') ? REG_EXPAND_SZ : REG_SZ;
        QCOMPARE(registry.value(), QVariant(text));
        // Has to follow value(), because it is the read that replaces the property with the stored
        // type.
        QCOMPARE(registry.ValueType(), type);
    }

    // Values of every type as another program may have stored them.
    void readConvertsByType_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << u"1:cdb3bcc600"_qs << QVariant(u"统计"_qs);
        QTest::newRow("text of size 0") << u"1:"_qs << QVariant(QString());
        QTest::newRow("expanded text") << u"2:25524156535441545f5245475f54455354252f6c696200"_qs
                                       << QVariant(u"/srv/reg/lib"_qs);
        QTest::newRow("unknown variable kept") << u"2:25524156535441545f4e4f4e4525782500"_qs
                                               << QVariant(u"%RAVSTAT_NONE%x%"_qs);
        // Five bytes are stored and four characters expected: only the last zero is dropped as the
        // terminator. QStringLiteral keeps the zeros inside the text, where a plain char pointer
        // would end at the first.
        QTest::newRow("multi-string keeps its zeros") << u"7:6100620000"_qs
                                                      << QVariant(QStringLiteral("a\0b\0"));
        // The bytes 12 34 56 78 count from the lowest up in type 4, giving 0x78563412; type 5
        // takes the same bytes from the highest down.
        QTest::newRow("little-endian long") << u"4:12345678"_qs << QVariant(qint32(0x78563412));
        QTest::newRow("big-endian long") << u"5:12345678"_qs << QVariant(qint32(0x12345678));
        QTest::newRow("negative long") << u"4:feffffff"_qs << QVariant(qint32(-2));
        // The length 4 is passed explicitly so that the expected array includes the added zero
        // byte, which a length taken from the C string would leave out.
        QTest::newRow("binary gets a zero byte") << u"3:010203"_qs << QVariant(QByteArray("\x01\x02\x03\x00", 4));
        QTest::newRow("other type as bytes") << u"11:ff"_qs << QVariant(QByteArray("\xff\x00", 2));
    }
    void readConvertsByType()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, value);
        // Must be set before the read, since expansion happens then: the "expanded text" row
        // expects this folder followed by "/lib".
        qputenv("RAVSTAT_REG_TEST", "/srv/reg");
        {
            // The inner block ends the QSettings object, and its destructor writes the entries to
            // disk before cRegistry looks for them.
            QSettings file(m_folder->filePath(u"HKEY_CLASSES_ROOT.ini"_qs), QSettings::IniFormat);
            file.setValue(u"Typed/%"_qs, QString());
            file.setValue(u"Typed/=v"_qs, stored);
        }
        cRegistry registry = at(HKEY_CLASSES_ROOT, u"Typed"_qs, u"v"_qs);
        const QVariant read = registry.value();
        QCOMPARE(read, value);
        // Compared separately because QVariant can call two numbers of different types equal, and
        // callers depend on the type as well.
        QCOMPARE(read.typeId(), value.typeId());
        QCOMPARE(registry.ValueType(), stored.section(u':', 0, 0).toInt());
        qunsetenv("RAVSTAT_REG_TEST");
    }

    void failedReadsGiveNothing_data()
    {
        QTest::addColumn<qint32>("root");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing value") << HKEY_CLASSES_ROOT << u"App.Object"_qs << u"Other"_qs;
        QTest::newRow("missing default value") << HKEY_CLASSES_ROOT << u"App.Object"_qs << QString();
        QTest::newRow("missing key") << HKEY_CLASSES_ROOT << u"App.Object\\Clsid"_qs << u"Name"_qs;
        QTest::newRow("another root") << HKEY_CURRENT_USER << u"App.Object"_qs << u"Name"_qs;
        QTest::newRow("no root") << qint32(0) << u"App.Object"_qs << u"Name"_qs;
    }
    // One value is stored, and each row misses it by a different part of the address: name,
    // default name, subkey or root.
    void failedReadsGiveNothing()
    {
        QFETCH(qint32, root);
        QFETCH(QString, key);
        QFETCH(QString, name);
        cRegistry writer = at(HKEY_CLASSES_ROOT, u"App.Object"_qs, u"Name"_qs);
        writer.setValue(u"x"_qs);

        cRegistry reader = at(root, key, name);
        // A type that none of the stored values has. Finding 99 afterwards proves that a failed
        // read leaves the property untouched.
        reader.setValueType(99);
        // An invalid QVariant stands for "not found", which differs from the empty text that a
        // stored value of size 0 gives.
        QCOMPARE(reader.value(), QVariant());
        QCOMPARE(reader.ValueType(), 99);
    }

    // Names with the characters the files themselves use, a default value beside a named
    // one, and values replaced in place.
    void roundTrips()
    {
        // Only the backslash separates keys, so this is "=Sub" below "Dir/With%Slash"; the slash,
        // percent and equals signs belong to the names and must survive storage.
        const QString key = u"Dir/With%Slash\\=Sub"_qs;
        cRegistry named = at(HKEY_LOCAL_MACHINE, key, u"a/b\\c%=d"_qs);
        named.setValue(u"named"_qs);
        cRegistry byDefault = at(HKEY_LOCAL_MACHINE, key, QString());
        // A number is stored as text, which is why it comes back as "42" and not as an integer.
        byDefault.setValue(qint32(42));
        // Read after the default value was written, to show that the second write did not disturb
        // the named value of the same key.
        QCOMPARE(named.value(), QVariant(u"named"_qs));
        QCOMPARE(byDefault.value(), QVariant(u"42"_qs));
        named.setValue(u"again"_qs);
        QCOMPARE(named.value(), QVariant(u"again"_qs));
        QCOMPARE(at(HKEY_LOCAL_MACHINE, u"Dir/With%Slash"_qs, u"a/b\\c%=d"_qs).value(), QVariant());
        // the key's parent exists, the path's separators doubled or at the ends change nothing
        QCOMPARE(at(HKEY_LOCAL_MACHINE, u"\\Dir/With%Slash\\\\=Sub\\"_qs, QString()).value(), QVariant(u"42"_qs));
        // A file appears only for the root that was written to; the other root has none.
        QVERIFY(QFile::exists(m_folder->filePath(u"HKEY_LOCAL_MACHINE.ini"_qs)));
        QVERIFY(!QFile::exists(m_folder->filePath(u"HKEY_CLASSES_ROOT.ini"_qs)));
    }

    // What the library registration does: values written, then keys removed deepest first.
    void deletingKeysAndValues()
    {
        const QString clsid = u"CLSID\\{40FC6ED5-2438-11CF-A3DB-080036F12502}"_qs;
        at(HKEY_CLASSES_ROOT, clsid + u"\\InprocServer32"_qs, QString()).setValue(u"/opt/a.so"_qs);
        at(HKEY_CLASSES_ROOT, clsid + u"\\InprocServer32"_qs, u"ThreadingModel"_qs).setValue(u"Apartment"_qs);

        // Refused because InprocServer32 still lies below this key. The root appears in the
        // message as a signed 32-bit number.
        const Raised withSubkey = raisedBy([&] { at(HKEY_CLASSES_ROOT, clsid, QString()).DeleteKey(); });
        QCOMPARE(withSubkey.number, RegistryError::OperationFailed);
        QCOMPARE(withSubkey.source, u"tst_registry.cRegistry"_qs);
        QCOMPARE(withSubkey.description,
                 u"Failed to delete registry Key: '-2147483648',Section: '"_qs + clsid);

        cRegistry threading = at(HKEY_CLASSES_ROOT, clsid + u"\\InprocServer32"_qs, u"ThreadingModel"_qs);
        QVERIFY(threading.DeleteValue());
        QCOMPARE(threading.value(), QVariant());
        // The same call on the same object now fails, so deleting a value twice is an error and
        // not a silent success.
        const Raised again = raisedBy([&] { threading.DeleteValue(); });
        QCOMPARE(again.number, RegistryError::OperationFailed);
        QCOMPARE(again.description, u"Failed to delete registry Key: '-2147483648',Section: '"_qs + clsid
                                        + u"\\InprocServer32',Key: 'ThreadingModel"_qs);

        // The default value is still stored here, so values do not hold up the deletion of a key,
        // only subkeys do. Once this one has gone, its parent can go too.
        QVERIFY(at(HKEY_CLASSES_ROOT, clsid + u"\\InprocServer32"_qs, QString()).DeleteKey());
        QVERIFY(at(HKEY_CLASSES_ROOT, clsid, QString()).DeleteKey());
        QCOMPARE(at(HKEY_CLASSES_ROOT, clsid + u"\\InprocServer32"_qs, QString()).value(), QVariant());

        const Raised missingKey = raisedBy([&] { at(HKEY_CLASSES_ROOT, clsid, QString()).DeleteKey(); });
        QCOMPARE(missingKey.number, RegistryError::OperationFailed);
        const Raised valueOfMissingKey = raisedBy([&] { at(HKEY_CLASSES_ROOT, clsid, u"x"_qs).DeleteValue(); });
        QCOMPARE(valueOfMissingKey.number, RegistryError::OperationFailed);
        // The message differs from that of a missing value: here the key itself cannot be opened,
        // so the deletion of the value is never reached.
        QCOMPARE(valueOfMissingKey.description,
                 u"Failed to open key '-2147483648',Section: '"_qs + clsid + u"' for delete access"_qs);
        // the parent "CLSID" stays: only the named key goes
        QVERIFY(at(HKEY_CLASSES_ROOT, u"CLSID"_qs, QString()).DeleteKey());
        // An empty section addresses the root itself, which cannot be deleted.
        const Raised theRoot = raisedBy([&] { at(HKEY_CLASSES_ROOT, QString(), QString()).DeleteKey(); });
        QCOMPARE(theRoot.number, RegistryError::OperationFailed);
    }

    void failedWrites()
    {
        const Raised noRoot = raisedBy([] { at(0, u"a"_qs, u"b"_qs).setValue(u"v"_qs); });
        QCOMPARE(noRoot.number, RegistryError::OperationFailed);
        QCOMPARE(noRoot.description, u"Failed to set registry value Key: '0',Section: 'a',Key: 'b' to value: 'v'"_qs);

        // a folder that cannot hold the file refuses the value
        QFile blocker(m_folder->filePath(u"not-a-folder"_qs));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Points the registry at a plain file, so no INI file can be created beneath it and the
        // write has to fail.
        setRegistryFolder(blocker.fileName());
        const Raised refused = raisedBy([] { at(HKEY_CLASSES_ROOT, u"App.Object"_qs, QString()).setValue(u"统计"_qs); });
        // The number is kept signed: 0x800469A9 is 2147772841, and less 4294967296 that is the
        // -2147194455 of the next check.
        QCOMPARE(refused.number, qint32(0x800469A9u));
        QCOMPARE(refused.number, -2147194455);
        QCOMPARE(refused.description, u"Failed to set registry value Key: '-2147483648',Section: 'App.Object',"
                                      "Key: '' to value: '统计'"_qs);
    }

private:
    // Owns the folder of the current row; replacing or destroying it removes the directory with
    // its files.
    std::unique_ptr<QTemporaryDir> m_folder;
};

RAVSTAT_TEST(TestRegistry);
#include "tst_registry.moc"
