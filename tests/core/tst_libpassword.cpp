/*
 * Tests the password rule, the matching of a given password with the stored one, and the change of
 * a password after a login. System parameter 73 holds the rule and 74 chooses between plain and
 * digest storage. The rule and matching tests put both straight into g_arrSysPara; the change
 * tests set them through LoginFixture and log in first, because a change is accepted for the
 * worker of the latest login and no other. Boxes and log entries are compared along with the
 * return values.
 */
#include "LoginFixture.h"

#include "core/LibChangePassword.h"
#include "core/LibCredentials.h"
#include "core/LibPasswordRule.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

// The matching table carries LoginSource inside a QVariant, so the type has to be known to the
// meta-type system. The macro must stand outside any namespace and before the first use in
// addColumn or QFETCH.
Q_DECLARE_METATYPE(LoginSource)

namespace {

// Digests of code page 936 bytes, worked out with an independent MD5 (all shorter than 56
// bytes, where the system's digest is the standard one).
const QString DigestSECRET1 = u"B19D49536860ED1001165CF80BFEB680"_s;   // "SECRET1"
// Expected where a rule is in force, because letter case then counts. Without a rule the digest of
// SECRET1 applies to the same password.
const QString DigestSecret1 = u"D6E5C7576D3EBD7C84523CB523EC18F2"_s;   // "Secret1"
// The form " New Pass9 " takes when no rule is set: outer blanks cut, the inner blank kept,
// letters upper-cased.
const QString DigestNEWPASS9 = u"471CB307A19657E932122C7A6CC60ACF"_s;  // "NEW PASS9"
const QString Digestabc123 = u"E99A18C428CB38D5F260853678922E03"_s;    // "abc123"
// This one depends on the encoding: hashing the UTF-8 bytes instead of the code page bytes would
// give a different digest. The ASCII passwords above cannot show that.
const QString DigestChinese = u"FAC3D191A8D9CB9C87DC398D773B938F"_s;   // "口令密码1"

const QString Changed = u"成功修改登录口令！"_s;
// What rule 01106 asks for, as the box words it: the text LIB_PasswordRuleText gives for that
// rule, with 密码 in front.
const QString LettersAndDigits6 = u"密码长度不少于6位,包含字母、数字"_s;
const QString ConfirmationDiffers = u"两次输入的新口令不一致！"_s;

// System parameters 73 and 74 in memory; a null rule is a missing parameter.
void useParameters(const QString &rule, const QString &digest = u"0"_s)
{
    QList<QStringList> rows{{u"74"_s, digest}};
    // The test is for null and not for empty, so an empty but non-null rule would still become a
    // row of the table.
    if (!rule.isNull())
        rows.append({u"73"_s, rule});
    // The whole table is replaced, so no parameter from an earlier call stays behind.
    g_arrSysPara = textTable({u"SYS_PARA_CODE"_s, u"SYS_PARA_VALUE"_s}, rows);
}

} // namespace

class TestLibPassword : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row as well as after each test, so a rule set for one row
    // cannot decide the next.
    void cleanup() { g_arrSysPara = QueryResult(); }

    // The rule is read by position: the first digit asks for both letter cases, the second for
    // letters, the third for digits, the fourth for symbols, and everything from the fifth on is
    // the minimum length. So 01106 means letters, digits and at least six characters.
    void ruleCheck_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("passes");
        // A null rule leaves parameter 73 out of the table, and then even an empty password
        // passes.
        QTest::newRow("no rule: empty password") << QString() << QString() << true;
        QTest::newRow("00000: no rule") << u"00000"_s << u"x"_s << true;
        QTest::newRow("length only: five of six") << u"00006"_s << u"abcde"_s << false;
        QTest::newRow("length only: six") << u"00006"_s << u"abcdef"_s << true;
        QTest::newRow("length in characters, not bytes") << u"00004"_s << u"口令密码"_s << true;
        QTest::newRow("three Chinese characters of four") << u"00004"_s << u"口令密"_s << false;
        QTest::newRow("both cases: capitals only") << u"10006"_s << u"ABCDEF"_s << false;
        QTest::newRow("both cases") << u"10006"_s << u"ABCdef"_s << true;
        QTest::newRow("letters: digits only") << u"01006"_s << u"123456"_s << false;
        QTest::newRow("letters and digits") << u"01106"_s << u"abc123"_s << true;
        QTest::newRow("digits missing") << u"00106"_s << u"abcdef"_s << false;
        // The inner blank does two things here: it brings the length to six and it is the required
        // symbol.
        QTest::newRow("symbols: a blank is one") << u"00016"_s << u"abc 12"_s << true;
        QTest::newRow("symbols missing") << u"00016"_s << u"abc123"_s << false;
        // Chinese characters count towards the length and as symbols, but the next two rows show
        // that they are neither letters nor digits.
        QTest::newRow("Chinese: a symbol") << u"00014"_s << u"口令密码"_s << true;
        QTest::newRow("Chinese: no letter") << u"01004"_s << u"口令密码"_s << false;
        QTest::newRow("Chinese: no digit") << u"00104"_s << u"口令密码"_s << false;
        // Six characters long, so the length is met; the row fails because none of the accented
        // characters counts as a letter.
        QTest::newRow("accented letters are symbols") << u"01006"_s << u"ÀÉÎÕÜ1"_s << false;
        QTest::newRow("full-width letter is a symbol") << u"00016"_s << u"Ａ12345"_s << true;
        // Read as a rule, 0110 would demand a digit, which "a" lacks. Passing therefore shows that
        // the whole value is ignored when no usable length follows, here and in the next row.
        QTest::newRow("no number from position 5: no rule") << u"0110x"_s << u"a"_s << true;
        QTest::newRow("four characters: no rule") << u"0110"_s << u"a"_s << true;
    }
    void ruleCheck()
    {
        QFETCH(QString, rule);
        QFETCH(QString, password);
        // Some rows hold an unusable rule, which makes the check write a log entry, so the log
        // folder is set up before the call.
        LogFolder log;
        useParameters(rule);
        QTEST(LIB_CheckPasswordRule(password), "passes");
    }

    // The length comes first, then the required kinds joined by 、. The first two digits share one
    // phrase: 11 gives 大小写字母, 10 gives 大小写 and 01 gives 字母.
    void ruleText_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QString() << QString();
        QTest::newRow("00000") << u"00000"_s << QString();
        QTest::newRow("length only") << u"00006"_s << u"长度不少于6位"_s;
        QTest::newRow("both cases, letters, digits") << u"11106"_s << u"长度不少于6位,包含大小写字母、数字"_s;
        QTest::newRow("both cases and symbols") << u"10016"_s << u"长度不少于6位,包含大小写、符号"_s;
        QTest::newRow("letters and digits") << u"01106"_s << u"长度不少于6位,包含字母、数字"_s;
        // The length is the whole rest of the value, not one digit: 001112 splits into 0, 0, 1, 1
        // and 12.
        QTest::newRow("digits and symbols, two-digit length") << u"001112"_s << u"长度不少于12位,包含数字、符号"_s;
        QTest::newRow("unusable rule") << u"01106x"_s << QString();
    }
    void ruleText()
    {
        QFETCH(QString, rule);
        LogFolder log;
        useParameters(rule);
        QTEST(LIB_PasswordRuleText(), "text");
    }

    // A mistyped rule is logged once and is no rule: it does not stop every password.
    void unusableRuleLoggedOnce()
    {
        LogFolder log;
        // The earlier tests use other bad values, 0110x and 01106x. A single flag, set once for
        // the whole run, would already be used up by them and leave this value unlogged.
        useParameters(u"0110six"_s);
        QVERIFY(LIB_CheckPasswordRule(u"a"_s));
        QCOMPARE(LIB_PasswordRuleText(), QString());
        QVERIFY(LIB_PasswordMatches(u"SECRET1"_s, u"Secret1"_s, LoginSource::Typed)); // no rule: any case
        // The check, the text and the match have all run under the bad value by now, and the log
        // must still hold exactly one entry.
        QCOMPARE(log.texts(), QStringList{u"系统参数73的值无效，按未设置处理：0110six"_s});
    }

    // Two settings act together: parameter 74 decides whether the stored value is taken as a
    // digest, and the presence of a rule decides whether letter case counts. The source matters in
    // digest mode, where a command line may hand over the digest itself.
    void passwordMatching_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        QTest::addColumn<LoginSource>("source");
        QTest::addColumn<bool>("matches");
        const auto typed = LoginSource::Typed;
        const auto commandLine = LoginSource::CommandLine;
        QTest::newRow("plain, no rule: letter case ignored")
            << QString() << u"0"_s << u"Secret1"_s << u"sECRET1"_s << typed << true;
        QTest::newRow("plain, rule: letter case counts")
            << u"01106"_s << u"0"_s << u"Secret1"_s << u"secret1"_s << typed << false;
        QTest::newRow("plain, rule: exact") << u"01106"_s << u"0"_s << u"Secret1"_s << u"Secret1"_s << typed << true;
        QTest::newRow("plain: empty stored, empty typed") << QString() << u"0"_s << QString() << QString() << typed << true;
        // The given password is not trimmed for the match, so a single blank differs from an empty
        // stored password.
        QTest::newRow("plain: empty stored, blank typed") << QString() << u"0"_s << QString() << u" "_s << typed << false;
        // Two digests say nothing about letter case, so case is removed before hashing: secret1
        // becomes SECRET1, whose digest is the stored one.
        QTest::newRow("digest, no rule: of the upper-cased password")
            << QString() << u"1"_s << DigestSECRET1 << u"secret1"_s << typed << true;
        QTest::newRow("digest, rule: of the password as typed")
            << u"01106"_s << u"1"_s << DigestSecret1 << u"Secret1"_s << typed << true;
        QTest::newRow("digest, rule: other letter case")
            << u"01106"_s << u"1"_s << DigestSecret1 << u"secret1"_s << typed << false;
        // Typed by hand, the stored digest is a password like any other and does not match. The
        // next row accepts the same text because it comes from the command line.
        QTest::newRow("digest: the stored digest typed")
            << QString() << u"1"_s << DigestSECRET1 << DigestSECRET1 << typed << false;
        QTest::newRow("digest: the stored digest from a sibling module")
            << QString() << u"1"_s << DigestSECRET1 << DigestSECRET1 << commandLine << true;
        QTest::newRow("digest: password itself on the command line")
            << u"01106"_s << u"1"_s << DigestSecret1 << u"Secret1"_s << commandLine << true;
        // A stored value that is still plain text keeps working after parameter 74 is switched on,
        // so a worker can log in before the password has been converted.
        QTest::newRow("digest: stored password still plain")
            << u"01106"_s << u"1"_s << u"Secret1"_s << u"Secret1"_s << typed << true;
        // An empty stored password means no password. It is matched by an empty entry and is not
        // compared with the digest of an empty text.
        QTest::newRow("digest: empty stored, empty typed") << QString() << u"1"_s << QString() << QString() << typed << true;
        QTest::newRow("digest: empty stored, password typed") << QString() << u"1"_s << QString() << u"x"_s << typed << false;
        QTest::newRow("digest: Chinese password")
            << u"01106"_s << u"1"_s << DigestChinese << u"口令密码1"_s << typed << true;
        // The digest cannot be formed for 40000 characters; the answer must then be a plain
        // mismatch.
        QTest::newRow("digest: too long to digest")
            << QString() << u"1"_s << DigestSECRET1 << QString(40000, u'x') << typed << false;
    }
    void passwordMatching()
    {
        QFETCH(QString, rule);
        QFETCH(QString, digest);
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QFETCH(LoginSource, source);
        useParameters(rule, digest);
        QTEST(LIB_PasswordMatches(password, stored, source), "matches");
    }

    // 0001 logs in with "Secret1" (stored in the form of the mode), then changes it.
    void changePassword_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("stored");    // 0001's password afterwards
        QTest::addColumn<QString>("loginWith"); // logs in afterwards
        for (Engine e : testEngines()) {
            // Both entries carry the same outer blanks. They are cut before storing while the
            // inner blank stays, and the login in other letters works because no rule is set.
            newEngineRow(e, "plain: stored trimmed")
                << e << QString() << u"0"_s << u"0001"_s << u"  New Pass9  "_s << u"  New Pass9  "_s << true
                << QStringList{Changed} << u"New Pass9"_s << u"new pass9"_s;
            // The update passes the password as a bound parameter, so the apostrophe needs no
            // doubling and must not be stored doubled.
            newEngineRow(e, "plain: an apostrophe stored as typed")
                << e << QString() << u"0"_s << u"0001"_s << u"O'Brien 1"_s << u"O'Brien 1"_s << true
                << QStringList{Changed} << u"O'Brien 1"_s << u"O'Brien 1"_s;
            // The worker number is given with blanks and still has to equal the number of the
            // login, so it is trimmed too.
            newEngineRow(e, "digest, no rule: of the upper-cased trimmed password")
                << e << QString() << u"1"_s << u" 0001 "_s << u" New Pass9 "_s << u" New Pass9 "_s << true
                << QStringList{Changed} << DigestNEWPASS9 << u"NEW pass9"_s;
            newEngineRow(e, "digest, rule: of the password as typed")
                << e << u"01106"_s << u"1"_s << u"0001"_s << u"abc123"_s << u"abc123"_s << true
                << QStringList{Changed} << Digestabc123 << u"abc123"_s;
            // With its blanks the entry has seven characters, but trimmed it has five, one short
            // of the six the rule asks for. The stored digest stays that of the old password.
            newEngineRow(e, "blanks do not count towards the length")
                << e << u"01106"_s << u"1"_s << u"0001"_s << u" abc12 "_s << u" abc12 "_s << false
                << QStringList{LettersAndDigits6} << DigestSecret1 << u"Secret1"_s;
            newEngineRow(e, "rule broken: no digit")
                << e << u"01106"_s << u"0"_s << u"0001"_s << u"abcdef"_s << u"abcdef"_s << false
                << QStringList{LettersAndDigits6} << u"Secret1"_s << u"Secret1"_s;
            newEngineRow(e, "confirmation differs")
                << e << QString() << u"0"_s << u"0001"_s << u"abc123"_s << u"abc124"_s << false
                << QStringList{ConfirmationDiffers} << u"Secret1"_s << u"Secret1"_s;
            // The two entries are compared before they are trimmed; after trimming they would be
            // equal and the change would go through.
            newEngineRow(e, "confirmation differs in its blanks")
                << e << QString() << u"0"_s << u"0001"_s << u"abc123 "_s << u"abc123"_s << false
                << QStringList{ConfirmationDiffers} << u"Secret1"_s << u"Secret1"_s;
            // 0003 is an existing worker, so the refusal comes from comparing the number with the
            // login and not from a missing row.
            newEngineRow(e, "another worker than the one logged in")
                << e << QString() << u"0"_s << u"0003"_s << u"abc123"_s << u"abc123"_s << false
                << QStringList{u"只能修改刚登录的工号的口令！"_s} << u"Secret1"_s << u"Secret1"_s;
        }
    }
    void changePassword()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, rule);
        QFETCH(QString, digest);
        QFETCH(QString, worker);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(bool, result);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QVERIFY(fixture.setParameter(73, rule));
        QVERIFY(fixture.setParameter(74, digest));
        // In digest mode the stored password must have the form the login will compute:
        // upper-cased before hashing without a rule, as typed with one.
        if (digest == u"1"_s)
            QVERIFY(fixture.setStoredPassword(u"0001"_s, rule.isNull() ? DigestSECRET1 : DigestSecret1));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        const QString storedAtLogin = g_strWorkerPassword;
        // Created after the login, so the recorded texts begin with those of the change.
        BoxRecorder boxes;

        QCOMPARE(LIB_ChangePassword(worker, newPassword, confirmation), result);
        QTEST(boxes.texts(), "boxes");
        QTEST(LoginFixture::value(u"select password from lib_worker where wkr_no='0001'"_s), "stored");
        // A second worker shows that the update is limited to one row; without its condition 0003
        // would lose Secret3.
        QCOMPARE(LoginFixture::value(u"select password from lib_worker where wkr_no='0003'"_s), u"Secret3"_s);
        QCOMPARE(g_strWorkerPassword, storedAtLogin); // the next login sets it
        // Rows that refuse the change log in with the old password here, which proves that it
        // still works.
        QFETCH(QString, loginWith);
        QCOMPARE(LIB_UserLogin(u"0001"_s, loginWith), qint16(0));
        if (result) {
            QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(-1));
            // The recorder is still active, so the box of this failed login comes after those of
            // the change and is the last text.
            QCOMPARE(boxes.texts().constLast(), u"口令错误，请重新输入！"_s);
        }
    }

    // The change belongs to the login that has just succeeded, not to an earlier one.
    void changeAfterFailedLogin_data() { addEngineRows(); }
    void changeAfterFailedLogin()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        BoxRecorder boxes;
        // The same worker had logged in successfully just before, so the refusal below shows that
        // a failed login withdraws the right to change the password.
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"wrong"_s), qint16(-1));
        QCOMPARE(LIB_ChangePassword(u"0001"_s, u"abc123"_s, u"abc123"_s), false);
        QCOMPARE(boxes.texts().constLast(), u"只能修改刚登录的工号的口令！"_s);
        QCOMPARE(LoginFixture::value(u"select password from lib_worker where wkr_no='0001'"_s), u"Secret1"_s);
    }

    // A commit that fails (a check the server makes only at the commit) is told and logged;
    // the old password stays and no success is shown.
    void failedCommitReported_data() { addEngineRows(); }
    void failedCommitReported()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        // pw_owner stays empty, so any row in pw_history breaks the foreign key. The key is
        // deferred, so the update and its trigger still succeed and the error comes at the commit.
        QStringList checkAtCommit = {
            u"create table pw_owner (wkr_no text primary key)"_s,
            u"create table pw_history (wkr_no text references pw_owner (wkr_no) deferrable initially deferred)"_s,
        };
        // SQLite takes the insert inside the trigger itself, while PostgreSQL needs a function for
        // the trigger to call.
        if (engine == Engine::Sqlite) {
            checkAtCommit << u"create trigger pw_change after update on lib_worker begin "
                             "insert into pw_history values (new.wkr_no); end"_s;
        } else {
            checkAtCommit << u"create function pw_change() returns trigger language plpgsql as "
                             "'begin insert into pw_history values (new.wkr_no); return null; end'"_s
                          << u"create trigger pw_change after update on lib_worker "
                             "for each row execute function pw_change()"_s;
        }
        QVERIFY(executeAll(checkAtCommit));
        BoxRecorder boxes;

        QCOMPARE(LIB_ChangePassword(u"0001"_s, u"abc123"_s, u"abc123"_s), false);
        QCOMPARE(boxes.texts(), QStringList{u"数据库操作失败，详细信息已写入日志文件。"_s});
        const QStringList log = fixture.logTexts();
        QCOMPARE(log.size(), 2);
        QVERIFY2(log.at(0).contains(u"ORA-"_s), qPrintable(log.at(0)));
        QCOMPARE(LoginFixture::value(u"select password from lib_worker where wkr_no='0001'"_s), u"Secret1"_s);
        // The failed commit must also end the transaction; otherwise later statements would run
        // inside it and could be lost with it.
        QVERIFY(!g_oraDatabase->inTransaction());
    }

    // The server ends the session at the commit: besides the reconnection offer the worker
    // is told that the password was not changed, and it was not.
    void sessionEndedAtCommit()
    {
        // Only a server has a session that can be ended from its own side; SQLite runs inside this
        // process.
        if (!testEngines().contains(Engine::Postgres))
            QSKIP("needs RAVSTAT_TEST_PG");
        LoginFixture fixture;
        QVERIFY(fixture.open(Engine::Postgres));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        // The constraint trigger is deferred, so it runs during the commit and ends its own
        // session. The client is then waiting for the result of the commit and finds the
        // connection gone.
        QVERIFY(executeAll({
            u"create function pw_end_session() returns trigger language plpgsql as "
            "'begin perform pg_terminate_backend(pg_backend_pid()); return null; end'"_s,
            u"create constraint trigger pw_end_session after update on lib_worker "
            "deferrable initially deferred for each row execute function pw_end_session()"_s,
        }));
        BoxRecorder boxes;
        // Cancel turns down the offer to reconnect, so the session stays lost and has to be opened
        // again further down before the password can be read.
        boxes.answer({BoxAnswer::Cancel});

        QCOMPARE(LIB_ChangePassword(u"0001"_s, u"abc123"_s, u"abc123"_s), false);
        QCOMPARE(boxes.texts(), (QStringList{u"网络非正常中断，重新连接数据库？"_s,
                                             u"登录口令没有修改！"_s}));
        QVERIFY(LIB_DB_Connect() >= 0);
        QCOMPARE(LoginFixture::value(u"select password from lib_worker where wkr_no='0001'"_s), u"Secret1"_s);
    }

    // A failed update is told and logged, and the password reaches neither the log nor g_strSQL.
    void failedChangeReported_data() { addEngineRows(); }
    void failedChangeReported()
    {
        QFETCH(Engine, engine);
        LoginFixture fixture;
        QVERIFY(fixture.open(engine));
        QCOMPARE(LIB_UserLogin(u"0001"_s, u"Secret1"_s), qint16(0));
        // Dropped after the login, which needs the table, so that the update is the first
        // statement to fail.
        QVERIFY(executeAll({u"drop table lib_worker"_s}));
        BoxRecorder boxes;

        QCOMPARE(LIB_ChangePassword(u"0001"_s, u"Hidden77"_s, u"Hidden77"_s), false);
        QCOMPARE(boxes.texts(), QStringList{u"数据库操作失败，详细信息已写入日志文件。"_s});
        const QStringList log = fixture.logTexts();
        QCOMPARE(log.size(), 2);
        QVERIFY(log.at(0).contains(u"ORA-00942"_s));
        // The logged statement shows the placeholder where the password would stand, while the
        // worker number appears as a literal.
        QCOMPARE(log.at(1), u" UPDATE lib_worker SET password=:NEWPASSWORD WHERE wkr_no='0001'"_s);
        QVERIFY(!g_strSQL.contains(u"Hidden77"_s));
        QVERIFY(!g_oraDatabase->inTransaction());
        // The bound parameter is removed on the failure path too; otherwise the new password would
        // remain among the session's parameters.
        QVERIFY(!g_oraDatabase->parameter(u"NEWPASSWORD"_s));
    }
};

RAVSTAT_TEST(TestLibPassword);
#include "tst_libpassword.moc"
