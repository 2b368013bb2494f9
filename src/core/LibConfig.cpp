/*
 * Loads the database connection values, builds the folder table and answers requests for system
 * variables by number. LIB_ReadIniFile has to run first: it fills the shared globals, and the
 * folder keys of LIB_GetSysVar only index the table it built. The two password functions mirror
 * each other: scrambling rotates the characters, inserts check characters and reverses groups of
 * four, while unscrambling undoes the groups first, then verifies and drops the checks.
 */
#include "core/LibConfig.h"

#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "platform/ProfileFile.h"

#include <algorithm>

namespace {

// The scrambler of "PWD". Stored passwords can be read only with the values that wrote them.
namespace scrambler {
constexpr qsizetype GroupSize = 4;
constexpr char16_t Lowest = 33;  // '!'
constexpr char16_t Highest = 126; // '~'
constexpr int DataOffset = 7;
constexpr int CheckOffset = 19;
constexpr int Divisor = 5;
constexpr int Threshold = 3;
} // namespace scrambler

// Characters outside the printable range stay as they are.
QChar rotate(QChar c, int offset, bool downwards)
{
    using namespace scrambler;
    if (c.unicode() < Lowest || c.unicode() > Highest)
        return c;
    constexpr int span = Highest - Lowest + 1;
    // Going down adds span - offset instead of subtracting, so the position cannot be negative
    // when % is applied. '!' down by 7 gives (0 + 87) % 94 = 87, which is 'x'.
    const int position = c.unicode() - Lowest + (downwards ? span - offset : offset);
    return QChar(char16_t(Lowest + position % span));
}

// Takes the scrambled character, not the plain one, so that writing and reading reach the same
// answer. 'I' is 73 and 73 % 5 = 3, so a check follows it; 'H' is 72 and gets none.
bool hasCheck(QChar data)
{
    return data.unicode() % scrambler::Divisor >= scrambler::Threshold;
}

// Reverses the characters inside each group; its own inverse.
QString regroup(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype start = 0; start < text.size(); start += scrambler::GroupSize) {
        QString group = text.mid(start, scrambler::GroupSize);
        std::reverse(group.begin(), group.end());
        out += group;
    }
    return out;
}

} // namespace

QString LIB_UnscrambleIniPassword(const QString &stored)
{
    QString password;
    int counter = 1;
    bool expectCheck = false;
    QChar expected;
    for (QChar c : regroup(stored)) {
        if (expectCheck) {
            if (c != expected)
                return QString();
            expectCheck = false;
            continue;
        }
        // The counter covers password characters only, because a check character leaves the loop
        // body before it advances. Odd characters were rotated up when stored, so they go down
        // here.
        const bool downwards = counter % 2 == 1;
        password += rotate(c, scrambler::DataOffset, downwards);
        if (hasCheck(c)) {
            expected = rotate(c, scrambler::CheckOffset, downwards);
            expectCheck = true;
        }
        ++counter;
    }
    return password;
}

QString LIB_ScrambleIniPassword(const QString &password)
{
    QString data;
    int counter = 1;
    for (QChar p : password) {
        const bool downwards = counter % 2 == 1;
        // As first character 'B' goes up 7 to 'I', whose check goes down 19 to '6'; data is then
        // "I6", and regroup turns it into "6I".
        const QChar c = rotate(p, scrambler::DataOffset, !downwards);
        data += c;
        if (hasCheck(c))
            data += rotate(c, scrambler::CheckOffset, downwards);
        ++counter;
    }
    return regroup(data);
}

int LIB_ReadIniFile(const QString &programFolder)
{
    QString p = programFolder;
    if (!p.endsWith(u'/'))
        p += u'/';

    const platform::ProfileFile ini(p + QStringLiteral("ravlen.ini"));
    // The value read here is itself the name of the section that holds the accounts.
    const QString server = ini.value(u"LIB-DATA", u"LIB_SERVER");
    g_strDbName = ini.value(server, u"DSN");
    g_strDbUser = ini.value(server, u"UID");
    g_strDbPassword = LIB_UnscrambleIniPassword(ini.value(server, u"PWD"));
    g_strReportDbUser = ini.value(server, u"REPORT_UID");
    g_strReportDbPassword = LIB_UnscrambleIniPassword(ini.value(server, u"REPORT_PWD"));

    // the system's folder names, with "/" and their case kept
    const QString cfg = p + QStringLiteral("CFG/");
    // LIB_GetSysVar picks folders by fixed index, so a new entry must not shift the existing ones.
    g_arrPaths = {p,
                  p + QStringLiteral("BIN/"),
                  p + QStringLiteral("DOC/"),
                  cfg,
                  p + QStringLiteral("LOG/"),
                  p + QStringLiteral("TMP/"),
                  p + QStringLiteral("DAT/"),
                  cfg + QStringLiteral("BM/BaseParam/"),
                  cfg + QStringLiteral("BM/CardParam/"),
                  cfg + QStringLiteral("BM/Template/"),
                  cfg + QStringLiteral("BM/Z3950/")};
    return 0;
}

QVariant LIB_GetSysVar(int key)
{
    switch (key) {
    case 0:
        g_strServerDateTime = LIB_GetServerDate();
        return g_strServerDateTime;
    case 1:
        g_strServerDateTime = LIB_GetServerDate();
        return g_strServerDateTime.left(10);
    case 4:
        return g_strWorkerNo;
    case 8:
        return true;
    case 9: {
        // The server writes "yyyy-mm-ddhh:mm:ss"; a text that already holds the blank keeps
        // one, so that the lock-out's text comparison sees the same form on both sides.
        g_strServerDateTime = LIB_GetServerDate();
        // Without this test an empty reply would come back as a lone blank.
        if (g_strServerDateTime.isEmpty())
            return QString();
        return QString(g_strServerDateTime.left(10) + u' ' + g_strServerDateTime.mid(10).trimmed());
    }
    case 12:
        return g_arrPaths[2];
    case 13:
        return g_arrPaths[5];
    case 14:
        return g_arrPaths[3];
    case 15:
        return g_arrPaths[4];
    case 17:
        return g_arrPaths[7];
    default:
        return QString();
    }
}
